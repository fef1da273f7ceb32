#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt. Does nothing when all are present.
#
#   bash scripts/install-deps.sh [TARGET...]
#
# Without arguments: the packages before the first [section] of the list, which build, test and
# play the game on Linux. Each TARGET (a section's name, e.g. web or windows; `all` for every
# section) adds that section's packages: the cross toolchains are large and only the builds
# for those targets install them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list=$(awk -v wanted=" $* " '
  { sub(/#.*/, ""); gsub(/^[ \t]+|[ \t]+$/, "") }
  /^\[.*\]$/ { section = substr($0, 2, length($0) - 2); known[section] = 1; next }
  $0 == "" { next }
  section == "" || index(wanted, " all ") || index(wanted, " " section " ") { print }
  END {
    n = split(wanted, asked, " ")
    for (i = 1; i <= n; i++)
      if (asked[i] != "all" && !(asked[i] in known)) {
        print "no section [" asked[i] "] in packages.txt" > "/dev/stderr"; exit 2
      }
  }' "$here/packages.txt")
mapfile -t wanted <<< "$list"
# A package counts as present when installed or provided by an installed one (another
# archive's nodejs may provide npm).
provided=" $(dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null |
  awk -F'|' '$1 ~ /^ii/ { gsub(/\([^)]*\)|,/, " ", $2); printf "%s ", $2 }') "
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    [[ "$provided" == *" $p "* ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
