#pragma once

#include <QString>

#include <deque>
#include <source_location>
#include <vector>

#include <gtest/gtest.h>

#include "ui/dialogs/file_chooser.h"

namespace tolvex::testing {

// Stands in for the file dialogs: answers each question with the next answer given (a path,
// or "" for a cancelled dialog) and keeps the questions asked. No dialog, no background work:
// what the window does with the answer is all that is tested. A question without an answer
// fails the test and is cancelled; an answer never asked for fails the test when the owner goes.
class FileAnswers {
  public:
    FileAnswers() = default;
    FileAnswers(const FileAnswers&) = delete;
    FileAnswers& operator=(const FileAnswers&) = delete;
    ~FileAnswers() {
        for (const Answer& answer : answers_) {
            ADD_FAILURE_AT(answer.where.file_name(), static_cast<int>(answer.where.line()))
                << "no file dialog asked for " << answer.path.toStdString();
        }
    }

    void answer(const QString& path, std::source_location where = std::source_location::current()) {
        answers_.push_back({path, where});
    }
    void answer(const std::string& path,
                std::source_location where = std::source_location::current()) {
        answer(QString::fromStdString(path), where);
    }
    void cancel(std::source_location where = std::source_location::current()) {
        answer(QString(), where);
    }

    FileChooser chooser() {
        return [this](QWidget*, const FileQuestion& question) {
            asked_.push_back(question);
            if (answers_.empty()) {
                ADD_FAILURE() << "a file dialog asked \"" << question.caption.toStdString()
                              << "\" with no answer given";
                return QString();
            }
            const QString path = answers_.front().path;
            answers_.pop_front();
            return path;
        };
    }

    const std::vector<FileQuestion>& asked() const { return asked_; }

  private:
    struct Answer {
        QString path;
        std::source_location where;
    };

    std::deque<Answer> answers_;
    std::vector<FileQuestion> asked_;
};

}  // namespace tolvex::testing
