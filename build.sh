#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Dravik, and then runs the program or every test.
#   ./build.sh run    build and start the program
#   ./build.sh test   build and run every test, headless, in a Release build, then the core's
#                     tests once more under the sanitizers
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
packages=(cmake ninja-build g++ pkg-config clang-format
          qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev
          libespeak-ng-dev libfluidsynth-dev timgm6mb-soundfont
          libgtest-dev libgmock-dev kdegames-card-data-kf5 fonts-liberation2 fonts-dejavu-core
          xvfb xauth pulseaudio pulseaudio-utils)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

jobs=$(nproc)
build() {  # folder, extra cmake arguments...
    local dir=$1
    shift
    # Release, as packagers build it: the optimiser's own warnings are errors too.
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$dir" -j "$jobs"
}

install_missing
case "$mode" in
    run)
        build build -DDRAVIK_BUILD_TESTS=OFF
        exec ./build/dravik
        ;;
    test)
        build build
        QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"
        # The screenshots once more on a virtual X display, as a person's screen shows them.
        xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
            ./build/tests/ui_tests --gtest_filter='*Screenshot*'
        # The core once more under the address and undefined-behaviour sanitizers.
        build build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAVIK_SANITIZE=ON -DDRAVIK_BUILD_APP=OFF
        ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
