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
# Tests and their tools may include anything.
#
# Given a build folder, it also reads the symbols that every layer but
# platform/ calls from its library's object files, and the programs' main
# files from theirs: none may call fopen (files go through
# platform::files, which maps the DOS paths and rewrites by replacement),
# exit (it skips the destructors that release the lock and drop an
# unfinished replacement; main returns its status), or
# std::filesystem::current_path (the data folder is a Kansio value, never
# the working folder as a hidden input).
#
# Prints everything that breaks a rule and exits 1 when there is one.
#   scripts/check-layers.sh [SOURCE-FOLDER [BUILD-FOLDER]]
#   scripts/check-layers.sh --symbols OBJECT...   (the symbols alone)
set -uo pipefail

forbidden='^(fopen|fopen64|freopen|freopen64|exit|_exit|_Exit|quick_exit|std::filesystem::(__cxx11::)?current_path(\[abi:cxx11\])?\(.*)$'

# check_symbols OBJECT...: prints each forbidden call of the object files
# and archives; status 1 when there is one.
check_symbols() {
    local object line symbol where status=0
    for object in "$@"; do
        while IFS= read -r line; do
            # "archive:member: U symbol", or "object: U symbol".
            symbol=${line##* U }
            symbol=${symbol%%@*}
            where=${line%%: *}
            if [[ $symbol =~ $forbidden ]]; then
                echo "$where calls $symbol, which only platform/ may call"
                status=1
            fi
        done < <(nm -uCA "$object" | grep -E ' U ')
    done
    return "$status"
}

if [ "${1:-}" = --symbols ]; then
    shift
    check_symbols "$@"
    exit
fi

cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" || exit 1
build=${2:-}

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

if [ -n "$build" ]; then
    # The layers' libraries and the programs' main files, which are built
    # outside them.
    objects=()
    for library in ravelo_records ravelo_ui ravelo_screens ravelo_model ravelo_cli; do
        found=$(find "$build" -name "lib$library.a" -not -path '*/_deps/*' | head -n 1)
        if [ -z "$found" ]; then
            echo "no lib$library.a in $build: build it first"
            broken=1
            continue
        fi
        objects+=("$found")
    done
    for program in ravelo ravelo-script ravelo-data; do
        found=$(find "$build/CMakeFiles/$program.dir" -name 'main.cpp.o' 2>/dev/null | head -n 1)
        if [ -z "$found" ]; then
            echo "no object of $program's main file in $build: build it first"
            broken=1
            continue
        fi
        objects+=("$found")
    done
    calls=0
    check_symbols "${objects[@]}" || {
        broken=1
        calls=1
    }
    [ "$calls" -eq 0 ] && [ "${#objects[@]}" -gt 0 ] &&
        echo "No layer above platform/ and no main file calls fopen, exit or std::filesystem::current_path."
fi
exit "$broken"
