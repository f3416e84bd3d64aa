#!/usr/bin/env bash
# Fails when the static library given holds data that can be written: a
# symbol in .data or .bss (nm's B, b, D, d), a thread-local one, or a weak
# or unique object that is not read-only. What the compiler makes read-only
# once the program is loaded (.data.rel.ro: type information, tables of
# pointers), read-only data and the references the exception tables make
# to the unwinder (DW.ref.*) are allowed. records/ keeps no state between
# calls: what a routine needs comes in as a value (a Kansio, a league).
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 LIBRARY" >&2; exit 2; }
library=$1
nm=${NM:-nm}
# The System V format names each symbol's section; mangled names hold no "|".
found=$("$nm" --format=sysv "$library" | awk -F'|' '
    NF >= 7 {
        name = $1; class = $3; section = $7
        gsub(/^ +| +$/, "", name); gsub(/ /, "", class); gsub(/ /, "", section)
        if (class !~ /^[BbDdVvu]$/) next
        if (section ~ /^\.data\.rel\.ro/ || section ~ /^\.rodata/ || name ~ /^DW\.ref\./) next
        print name " (" section ")"
    }')
if [ -n "$found" ]; then
    echo "$library holds data that can be written:" >&2
    printf '%s\n' "$found" | "${CXXFILT:-c++filt}" >&2
    exit 1
fi
echo "$library holds no data that can be written"
