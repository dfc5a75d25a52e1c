#include "files/signal_cleanup.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <utility>

#include "files/careful_save.h"

namespace tolvex {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A signal handler can reach nothing else: the name of the file being made, whole or empty.
char watchedName[4096];
volatile std::sig_atomic_t watching = 0;

extern "C" void removeAndEnd(int signalNumber) {
    if (watching != 0) {
        ::unlink(watchedName);
    }
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// Changes the watched name with the signals held, so that a handler never reads half of it.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signalNumber : kSignals) {
            sigaddset(&held, signalNumber);
        }
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t before_{};
};

bool isWatched(const std::string& path) {
    return watching != 0 && path == watchedName;
}

}  // namespace

void removeTemporaryOnSignals() {
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kSignals) {
        sigaction(signalNumber, &action, nullptr);
    }
}

SaveFileOps withTemporaryWatched(SaveFileOps ops) {
    SaveFileOps watched = ops;
    watched.open = [open = ops.open](const std::string& path, int flags, mode_t mode) {
        const bool made = (flags & O_CREAT) != 0 && (flags & O_EXCL) != 0 &&
                          path.find(kSaveTemporaryMark) != std::string::npos &&
                          path.size() < sizeof watchedName;
        const SignalsHeld held;
        const int fd = open(path, flags, mode);
        if (fd >= 0 && made) {
            watching = 0;
            std::memcpy(watchedName, path.c_str(), path.size() + 1);
            watching = 1;
        }
        return fd;
    };
    // Once renamed or removed, the name is no longer the write's to remove.
    const auto forget = [](auto call) {
        return [call = std::move(call)](const std::string& from, auto&&... rest) {
            const SignalsHeld held;
            const int result = call(from, rest...);
            if (result == 0 && isWatched(from)) {
                watching = 0;
            }
            return result;
        };
    };
    watched.renameOver = forget(ops.renameOver);
    watched.renameNoReplace = forget(ops.renameNoReplace);
    watched.unlink = forget(ops.unlink);
    return watched;
}

}  // namespace tolvex
