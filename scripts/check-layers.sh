#!/usr/bin/env bash
# Checks that every layer includes only the layers below it, and that only
# platform/ includes the headers of SDL, CUPS and POSIX:
#   platform/  platform/ alone
#   records/   platform/ and records/
#   ui/        platform/, records/ and ui/
#   model/     model/ alone (pure computation)
#   cli/       ravelo-data: platform/, records/, model/ and cli/, no window
#   the screens (app/ league/ teams/ standings/ matches/ extras/): any of
#              those, ui/, records/ and platform/
# Tests and their tools may include anything. Prints every include that
# breaks a rule and exits 1 when there is one.
#   scripts/check-layers.sh [SOURCE-FOLDER]
set -uo pipefail
cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" || exit 1

screens="app league teams standings matches extras"
declare -A allowed=(
    [platform]="platform"
    [records]="platform records"
    [ui]="platform records ui"
    [model]="model"
    [cli]="platform records model cli"
)
for s in $screens; do allowed[$s]="platform records ui $screens"; done

# System headers that tie code to the window, printing or the operating
# system: only platform/ may include them.
system='^(SDL|cups/|cairo|ft2build\.h|freetype/|unistd\.h|fcntl\.h|sys/|dirent\.h|signal\.h|pthread\.h|dlfcn\.h|poll\.h|termios\.h|pwd\.h|grp\.h|spawn\.h|sched\.h|semaphore\.h|netdb\.h|netinet/|arpa/|syslog\.h|strings\.h|libgen\.h|glob\.h|fnmatch\.h|regex\.h|wordexp\.h|ftw\.h|X11/)'

broken=0
for layer in "${!allowed[@]}"; do
    [ -d "$layer" ] || continue
    while IFS= read -r -d '' file; do
        while IFS= read -r line; do
            header=${line#*#include }
            case $header in
            \"*)
                header=${header#\"}
                header=${header%%\"*}
                folder=${header%%/*}
                # A project header: its folder must be one the layer may use.
                if [ -d "$folder" ] && [[ " ${allowed[$layer]} " != *" $folder "* ]]; then
                    echo "$file includes $header, above or beside its layer $layer/"
                    broken=1
                fi
                ;;
            \<*)
                header=${header#<}
                header=${header%%>*}
                if [ "$layer" != platform ] && [[ $header =~ $system ]]; then
                    echo "$file includes <$header>, which only platform/ may include"
                    broken=1
                fi
                ;;
            esac
        done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file" | sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*/#include /')
    done < <(find "$layer" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
done
[ "$broken" -eq 0 ] && echo "Every layer includes only the layers below it; only platform/ includes system headers."
exit "$broken"
