#pragma once

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace tolvex {

class TMessageDlg_Form;

// The usage text of the "Help" menu, one entry a line.
const std::vector<std::string>& helpLines();

// The help dialog, ready to show: OK only, text width 480, the usage lines.
std::unique_ptr<TMessageDlg_Form> makeHelpDialog(QWidget* owner);

// Shows the help dialog modally beside the owner window.
void showHelp(QWidget* owner);

}  // namespace tolvex
