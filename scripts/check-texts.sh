#!/usr/bin/env bash
# Checks that every text of the screens with a letter beyond ASCII is
# written with the _cp suffix, which turns its UTF-8 into the code page 437
# bytes the screen draws: without it "lisätä" is drawn as "lis├ñt├ñ". Looks
# at the screens, ui/ and records/ (comments aside); prints every literal
# that breaks the rule and exits 1 when there is one.
#   scripts/check-texts.sh [SOURCE-FOLDER]
set -uo pipefail
# Bytes, whatever the caller's locale.
export LC_ALL=C
cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" || exit 1

found=$(grep -rnP '"(?:[^"\\]|\\.)*[^\x00-\x7F](?:[^"\\]|\\.)*"(?!_cp)' \
    --include='*.cpp' --include='*.h' app league teams standings matches extras ui records |
    grep -vP '^[^:]+:\d+:\s*//')
if [ -n "$found" ]; then
    echo "Texts beyond ASCII without _cp (the screen would draw their UTF-8 bytes):"
    echo "$found"
    exit 1
fi
echo "Every text beyond ASCII of the screens is written with _cp."
