#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ui/file_dialog_helper.h"
#include "tests/ui/modal_helper.h"
#include "ui/message_dialog.h"

namespace tolvex::testing {

// Answers the next modal, which must be the save dialog, with `chosen`; the lines of the report
// that follows it go to `lines`, which must outlive the save.
inline void chooseInNextSaveDialog(const std::string& chosen, std::vector<std::string>& lines) {
    handleNextModal([chosen, &lines](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        handleNextModal(
            [&lines](QWidget* report) { lines = qobject_cast<TMessageDlg_Form*>(report)->lines; });
        chooseFile(dialog, chosen);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides accept()
    });
}

}  // namespace tolvex::testing
