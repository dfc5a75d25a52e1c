#pragma once

#include <QObject>

#include <csignal>
#include <memory>

class QSocketNotifier;

namespace tolvex {

// Turns SIGINT, SIGTERM and SIGHUP into a Qt signal that the event loop delivers, so that a
// program told to stop can end the normal way: windows closed, destructors run, the working
// copy's private folder removed. The handler only writes the signal's number to a socket, which
// is all a handler may safely do; the event loop reads it from the other end.
//
// One instance at a time; it puts the earlier handlers back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT

  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the socket or a handler could not be set up; the signals then end the
    // program as they would without it.
    bool isValid() const { return valid_; }

    // After the cleanup: ends the process by `signalNumber` with its default action, so that
    // whoever started it sees how it ended. Returns 128 + signalNumber, an exit status saying
    // the same, should the signal not end it.
    static int endBy(int signalNumber);

  signals:
    void received(int signalNumber);

  private:
    void readSignals();
    void restoreHandlers();

    int sockets_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3] = {};
    bool installed_[3] = {};
    bool valid_ = false;
};

}  // namespace tolvex
