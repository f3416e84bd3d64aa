#!/usr/bin/env bash
# Sets up a Debian 12 machine for Ravelo, builds it, and then either starts
# it in the current directory (./setup.sh run) or runs every test
# (./setup.sh test).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
jobs=$(nproc)

# What building and running the program needs.
run_packages=(
    build-essential cmake pkg-config
    libsdl2-dev libpng-dev zlib1g-dev libcups2-dev
    hershey-fonts-data console-data
)
# What the tests need besides: the format check, the clang build, GoogleTest,
# the tests of the real window under Xvfb and the CUPS server of the printing
# tests.
test_packages=(
    git clang-format clang
    libgtest-dev libgmock-dev
    xvfb xdotool libx11-dev libxfixes-dev
    cups-daemon cups-client
    openbox x11-utils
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
    # GCC: every test.
    build build -DCMAKE_CXX_COMPILER=g++ \
        -DBUILD_TESTING=ON -DRAVELO_WERROR=ON -DRAVELO_SANITIZE=OFF
    ctest --test-dir "$here/build" --output-on-failure -j "$jobs"
    # clang: the whole tree must compile without a warning; its tests would
    # only repeat the GCC run.
    build build-clang -DCMAKE_CXX_COMPILER=clang++ \
        -DBUILD_TESTING=ON -DRAVELO_WERROR=ON -DRAVELO_SANITIZE=OFF
    # GCC with AddressSanitizer and UndefinedBehaviorSanitizer: every test
    # once more.
    build build-sanitize -DCMAKE_CXX_COMPILER=g++ \
        -DBUILD_TESTING=ON -DRAVELO_WERROR=ON -DRAVELO_SANITIZE=ON
    ctest --test-dir "$here/build-sanitize" --output-on-failure -j "$jobs"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 1
    ;;
esac
