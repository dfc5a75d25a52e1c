#pragma once

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

#include "machine/tool_table.h"

class QTableWidget;

namespace tolvex {

// Edits the tool table of cutter compensation: one row a tool, its D number, radius and comment.
// Tables are loaded from and saved to tool table files ("T1 P1 D10 ;comment"); a file that cannot
// be read leaves the rows as they were and says why, naming the file and the line.
class ToolTableDialog : public QDialog {
    Q_OBJECT

  public:
    ToolTableDialog(QWidget* parent, const std::vector<ToolTableEntry>& entries);

    // The table as accepted (or as given, before the dialog was accepted).
    const std::vector<ToolTableEntry>& Entries() const { return accepted_; }

    // What the buttons do once a file is chosen. True when it worked; else the user was told.
    bool LoadFrom(const QString& path);
    bool SaveTo(const QString& path);

    // The rows as a table; nullopt and the first problem, as "Row 2: ...", for rows that are
    // no tool entry (a D that is not a whole number from 0 up or is listed twice, a radius that
    // is not a number from 0 up).
    std::optional<std::vector<ToolTableEntry>> ReadRows(QString& problem) const;

    // Takes the rows, or says what is wrong with them and stays open.
    void accept() override;

  private:
    void Fill(const std::vector<ToolTableEntry>& entries);
    void AddRow();
    void RemoveRows();
    void LoadClick();
    void SaveClick();
    void Warn(const QString& text);

    QTableWidget* table_ = nullptr;
    std::vector<ToolTableEntry> accepted_;
};

}  // namespace tolvex
