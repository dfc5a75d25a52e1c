#!/usr/bin/env bash
# One entry point for a fresh Debian machine:
#   ./tolvex.sh run [FILE]   install what is missing, build, run Tolvex (sample program by default)
#   ./tolvex.sh test         install what is missing, check the formatting, build, run every test
#                            (also under ASan/UBSan), build the Release configuration
#   ./tolvex.sh format       format every C++ file with the project's .clang-format
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)

packages=(cmake g++ make libgtest-dev libbenchmark-dev qt6-base-dev fonts-ipafont-gothic)
# clang for the fuzzing run; clang-format 14 checks the formatting; the rest check the desktop
# entry, the MIME type and the package.
test_packages=(clang libclang-rt-dev clang-format-14 desktop-file-utils shared-mime-info xdg-utils
    libglib2.0-bin dpkg-dev)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

configure() { # configure DIR [cmake options...]
    local dir=$1; shift
    cmake -S "$top" -B "$dir" "$@" >/dev/null
}
build() { # build DIR [cmake options...]
    configure "$@"
    cmake --build "$1" -j "$jobs"
}
# Every C++ file of the tree, build folders left out.
cxx_files() {
    find "$top" \( -path "$top/build*" -o -path "$top/.git" \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print0
}

case "${1:-}" in
run)
    shift
    install_missing "${packages[@]}"
    build "$top/build" -DCMAKE_BUILD_TYPE=Release -DTOLVEX_BUILD_TESTS=OFF -DTOLVEX_BUILD_BENCH=OFF
    file=${1:-$top/examples/sample.nc}
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        # No display to open the window on: draw the program into a picture and check it instead.
        image="$top/build/$(basename "$file").png"
        QT_QPA_PLATFORM=offscreen "$top/build/app/tolvex" --render "$image" "$file"
        echo "No display found; the tool path is drawn in $image"
        "$top/build/app/tolvex" --check "$file" || [ $? -eq 1 ]
        exit 0
    fi
    exec "$top/build/app/tolvex" "$file"
    ;;
test)
    install_missing "${packages[@]}" "${test_packages[@]}"
    # A file that differs from what clang-format makes of it fails the run before anything builds.
    cxx_files | xargs -0 clang-format-14 --dry-run -Werror
    export QT_QPA_PLATFORM=offscreen
    build "$top/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVEX_WERROR=ON
    ctest --test-dir "$top/build-test" --output-on-failure -j "$jobs"
    # The same suite under the sanitizers; benchmarks are not needed there.
    build "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTOLVEX_WERROR=ON -DTOLVEX_SANITIZE=ON \
        -DTOLVEX_BUILD_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        LSAN_OPTIONS=suppressions="$top/tests/lsan.supp" \
        ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs"
    # A short fuzzing run of each fuzz target (libFuzzer needs clang).
    configure "$top/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DTOLVEX_FUZZ=ON -DTOLVEX_BUILD_GUI=OFF -DTOLVEX_BUILD_BENCH=OFF
    cmake --build "$top/build-fuzz" -j "$jobs" --target fuzz_loader fuzz_drawing fuzz_compensation \
        fuzz_tool_table fuzz_setup_comments fuzz_options
    ctest --test-dir "$top/build-fuzz" --output-on-failure -R '^fuzz_'
    # The README's Release configuration, warnings as errors: its optimiser warns of what the
    # other builds do not see.
    build "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DTOLVEX_WERROR=ON \
        -DTOLVEX_BUILD_TESTS=OFF -DTOLVEX_BUILD_BENCH=OFF
    ;;
format)
    install_missing clang-format-14
    cxx_files | xargs -0 clang-format-14 -i
    ;;
*)
    echo "usage: $0 run [FILE] | test | format" >&2
    exit 2
    ;;
esac
