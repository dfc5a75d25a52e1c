#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that every file a desktop needs is
# there, that the install refreshed the desktop's caches, and that the desktop's tools accept
# the files.
# usage: install_tree.sh BUILD-DIR
set -euo pipefail
. "$(dirname "$0")/desktop_integration.sh"

build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/scratch"

root=$stage/usr
cmake --install "$build" --prefix "$root" >/dev/null

[ -x "$root/bin/tolvex" ] || fail "bin/tolvex is missing or not executable"
"$root/bin/tolvex" --version >/dev/null || fail "the installed tolvex does not run"
[ -f "$root/share/mime/packages/tolvex.xml" ] || fail "the MIME file is missing"
grep -qx 'Exec=tolvex %f' "$root/share/applications/tolvex.desktop" ||
    fail "the desktop entry does not pass the file to tolvex"

grep -qxF '50:text/x.gcode:*.nc' "$root/share/mime/globs2" ||
    fail "the install did not refresh the MIME database"
grep -qxF 'text/x.gcode=tolvex.desktop;' "$root/share/applications/mimeinfo.cache" ||
    fail "the install did not refresh the desktop database"
[ -f "$root/share/icons/hicolor/icon-theme.cache" ] || fail "the install made no icon cache"

png_size() { # the width and height in a PNG's header, as WxH
    local words
    read -r -a words < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((words[0] << 24) | (words[1] << 16) | (words[2] << 8) | words[3]))x$(((words[4] << 24) | (words[5] << 16) | (words[6] << 8) | words[7]))"
}
for size in 16 22 24 32 48 64 128 256; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/tolvex.png
    [ -f "$icon" ] || fail "the ${size}px icon is missing"
    [ "$(head -c4 "$icon" | od -An -c | tr -d ' ')" = '211PNG' ] || fail "$icon is not a PNG"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
done

check_desktop_integration "$root/share" "$stage/scratch"
echo "installed tree is complete"
