# Sourced: gives Wine Windows' Russian display language (GetUserDefaultUILanguage 0x0419,
# code page 1251). Wine takes it from LANG, but only for a locale compiled on this machine
# (none but C comes with it): ru_RU.UTF-8 is compiled once per build tree, into a folder of
# its own, and LOCPATH points there.
quillmere_locales=${QUILLMERE_LOCALE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/locale}
if [ ! -d "$quillmere_locales/ru_RU.UTF-8" ] && command -v localedef >/dev/null 2>&1; then
  mkdir -p "$quillmere_locales"
  # Made aside and moved in whole: runs side by side may compile it at the same time.
  quillmere_made=$(mktemp -d "$quillmere_locales/.ru_RU.XXXXXX")
  if localedef -i ru_RU -f UTF-8 "$quillmere_made/ru_RU.UTF-8" >/dev/null 2>&1; then
    mv -T "$quillmere_made/ru_RU.UTF-8" "$quillmere_locales/ru_RU.UTF-8" 2>/dev/null || true
  fi
  rm -rf "$quillmere_made"
fi
if [ -d "$quillmere_locales/ru_RU.UTF-8" ]; then
  export LOCPATH=$quillmere_locales LANG=ru_RU.UTF-8
  unset LC_ALL
else
  echo "russian-locale.sh: no ru_RU.UTF-8 locale (the locales package); Wine shows English" >&2
fi
