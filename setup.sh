#!/usr/bin/env bash
# Sets up a Debian 12 machine for Ravelo, builds it, and then either starts
# it in the current directory (./setup.sh run) or runs every test
# (./setup.sh test).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build="$here/build"

# Everything the build, the program and the tests need.
packages=(
    build-essential cmake pkg-config git clang-format
    libsdl2-dev libpng-dev zlib1g-dev
    hershey-fonts-data console-data
    libgtest-dev libgmock-dev
    xvfb xdotool libx11-dev libxfixes-dev
    openbox x11-utils
)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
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

build_all() {
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" -j "$(nproc)"
}

check_format() {
    (cd "$here" && git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror)
}

case "${1:-}" in
run)
    install_missing
    build_all
    exec "$build/ravelo"
    ;;
test)
    install_missing
    check_format
    build_all
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 1
    ;;
esac
