#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <source_location>
#include <vector>

#include <gtest/gtest.h>

namespace tolvex::testing {

// The modal windows a test expects, answered in the order it expects them: each one is handed
// to its `inspect`, then closed (when inspect has not closed it), so that code which runs exec()
// can be tested. The answers live no longer than their owner, a test's fixture or a helper's
// scope: when it goes, an answer still waiting is disarmed and fails the test at the line that
// expected it, so it can never catch another test's box.
class ExpectedModals {
  public:
    ExpectedModals() = default;
    ExpectedModals(const ExpectedModals&) = delete;
    ExpectedModals& operator=(const ExpectedModals&) = delete;
    ~ExpectedModals() { finish(); }

    void expect(std::function<void(QWidget*)> inspect = {},
                std::source_location where = std::source_location::current()) {
        auto answer = std::make_unique<Answer>();
        answer->inspect = std::move(inspect);
        answer->where = where;
        Answer* raw = answer.get();
        answer->timer.setInterval(10);
        QObject::connect(&answer->timer, &QTimer::timeout, [this, raw] { poll(raw); });
        answer->timer.start();
        waiting_.push_back(std::move(answer));
    }

    // Every expected modal window has come.
    bool allCame() const { return waiting_.empty(); }

    // Disarms the answers; each one still waiting is a failure at the line that expected it.
    void finish() {
        for (const std::unique_ptr<Answer>& answer : waiting_) {
            answer->timer.stop();
            ADD_FAILURE_AT(answer->where.file_name(), static_cast<int>(answer->where.line()))
                << "the modal window expected here never came";
        }
        waiting_.clear();
        done_.clear();
    }

  private:
    struct Answer {
        std::function<void(QWidget*)> inspect;
        std::source_location where;
        QTimer timer;
    };

    // A modal window already answered may still be up while its answer runs (a box opened from
    // a dialog's button); it is never answered twice.
    static constexpr const char* kAnswered = "tolvexTestAnswered";

    void poll(Answer* answer) {
        if (waiting_.empty() || waiting_.front().get() != answer) {
            return;  // an earlier answer comes first
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->property(kAnswered).toBool()) {
            return;
        }
        answer->timer.stop();
        modal->setProperty(kAnswered, true);
        // Kept until the owner goes: this runs in the answer's own timer.
        done_.push_back(std::move(waiting_.front()));
        waiting_.pop_front();
        const QPointer<QWidget> shown(modal);
        if (answer->inspect) {
            answer->inspect(modal);
        }
        // inspect may already have closed it, e.g. by clicking a button.
        if (shown != nullptr && shown == QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
        }
    }

    std::deque<std::unique_ptr<Answer>> waiting_;
    std::vector<std::unique_ptr<Answer>> done_;
};

// While it lives, every modal window that shows is a failure and is closed: for the times a
// test must see that nothing is asked.
class UnexpectedModals {
  public:
    UnexpectedModals(std::source_location where = std::source_location::current()) : where_(where) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    UnexpectedModals(const UnexpectedModals&) = delete;
    UnexpectedModals& operator=(const UnexpectedModals&) = delete;

  private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line()))
            << "a modal window \"" << modal->windowTitle().toStdString()
            << "\" showed where none was expected";
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }

    std::source_location where_;
    QTimer timer_;
};

}  // namespace tolvex::testing
