#!/usr/bin/env bash
# Installs with apt-get whatever the build, the tests and the sandbox need and is missing.
# Safe to run again: when everything is there it only looks and returns.
set -euo pipefail

# Each entry: "<package> <test>", where the test is either a command name or a path;
# the package is wanted when the test fails. Only the posix-thread MinGW-w64 compilers are
# named: the plain packages bring the win32-thread ones as well, nearly a third of the download.
requirements=(
  "cmake cmd:cmake"
  "make cmd:make"
  "g++ cmd:g++"
  "g++-mingw-w64-x86-64-posix cmd:x86_64-w64-mingw32-g++-posix"
  "g++-mingw-w64-i686-posix cmd:i686-w64-mingw32-g++-posix"
  "binutils-mingw-w64 cmd:x86_64-w64-mingw32-objdump"
  "googletest path:/usr/src/googletest/CMakeLists.txt"
  "wine64 path:/usr/lib/wine/wine64"
  "xvfb cmd:Xvfb"
  "xvfb cmd:xvfb-run"
  "xauth cmd:xauth"
  "imagemagick cmd:import"
  "x11-utils cmd:xwininfo"
  "xdotool cmd:xdotool"
  "file cmd:file"
  "zip cmd:zip"
  "fp-utils cmd:chmcmd"
  "locales path:/usr/share/i18n/locales/ru_RU"
  "fonts-wine path:/usr/share/wine/fonts/tahoma.ttf"
  "fonts-liberation path:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
  "clang path:/usr/bin/clang++"
  "clang-format cmd:clang-format"
  "libclang-rt-14-dev path:/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a"
)

missing=()
for requirement in "${requirements[@]}"; do
  package=${requirement%% *}
  test=${requirement#* }
  case $test in
    cmd:*) command -v "${test#cmd:}" >/dev/null 2>&1 && continue ;;
    path:*) [ -e "${test#path:}" ] && continue ;;
  esac
  case " ${missing[*]-} " in
    *" $package "*) ;;
    *) missing+=("$package") ;;
  esac
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo "${as_root[@]}")
fi
"${as_root[@]}" apt-get update -q
# Without an fsync after every unpacked file: a failed installation is simply run again.
"${as_root[@]}" apt-get install -y -q --no-install-recommends -o Dpkg::Options::=--force-unsafe-io \
  "${missing[@]}"
