#!/usr/bin/env bash
# One entry point for a fresh Debian machine:
#   ./tolvex.sh run [FILE]    install what is missing, build, run Tolvex (sample program by default)
#   ./tolvex.sh test          install what is missing, check the formatting, build Release with the
#                             tests and benchmarks (warnings as errors) and run the packaging tests
#                             there, run every test under ASan/UBSan, run the fuzz targets
#   ./tolvex.sh test --quick  build the suite in build-quick and run it: the edit-build-test loop
#   ./tolvex.sh format        format every C++ file with the project's .clang-format
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)

packages=(cmake g++ make libgtest-dev libbenchmark-dev qt6-base-dev fonts-ipafont-gothic)
# Ninja and lld build the tests; clang builds the fuzz targets;
# clang-format 14 checks the formatting; the rest check the desktop entry, the MIME type and the
# package.
build_packages=(ninja-build lld)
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
# ccache where it is installed; a fresh machine without it builds all the same. It caches the
# files built with a precompiled header only when told that the header may differ in these.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
fi

configure() { # configure DIR [cmake options...]
    local dir=$1; shift
    cmake -S "$top" -B "$dir" "$@" >/dev/null
}
build() { # build DIR [cmake options...]
    configure "$@"
    cmake --build "$1" -j "$jobs"
}
# ninja_folder DIR: a build folder that another generator made is made anew.
ninja_folder() {
    if [ -f "$1/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$1/CMakeCache.txt"; then
        rm -rf "$1"
    fi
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
    shift
    quick=false
    case "${1:-}" in
    "") ;;
    --quick) quick=true ;;
    *)
        echo "usage: $0 test [--quick]" >&2
        exit 2
        ;;
    esac
    export QT_QPA_PLATFORM=offscreen
    if $quick; then
        # One build, kept between runs, so that a run builds what changed and runs the suite.
        install_missing "${packages[@]}" "${build_packages[@]}"
        ninja_folder "$top/build-quick"
        build "$top/build-quick" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DTOLVEX_WERROR=ON -DTOLVEX_BUILD_BENCH=OFF
        ctest --test-dir "$top/build-quick" --output-on-failure -j "$jobs"
        exit 0
    fi
    install_missing "${packages[@]}" "${build_packages[@]}" "${test_packages[@]}"
    # A file that differs from what clang-format makes of it fails the run before anything builds.
    cxx_files | xargs -0 clang-format-14 --dry-run -Werror
    # These builds compile the files of a target in batches (unity builds) and with little or no
    # debug information: they are built once, from scratch, to be checked.
    ci_options=(-G Ninja "${launcher[@]}" -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)
    # The README's Release configuration, with the tests and benchmarks, warnings as errors: its
    # optimiser warns of what the other builds do not see. The package is made from it.
    ninja_folder "$top/build-release"
    build "$top/build-release" "${ci_options[@]}" -DCMAKE_BUILD_TYPE=Release -DTOLVEX_WERROR=ON
    ctest --test-dir "$top/build-release" --output-on-failure -j "$jobs" -L packaging
    # The suite under ASan and UBSan; the packaging tests ran above.
    ninja_folder "$top/build-asan"
    build "$top/build-asan" "${ci_options[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
        -DTOLVEX_SANITIZE=ON -DTOLVEX_BUILD_BENCH=OFF
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions="$top/tests/lsan.supp"
    ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs" -LE packaging
    # A short fuzzing run of each fuzz target over the core, under the same sanitizers. libFuzzer
    # needs clang, and clang 14 cannot build the GUI tests (libstdc++'s std::source_location).
    ninja_folder "$top/build-fuzz"
    configure "$top/build-fuzz" "${ci_options[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
        -DCMAKE_CXX_COMPILER=clang++ -DTOLVEX_SANITIZE=ON -DTOLVEX_FUZZ=ON -DTOLVEX_BUILD_GUI=OFF \
        -DTOLVEX_BUILD_BENCH=OFF
    cmake --build "$top/build-fuzz" -j "$jobs" --target fuzz_loader fuzz_drawing fuzz_compensation \
        fuzz_tool_table fuzz_setup_comments fuzz_options
    ctest --test-dir "$top/build-fuzz" --output-on-failure -j "$jobs" -R '^fuzz_'
    ;;
format)
    install_missing clang-format-14
    cxx_files | xargs -0 clang-format-14 -i
    ;;
*)
    echo "usage: $0 run [FILE] | test [--quick] | format" >&2
    exit 2
    ;;
esac
