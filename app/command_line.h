#pragma once

namespace tolvex {

// The command-line face: checking, tabulating and drawing programs without a window. The
// options and the --check and --dump reports come from cli/; --render draws with the window's
// path rendering and canvas into a Qt image.
//
//     tolvex --check [--stats] [--format=FMT] [--rapid-rate=R] [-j N] FILE...
//     tolvex --dump FILE
//     tolvex --render OUT.png [--size WxH] [--through LINE] [--view VIEW] FILE
//     tolvex --help | --version

// True when an argument is a long option ("--check", "--foo"), so the command line rather than
// the window handles the run. `tolvex`, `tolvex FILE` and Qt's own "-platform NAME" and the like
// go to the window.
bool isCommandLineMode(int argc, char** argv);

// Runs the options given; returns the exit status: 0 fine, 1 when --check found something,
// 2 for a usage error or a file that could not be read or written.
int runCommandLine(int argc, char** argv);

}  // namespace tolvex
