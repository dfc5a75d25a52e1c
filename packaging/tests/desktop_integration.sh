# Checks shared by the install and package tests; sourced, not run.
# check_desktop_integration SHARE SCRATCH: SHARE is an installed share/ folder, SCRATCH an
# empty folder for the test files. Validates the desktop entry and the MIME type with the
# desktop's own tools, builds their caches as the package triggers do, and asks the desktop
# which type G-code files have and which program opens them.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() { # need PROGRAM DEBIAN-PACKAGE
    command -v "$1" >/dev/null || fail "$1 is missing; install the Debian package $2"
}

# A subshell, so the desktop's variables set here stay here.
check_desktop_integration() (
    share=$1
    home=$2
    need desktop-file-validate desktop-file-utils
    need update-desktop-database desktop-file-utils
    need update-mime-database shared-mime-info
    need xdg-mime xdg-utils
    need gio libglib2.0-bin

    desktop-file-validate "$share/applications/tolvex.desktop" ||
        fail "the desktop entry is not valid"

    # One MIME database of the standard types and ours, as the package's trigger builds it;
    # it has to be one, for *.nc is also claimed by another type and only a database that
    # knows both weighs them against each other. Only shared-mime-info's own types are taken:
    # other programs installed here may claim the same extensions. The desktop looks only here
    # and in SHARE, and no user settings count.
    mkdir -p "$home/share/mime/packages"
    cp /usr/share/mime/packages/freedesktop.org.xml "$share/mime/packages/tolvex.xml" \
        "$home/share/mime/packages/"
    export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
        XDG_CONFIG_DIRS=$home/config-dirs XDG_DATA_DIRS="$home/share:$share"
    # xdg-mime asks GIO for a file's type only inside a desktop it knows.
    export XDG_CURRENT_DESKTOP=GNOME

    update-mime-database "$home/share/mime" || fail "update-mime-database rejects the MIME file"
    for pattern in '*.nc' '*.ngc' '*.tap' '*.cnc'; do
        grep -qxF "50:text/x.gcode:$pattern" "$home/share/mime/globs2" ||
            fail "$pattern is not a G-code program in the MIME database"
    done
    for name in PART.NC part.nc mill.ngc lathe.tap job.cnc print.gcode; do
        printf 'O0001\nG90G00X0Y0\nG01X10.F100\nM30\n' >"$home/$name"
        type=$(xdg-mime query filetype "$home/$name")
        [ "$type" = text/x.gcode ] || fail "$name has the type '$type', not text/x.gcode"
    done
    # A binary file of the other format that uses .nc keeps its own type.
    printf 'CDF\001\000\000\000\000' >"$home/data.nc"
    type=$(xdg-mime query filetype "$home/data.nc")
    [ "$type" = application/x-netcdf ] || fail "a netCDF file became '$type'"

    update-desktop-database "$share/applications" ||
        fail "update-desktop-database rejects the desktop entry"
    grep -qxF 'text/x.gcode=tolvex.desktop;' "$share/applications/mimeinfo.cache" ||
        fail "the desktop database does not list tolvex.desktop for text/x.gcode"
    # A text editor takes every text/plain file, so G-code too, but only after the program
    # made for them. GIO lists a program only when its executable is on the PATH.
    mkdir -p "$home/share/applications"
    printf '[Desktop Entry]\nType=Application\nName=Editor\nExec=true %%f\nMimeType=text/plain;\n' \
        >"$home/share/applications/editor.desktop"
    update-desktop-database "$home/share/applications"
    export PATH="$share/../bin:$PATH"
    for handler in "$(xdg-mime query default text/x.gcode)" \
        "$(gio mime text/x.gcode | sed -n 's/^Default application for .*: //p')"; do
        [ "$handler" = tolvex.desktop ] ||
            fail "G-code programs open with '$handler', not tolvex.desktop"
    done
)
