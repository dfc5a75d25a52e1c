/*
 * Edits a list of tool entries in a three-column table and takes the list back only when every row
 * reads as a valid entry. Fill turns entries into rows and keeps each entry's length hidden in the
 * comment cell's user data. ReadRows turns the rows back into entries and stops at the first bad
 * row with a message. accept and SaveTo both go through ReadRows, while LoadFrom replaces the rows
 * only when the file read reported no error. accepted_ holds the constructor's entries until an
 * accept succeeds, so a cancelled dialog leaves Entries() as it was given.
 */
#include "ui/dialogs/tool_table_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/window/app_settings.h"
#include "util/text.h"

namespace tolvex {

namespace {

// The column order shared by Fill, AddRow and ReadRows; kColumnCount sizes the table.
enum Column { kNumberColumn = 0, kRadiusColumn = 1, kCommentColumn = 2, kColumnCount = 3 };

const QString kTitle = QStringLiteral("Tool table");
const QString kTableFilter = QStringLiteral("Tool tables (*.tbl *.TBL *.txt);;All files (*)");
// A diameter of a tool table file is at most 1e9.
constexpr double kLargestRadius = 5e8;
// The upper bound for D numbers; it also keeps AddRow's number + 1 within int range.
constexpr int kLargestNumber = 1'000'000'000;

QString RadiusText(double radius) {
    return QString::fromStdString(realToText(radius, 4));
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // With auto-default off, a focused button does not become the default, so Enter goes to the
    // dialog's OK rather than to Add or Remove.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

ToolTableDialog::ToolTableDialog(QWidget* parent, const std::vector<ToolTableEntry>& entries)
    : QDialog(parent), accepted_(entries) {
    setObjectName(QStringLiteral("toolTableDialog"));
    setWindowTitle(kTitle);
    resize(460, 360);

    auto* column = new QVBoxLayout(this);
    table_ = new QTableWidget(0, kColumnCount, this);
    table_->setObjectName(QStringLiteral("toolTable"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("D"), QStringLiteral("Radius"), QStringLiteral("Comment")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // Whole-row selection lets selectedRows in RemoveRows see the rows the user picked.
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    column->addWidget(table_);

    auto* buttons = new QHBoxLayout();
    QPushButton* add = NamedButton(this, "toolAdd", QStringLiteral("Add"));
    QPushButton* remove = NamedButton(this, "toolRemove", QStringLiteral("Remove"));
    QPushButton* load = NamedButton(this, "toolLoad", QStringLiteral("Load..."));
    QPushButton* save = NamedButton(this, "toolSave", QStringLiteral("Save..."));
    for (QPushButton* button : {add, remove, load, save}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    column->addLayout(buttons);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    column->addWidget(box);

    connect(add, &QPushButton::clicked, this, &ToolTableDialog::AddRow);
    connect(remove, &QPushButton::clicked, this, &ToolTableDialog::RemoveRows);
    connect(load, &QPushButton::clicked, this, &ToolTableDialog::LoadClick);
    connect(save, &QPushButton::clicked, this, &ToolTableDialog::SaveClick);
    connect(box, &QDialogButtonBox::accepted, this, &ToolTableDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &ToolTableDialog::reject);
    // Fill runs last because it needs table_ to exist.
    Fill(entries);
}

void ToolTableDialog::Fill(const std::vector<ToolTableEntry>& entries) {
    // Clearing first makes a load replace the rows rather than add to them.
    table_->setRowCount(0);
    for (const ToolTableEntry& entry : entries) {
        const int row = table_->rowCount();
        table_->insertRow(row);
        table_->setItem(row, kNumberColumn, new QTableWidgetItem(QString::number(entry.number)));
        table_->setItem(row, kRadiusColumn, new QTableWidgetItem(RadiusText(entry.radius)));
        auto* comment = new QTableWidgetItem(QString::fromStdString(entry.comment));
        // The length is not edited here; it stays with the row through a save.
        comment->setData(Qt::UserRole, entry.length);
        table_->setItem(row, kCommentColumn, comment);
    }
}

void ToolTableDialog::AddRow() {
    // The next number after the largest one listed.
    int next = 1;
    // Example: rows numbered 3, 7 and "x" give next 8. Text that is not a number is skipped, and
    // so is a number at kLargestNumber, so next never goes above kLargestNumber.
    for (int row = 0; row < table_->rowCount(); ++row) {
        bool ok = false;
        const QTableWidgetItem* item = table_->item(row, kNumberColumn);
        const int number = item != nullptr ? item->text().trimmed().toInt(&ok) : 0;
        if (ok && number >= next && number < kLargestNumber) {
            next = number + 1;
        }
    }
    const int row = table_->rowCount();
    table_->insertRow(row);
    table_->setItem(row, kNumberColumn, new QTableWidgetItem(QString::number(next)));
    table_->setItem(row, kRadiusColumn, new QTableWidgetItem(RadiusText(0)));
    table_->setItem(row, kCommentColumn, new QTableWidgetItem(QString()));
    // The new row's radius cell becomes current, ready to be typed.
    table_->setCurrentCell(row, kRadiusColumn);
}

void ToolTableDialog::RemoveRows() {
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
        rows.append(index.row());
    }
    // When no whole row is selected, the current row is removed instead; with neither, nothing is
    // removed.
    if (rows.isEmpty() && table_->currentRow() >= 0) {
        rows.append(table_->currentRow());
    }
    // Removing from the highest row down keeps the lower indices valid: for rows 1 and 3, removing
    // 3 first leaves row 1 where it was.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (const int row : rows) {
        table_->removeRow(row);
    }
}

std::optional<std::vector<ToolTableEntry>> ToolTableDialog::ReadRows(QString& problem) const {
    std::vector<ToolTableEntry> entries;
    for (int row = 0; row < table_->rowCount(); ++row) {
        // A missing item reads as empty text, which toInt rejects, so an empty cell is reported
        // rather than read as 0.
        const auto text = [this, row](int column) {
            const QTableWidgetItem* item = table_->item(row, column);
            return item != nullptr ? item->text().trimmed() : QString();
        };
        // Row numbers in messages count from 1, as the user sees them.
        const QString where = QStringLiteral("Row %1: ").arg(row + 1);
        bool ok = false;
        ToolTableEntry entry;
        entry.number = text(kNumberColumn).toInt(&ok);
        if (!ok || entry.number < 0 || entry.number > kLargestNumber) {
            problem = where + QStringLiteral("the D number '%1' is not a whole number from 0 up.")
                                  .arg(text(kNumberColumn));
            return std::nullopt;
        }
        entry.radius = text(kRadiusColumn).toDouble(&ok);
        // NaN would pass both range comparisons, so isfinite must reject it first; infinity is
        // also rejected here.
        if (!ok || !std::isfinite(entry.radius) || entry.radius < 0 ||
            entry.radius > kLargestRadius) {
            problem = where + QStringLiteral("the radius '%1' is not a number from 0 up.")
                                  .arg(text(kRadiusColumn));
            return std::nullopt;
        }
        // Each earlier row was appended to entries, so an entry's index equals its row index, and
        // same - begin + 1 is the earlier row's number as shown.
        const auto same = std::find_if(entries.begin(), entries.end(), [&entry](const auto& e) {
            return e.number == entry.number;
        });
        if (same != entries.end()) {
            problem = where + QStringLiteral("D%1 is listed already in row %2.")
                                  .arg(entry.number)
                                  .arg(same - entries.begin() + 1);
            return std::nullopt;
        }
        if (const QTableWidgetItem* comment = table_->item(row, kCommentColumn)) {
            entry.comment = comment->text().toStdString();
            // Rows made by AddRow carry no user data, so their length reads as 0. A row with no
            // comment item keeps the entry's default comment and length.
            entry.length = comment->data(Qt::UserRole).toDouble();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void ToolTableDialog::accept() {
    QString problem;
    std::optional<std::vector<ToolTableEntry>> entries = ReadRows(problem);
    // The dialog stays open after the warning, so the user can correct the row.
    if (!entries) {
        Warn(problem);
        return;
    }
    accepted_ = std::move(*entries);
    QDialog::accept();
}

bool ToolTableDialog::LoadFrom(const QString& path) {
    const ToolTableFile file = ReadToolTableFile(path.toStdString());
    // A non-empty error means failure; the rows are left exactly as they were.
    if (!file.error.empty()) {
        Warn(QStringLiteral("The tool table was not loaded; the table stays as it was.\n") +
             QString::fromStdString(file.error));
        return false;
    }
    Fill(file.entries);
    return true;
}

bool ToolTableDialog::SaveTo(const QString& path) {
    QString problem;
    const std::optional<std::vector<ToolTableEntry>> entries = ReadRows(problem);
    if (!entries) {
        Warn(QStringLiteral("The tool table was not saved.\n") + problem);
        return false;
    }
    const std::string text = ToolTableText(*entries);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        Warn(QStringLiteral("The tool table was not saved.\n%1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

void ToolTableDialog::LoadClick() {
    QFileDialog dialog(this, QStringLiteral("Load Tool Table"), AppSettings::LastFolder(),
                       kTableFilter);
    dialog.setObjectName(QStringLiteral("toolLoadDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The folder is remembered even when the load then fails.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString chosen = dialog.selectedFiles().constFirst();
        AppSettings::SetLastFolder(QFileInfo(chosen).absolutePath());
        LoadFrom(chosen);
    }
}

void ToolTableDialog::SaveClick() {
    QFileDialog dialog(this, QStringLiteral("Save Tool Table"), AppSettings::LastFolder(),
                       kTableFilter);
    dialog.setObjectName(QStringLiteral("toolSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The tbl suffix is added only when the chosen name has none.
    dialog.setDefaultSuffix(QStringLiteral("tbl"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString chosen = dialog.selectedFiles().constFirst();
        AppSettings::SetLastFolder(QFileInfo(chosen).absolutePath());
        SaveTo(chosen);
    }
}

void ToolTableDialog::Warn(const QString& text) {
    // The warning is modal over this dialog and uses the same title.
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("toolTableMessage"));
    box.exec();
}

}  // namespace tolvex
