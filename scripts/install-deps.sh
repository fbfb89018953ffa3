#!/usr/bin/env bash
# Installs, from Debian's packages, what building (`build`) or building and testing (the default)
# needs, or building the Windows DLL and tool and testing them under Wine (`windows`); packages
# already present are left alone, so a second run costs nothing.
set -euo pipefail

build_packages=(cmake g++ googletest libgtest-dev libcli11-dev pkg-config libxlsxwriter-dev)
test_packages=(clang clang-format libclang-rt-14-dev libbenchmark-dev libwps-tools gnumeric libreoffice-calc-nogui
               locales tmux groff-base python3 python3-openpyxl python3-pandas python3-distributed
               python3-pytest zlib1g-dev libexpat1-dev)
# The Windows build: the mingw-w64 cross compiler on POSIX threads, zlib for the target and
# dpkg-source to unpack Debian's libxlsxwriter sources, which the build compiles for it; Wine to
# run its tests, and openpyxl to read the workbooks they write.
windows_packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev wine64 python3
                  python3-openpyxl)
# Locales with a decimal comma, under which the tests show that no conversion depends on the
# process locale.
test_locales=(de_DE fr_FR)

case "${1:-tests}" in
  build) packages=("${build_packages[@]}"); locales=() ;;
  tests) packages=("${build_packages[@]}" "${test_packages[@]}"); locales=("${test_locales[@]}") ;;
  windows) packages=("${build_packages[@]}" "${windows_packages[@]}"); locales=() ;;
  *) echo "usage: $0 [build|tests|windows]" >&2; exit 64 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

run_as_root=()
[ "$(id -u)" -ne 0 ] && run_as_root=(sudo)
if [ ${#missing[@]} -ne 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${run_as_root[@]}" apt-get update -qq
  "${run_as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale already compiled is left alone.
for name in "${locales[@]}"; do
  locale -a | grep -qx "$name.utf8" || "${run_as_root[@]}" localedef -i "$name" -f UTF-8 "$name.UTF-8"
done
