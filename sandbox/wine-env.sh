# Shared by the sandbox and the end-to-end scripts: how Wine is started here.
# Source it; it sets no prefix, the caller does.
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs; the native command stubs run instead of Wine's own
# console tools of those names.
export WINEDLLOVERRIDES="mscoree,mshtml=;sc.exe,fsutil.exe,powercfg.exe,wmic.exe=n"
WINE_LOADER=${QUILLMERE_WINE_LOADER:-/usr/lib/wine/wine64}
WINE_SERVER=${QUILLMERE_WINE_SERVER:-/usr/lib/wine/wineserver}

# The Windows form of a Unix path, as Wine's Z: drive shows it.
windows_path() {
  local path
  path=$(realpath -m "$1")
  printf 'Z:%s' "${path//\//\\}"
}

# Windows' display language is Russian here, as on the PCs the program is written for.
source "$(dirname "${BASH_SOURCE[0]}")/russian-locale.sh"
# QUILLMERE_DISPLAY_LANGUAGE=en gives the program Windows in English (0x0409): it is started
# with "${display_language[@]}" before it. The prefixes are made in Russian all the same.
display_language=()
if [ "${QUILLMERE_DISPLAY_LANGUAGE:-ru}" = en ]; then
  display_language=(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u LOCPATH LANG=C.UTF-8)
fi
