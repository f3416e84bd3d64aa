#!/usr/bin/env bash
# Sets up a Debian 12 machine for Ravelo, builds it, and then either starts
# it in the current directory (./setup.sh run) or runs every test
# (./setup.sh test).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
jobs=$(nproc)

# What building and running the program needs (gzip compresses the man
# page and the changelog; ravelo-data report puts libjs-chart.js's Chart.js
# inside its page; cairo and the DejaVu fonts make printed pages), and
# building its .deb as the README says (CPack's
# dependency list runs file and dpkg-shlibdeps).
run_packages=(
    build-essential cmake pkg-config gzip
    libsdl2-dev libpng-dev zlib1g-dev libcups2-dev libcairo2-dev libnlopt-dev
    libcli11-dev nlohmann-json3-dev
    libsqlite3-dev
    libjs-chart.js
    hershey-fonts-data console-data fonts-dejavu-core
    file dpkg-dev
)
# What the tests need besides: the format check, the clang build and clang's
# fuzzer runtime (libFuzzer) for the fuzz targets, GoogleTest, the tests of
# the real window under Xvfb, the CUPS server of the printing tests and the
# reading of the pages they print (pdftotext), the report page opened in
# headless Chromium by a script in python3, checking the .deb (lintian
# checks the package, desktop-file-validate the menu entry), and the
# yardstick of scripts/benchmark-data.sh's import (sqlite3).
test_packages=(
    git clang-format clang libclang-rt-14-dev
    libgtest-dev libgmock-dev
    xvfb xdotool libx11-dev libxfixes-dev
    cups-daemon cups-client poppler-utils
    openbox x11-utils
    chromium python3
    lintian desktop-file-utils
    sqlite3
)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        "${missing[@]}"
}

# build FOLDER CMAKE-OPTION...: configures the folder with every option given
# (so that a folder never keeps an option from an earlier command) and builds
# it.
build() {
    local folder=$here/$1
    shift
    cmake -S "$here" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$folder" -j "$jobs"
}

# Temporary folders of the test command, removed when it ends however it
# ends, so that a failing step leaves nothing behind.
temporaries=()
remove_temporaries() { [ ${#temporaries[@]} -eq 0 ] || rm -rf "${temporaries[@]}"; }
trap remove_temporaries EXIT
temporary_folder() {
    local folder
    folder=$(mktemp -d)
    temporaries+=("$folder")
    printf '%s\n' "$folder"
}

# Builds the .deb in build/, has lintian check it, and tries it without
# installing it over whatever the machine has: dpkg-deb extracts it into a
# temporary root, whose menu entry desktop-file-validate checks, and whose
# ravelo-script, started in an empty folder, must show the help text
# installed beside it: its help page must be the very picture it makes of a
# copy of that text in the current folder, and not the one of an empty text.
check_package() {
    rm -f "$here"/build/ravelo_*.deb
    (cd "$here/build" && cpack -G DEB)
    local deb
    deb=$(ls "$here"/build/ravelo_*.deb)
    lintian --fail-on error --info "$deb" ||
        { echo "lintian finds errors in $deb" >&2; return 1; }
    local root work
    root=$(temporary_folder)
    work=$(temporary_folder)
    dpkg-deb -x "$deb" "$root"
    desktop-file-validate "$root/usr/share/applications/ravelo.desktop"

    printf '%s\n' "click 316 260" "move 620 470" "shot help.png" "click 462 393" >"$work/help.txt"
    mkdir "$work/installed" "$work/copy" "$work/empty"
    cp "$root/usr/share/ravelo/RVLO110.DOC" "$work/copy/"
    : >"$work/empty/RVLO110.DOC"
    local folder status
    for folder in installed copy empty; do
        status=0
        (cd "$work/$folder" && "$root/usr/bin/ravelo-script" ../help.txt) || status=$?
        # 2: the script ran out with the program still running, as it should.
        [ "$status" -eq 2 ] || { echo "ravelo-script ended with $status in $folder" >&2; return 1; }
    done
    cmp "$work/installed/help.png" "$work/copy/help.png" ||
        { echo "the packaged ravelo-script does not show the packaged help text" >&2; return 1; }
    if cmp -s "$work/installed/help.png" "$work/empty/help.png"; then
        echo "the packaged ravelo-script shows an empty help page" >&2
        return 1
    fi
    echo "The package $deb passes lintian, and its ravelo-script shows the help text beside it."
}

check_format() {
    (cd "$here" && git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror)
}

case "${1:-}" in
run)
    install_missing "${run_packages[@]}"
    # Warnings stay warnings here: a newer compiler's new warning must not
    # stop anyone from building the program.
    build build -DBUILD_TESTING=OFF -DRAVELO_WERROR=OFF -DRAVELO_SANITIZE=OFF
    exec "$here/build/ravelo"
    ;;
test)
    install_missing "${run_packages[@]}" "${test_packages[@]}"
    check_format
    # Each layer includes only the layers below it.
    "$here/scripts/check-layers.sh" "$here"
    # GCC: every test.
    build build -DCMAKE_CXX_COMPILER=g++ \
        -DBUILD_TESTING=ON -DRAVELO_WERROR=ON -DRAVELO_SANITIZE=OFF
    ctest --test-dir "$here/build" --output-on-failure -j "$jobs"
    # The .deb from that build: lintian, then unpacked with dpkg-deb and its
    # ravelo-script tried.
    check_package
    # clang: the whole tree must compile without a warning; its tests would
    # only repeat the GCC run.
    build build-clang -DCMAKE_CXX_COMPILER=clang++ \
        -DBUILD_TESTING=ON -DRAVELO_WERROR=ON -DRAVELO_SANITIZE=OFF
    # GCC with AddressSanitizer and UndefinedBehaviorSanitizer: every test
    # once more.
    build build-sanitize -DCMAKE_CXX_COMPILER=g++ \
        -DBUILD_TESTING=ON -DRAVELO_WERROR=ON -DRAVELO_SANITIZE=ON
    ctest --test-dir "$here/build-sanitize" --output-on-failure -j "$jobs"
    # clang's libFuzzer with both sanitizers: each fuzz target a fixed number
    # of runs from a fixed seed, from its seeds and the inputs that once
    # failed (tests/fuzz/). Only the fuzz targets are built here.
    cmake -S "$here" -B "$here/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=OFF -DRAVELO_WERROR=ON \
        -DRAVELO_SANITIZE=OFF -DRAVELO_FUZZ=ON
    cmake --build "$here/build-fuzz" -j "$jobs" --target ravelo_fuzzers
    ctest --test-dir "$here/build-fuzz" --output-on-failure -j "$jobs"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 1
    ;;
esac
