#include "ui/window/termination_signals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace tolvex {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler can reach nothing but a global; a lock-free atomic is safe to read in it.
std::atomic<int> signalWriteSocket{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void writeSignalNumber(int signalNumber) {
    const int savedErrno = errno;
    const int socket = signalWriteSocket.load();
    if (socket >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // Non-blocking: with the buffer full the program is already being told to stop.
        [[maybe_unused]] const ssize_t written = ::write(socket, &byte, 1);
    }
    errno = savedErrno;
}

bool setFlags(int socket) {
    const int flags = ::fcntl(socket, F_GETFL);
    return flags != -1 && ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) != -1 &&
           ::fcntl(socket, F_SETFD, FD_CLOEXEC) != -1;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets_) != 0) {
        sockets_[0] = sockets_[1] = -1;
        return;
    }
    if (!setFlags(sockets_[0]) || !setFlags(sockets_[1])) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(sockets_[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
    signalWriteSocket.store(sockets_[0]);

    struct sigaction action = {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    // Reads and writes the signal interrupts go on rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    valid_ = true;
    for (int i = 0; i < 3; ++i) {
        // A signal ignored from the start stays ignored, as nohup and shells that start
        // background jobs expect.
        if (::sigaction(kSignals[i], nullptr, &previous_[i]) != 0) {
            valid_ = false;
            continue;
        }
        if (previous_[i].sa_handler == SIG_IGN) {
            continue;
        }
        installed_[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
        valid_ = valid_ && installed_[i];
    }
}

TerminationSignals::~TerminationSignals() {
    restoreHandlers();
    signalWriteSocket.store(-1);
    notifier_.reset();
    for (const int socket : sockets_) {
        if (socket >= 0) {
            ::close(socket);
        }
    }
}

void TerminationSignals::restoreHandlers() {
    for (int i = 0; i < 3; ++i) {
        if (installed_[i]) {
            ::sigaction(kSignals[i], &previous_[i], nullptr);
            installed_[i] = false;
        }
    }
}

void TerminationSignals::readSignals() {
    unsigned char numbers[16];
    ssize_t count = 0;
    while ((count = ::read(sockets_[1], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            emit received(numbers[i]);
        }
    }
}

int TerminationSignals::endBy(int signalNumber) {
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
    return 128 + signalNumber;
}

}  // namespace tolvex
