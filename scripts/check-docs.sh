#!/usr/bin/env bash
# Checks that what the engineers' pages name is there: every path of the
# tree that HACKING.md (and docs/names.md, when there is one) gives, and
# every backticked name that looks like code. Prints each one that is not
# and exits 1 when there is one.
#   scripts/check-docs.sh [SOURCE-FOLDER [PAGE...]]
#
# A path is a word whose first part is a top folder of the tree
# (records/match_commit.h, tests/golden/), or any word ending in a source
# file's extension; it must be a file or folder of the tree, or, without an
# extension, the stem of one (platform/command_line). A part in capitals
# (NAME) or with * stands for any text: tests/fuzz/NAME_fuzz.cpp must match
# at least one file. A file named without its folder (team_picker.cpp)
# may be in any folder. Paths under the build folders and the running
# program's own files (DATA/LAJIT.KES) are not the tree's and are left
# alone.
#
# A backticked name is one identifier, maybe qualified and maybe called
# (`OTTELU_KESKEN`, `platform::files::Replacement`, `whole()`,
# `Access::write`); each of its parts must be a word of the tree's code.
set -uo pipefail
cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" || exit 1
shift $(($# > 0 ? 1 : 0))
pages=("$@")
if [ ${#pages[@]} -eq 0 ]; then
    pages=(HACKING.md)
    [ -f docs/names.md ] && pages+=(docs/names.md)
fi

# The tree: the files git knows (new ones too), or in a copy without git
# every file outside the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files --cached --others --exclude-standard)
else
    files=$(find . -path ./build -prune -o -path './build-*' -prune -o -type f -print | sed 's|^\./||')
fi
folders=$(printf '%s\n' "$files" | sed -n 's|/[^/]*$||p' |
    awk -F/ '{ p = $1; print p; for (i = 2; i <= NF; ++i) { p = p "/" $i; print p } }' | sort -u)
tops=" $(printf '%s\n' "$folders" | cut -d/ -f1 | sort -u | tr '\n' ' ') "

# Every word of the code, the build files and the scripts.
words=$(printf '%s\n' "$files" |
    grep -E '\.(cpp|h|cmake|sh|py|js|css|in)$|(^|/)CMakeLists\.txt$' |
    tr '\n' '\0' | xargs -0 grep -ohE '[A-Za-z_][A-Za-z0-9_]*' | sort -u)
declare -A known=()
while IFS= read -r w; do known[$w]=1; done <<<"$words"

source_extension='\.(cpp|h|sh|py|cmake|md|txt|js|css|json|csv|in|supp|1)$'

# The pattern a path with placeholders matches, as a regular expression.
pattern() {
    local path=$1 part out='' sep=''
    local IFS=/
    for part in $path; do
        part=$(printf '%s' "$part" | sed -E 's/[.]/\\./g; s/\*/[^\/]*/g; s/(^|_|-)[A-Z][A-Z0-9]+(_|-|\\.|$)/\1[^\/]*\2/g')
        out+=$sep$part
        sep=/
    done
    printf '^%s' "$out"
}

broken=0
say() {
    echo "$1"
    broken=1
}

check_path() {
    local page=$1 path=${2%/}
    path=${path#./}
    local top=${path%%/*}
    case $path in build | build/* | build-* | /*) return ;; esac
    if [[ $tops != *" $top "* ]] && ! [[ $path =~ $source_extension ]]; then
        return
    fi
    if grep -qxF -- "$path" <<<"$files" || grep -qxF -- "$path" <<<"$folders"; then
        return
    fi
    local re
    re=$(pattern "$path")
    # A file named alone (team_picker.cpp) may be in any folder.
    [[ $path == */* ]] || re="(^|/)${re#^}"
    # A path in capitals or with * names any file it matches; one without
    # an extension, any file of that stem.
    if grep -qE -- "$re(/|$)" <<<"$files" || grep -qE -- "$re($|/)" <<<"$folders"; then
        [[ $path != */* || $path =~ [*]|(^|/|_|-)[A-Z][A-Z0-9]+($|_|-|\.|/) ]] && return
    fi
    if ! [[ ${path##*/} == *.* ]] && grep -qE -- "$re\.[^/]+$" <<<"$files"; then
        return
    fi
    say "$page names $path, which is not in the tree"
}

check_name() {
    local page=$1 name=$2 part
    name=${name%()}
    local IFS=' '
    for part in ${name//::/ }; do
        [ -n "${known[$part]:-}" ] || {
            say "$page names \`$2\`, but ${part} is nowhere in the code"
            return
        }
    done
}

for page in "${pages[@]}"; do
    [ -f "$page" ] || {
        say "no $page"
        continue
    }
    # Paths, in backticks or not; a trailing full stop, comma or bracket
    # is the sentence's.
    while IFS= read -r path; do
        path=${path%[.,:;)]}
        check_path "$page" "$path"
    done < <(grep -oE '(^|[][ `(",])[A-Za-z0-9_.*~-]+(/[A-Za-z0-9_.*-]+)*/?' "$page" |
        sed -E 's/^[][ `(",]//' | grep -E '/|[.][a-z0-9]+$' | sort -u)
    # Backticked names that are one identifier.
    while IFS= read -r name; do
        check_name "$page" "$name"
    done < <(grep -oE '`[^`]+`' "$page" | tr -d '`' |
        grep -E '^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*(\(\))?$' | sort -u)
done
[ "$broken" -eq 0 ] && echo "Every path and name of ${pages[*]} is in the tree."
exit "$broken"
