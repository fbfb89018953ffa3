#!/bin/sh
# Runs a Windows program under Wine for CTest and test discovery:
#   wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# PREFIX is a Wine prefix of the build tree's own; the first call creates it without asking
# anything (no Mono or Gecko installer, no window). A wineserver kept alive between calls makes
# each later start take milliseconds instead of seconds. The program's exit status is passed on.
set -eu

prefix=$1
shift

find_wine_tool() {
  for candidate in "$@"; do
    if command -v "$candidate" >/dev/null 2>&1; then
      command -v "$candidate"
      return 0
    fi
    if [ -x "$candidate" ]; then
      echo "$candidate"
      return 0
    fi
  done
  echo "wine-run.sh: none of $* found; install wine64" >&2
  exit 127
}
wine=$(find_wine_tool wine64 /usr/lib/wine/wine64 wine)
wineserver=$(find_wine_tool wineserver64 /usr/lib/wine/wineserver64 wineserver /usr/lib/wine/wineserver)

WINEPREFIX=$prefix
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
unset DISPLAY WAYLAND_DISPLAY

# The first program of a Wine session starts Wine's own background processes, which would keep
# the program's output pipes open after it ends, and CTest waits for those pipes. So, one caller
# at a time: build the prefix if needed, start a wineserver that outlives its last client by a
# minute, and let a program with no pipes start the background processes. Callers that find the
# server running go straight on.
mkdir -p "$prefix"
# Nothing started under the lock may inherit the lock's descriptor, or the background processes
# would hold the lock for as long as they live.
(
  flock 9
  if [ ! -f "$prefix/.created" ]; then
    "$wine" wineboot.exe --init </dev/null >/dev/null 2>&1 9>&- || true
    "$wineserver" -w 9>&-
    touch "$prefix/.created"
  fi
  if "$wineserver" -p60 </dev/null >/dev/null 2>&1 9>&-; then
    "$wine" cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$prefix.lock"

exec "$wine" "$@"
