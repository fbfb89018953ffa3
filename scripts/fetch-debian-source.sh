#!/usr/bin/env bash
# Fetches and unpacks Debian's source package PACKAGE into DIR/source, for a build that needs a
# library no package provides for its target:
#   fetch-debian-source.sh PACKAGE DIR
# apt works from DIR alone: a sources list naming the source side of the archive this machine
# installs from (the first "deb" entry of its own configuration, with that entry's release and
# key), and lists and cache of its own, so nothing of the system's apt state or configuration
# changes. apt checks the package against the archive's signed index, and dpkg-source unpacks it
# with Debian's patches applied. Prints the unpacked directory.
set -euo pipefail

package=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)

# The archive's URI, release and key: from deb822 files first, then from one-line lists.
archive=$(
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -r "$file" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && uri != "" && suite != "") { print uri, suite, key; exit }
        types = uri = suite = key = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]*#/ { next }
      tolower($1) == "types:" { types = $0; sub(/^[^:]*:[ \t]*/, "", types) }
      tolower($1) == "uris:" { uri = $2 }
      tolower($1) == "suites:" { suite = $2 }
      tolower($1) == "signed-by:" { key = $2 }
      END { flush() }' "$file"
  done | head -n 1 || true
)
if [ -z "$archive" ]; then
  archive=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    sed -n 's/^[ \t]*deb[ \t]\+\(\[[^]]*\][ \t]\+\)\?\([^ \t]\+\)[ \t]\+\([^ \t]\+\).*/\2 \3/p' |
    head -n 1)
fi
read -r uri suite key <<<"$archive"
if [ -z "${uri:-}" ] || [ -z "${suite:-}" ]; then
  echo "fetch-debian-source.sh: no Debian archive found in /etc/apt" >&2
  exit 1
fi

mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/apt/sources.list.d"
options=""
[ -n "${key:-}" ] && options="[signed-by=$key] "
echo "deb-src ${options}$uri $suite main" >"$dir/apt/sources.list"
apt=(apt-get -qq
     -o Dir::Etc::SourceList="$dir/apt/sources.list"
     -o Dir::Etc::SourceParts="$dir/apt/sources.list.d"
     -o Dir::State::Lists="$dir/apt/lists"
     -o Dir::Cache="$dir/apt/cache"
     -o APT::Sandbox::User="$(id -un)")
"${apt[@]}" update
rm -rf "$dir/source"
mkdir -p "$dir/source"
(cd "$dir/source" && "${apt[@]}" source "$package" >/dev/null)
find "$dir/source" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1
