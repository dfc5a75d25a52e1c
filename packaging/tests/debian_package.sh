#!/usr/bin/env bash
# Builds the Debian package, checks its control fields and contents, then unpacks it and
# checks that the desktop finds Tolvex as the program for G-code files. The system itself is
# left alone: the caches that the triggers of desktop-file-utils and shared-mime-info would
# refresh on installation are built in the unpacked tree instead.
# usage: debian_package.sh BUILD-DIR
set -euo pipefail
. "$(dirname "$0")/desktop_integration.sh"

build=$1
need dpkg-deb dpkg
need dpkg-shlibdeps dpkg-dev
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
debs=("$out"/tolvex_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no tolvex_*.deb"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tolvex ] || fail "the package is called '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Section)" ] || fail "no section"
[ -n "$(field Description)" ] || fail "no description"
# The package names in Depends, without versions; alternatives count too.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*//; s/ //g')
for package in libqt6core6 libqt6gui6 libqt6widgets6 fonts-ipafont-gothic; do
    grep -qxF "$package" <<<"$depends" || fail "Depends ($(field Depends)) lacks $package"
done

# Exactly these files: caches of the desktop belong to the system, which builds them.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort)
expected=$(
    echo ./usr/bin/tolvex
    echo ./usr/share/applications/tolvex.desktop
    echo ./usr/share/mime/packages/tolvex.xml
    for size in 16 22 24 32 48 64 128 256; do
        echo "./usr/share/icons/hicolor/${size}x${size}/apps/tolvex.png"
    done
)
expected=$(sort <<<"$expected")
[ "$files" = "$expected" ] ||
    fail "the package's files differ from the expected ones:"$'\n'"$(diff <(echo "$expected") <(echo "$files"))"

dpkg-deb -x "$deb" "$out/root"
mkdir "$out/scratch"
check_desktop_integration "$out/root/usr/share" "$out/scratch"
echo "$(basename "$deb") is complete"
