/*
 * Presents a vector of findings as a flat Qt table with line, kind and message columns.
 * SetFindings replaces the whole vector inside a model reset. data and headerData build each cell
 * on request from the stored finding, so nothing is copied per row.
 */
#include "ui/views/findings_model.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <utility>

namespace tolvex {

FindingsModel::FindingsModel(QObject* parent) : QAbstractTableModel(parent) {}

void FindingsModel::SetFindings(std::vector<Finding> findings) {
    // The reset brackets the move, so attached views drop every index and row count taken from the
    // old vector before they read the new one.
    beginResetModel();
    findings_ = std::move(findings);
    endResetModel();
}

int FindingsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invalid root index has rows, so no row has children.
    return parent.isValid() ? 0 : static_cast<int>(findings_.size());
}

int FindingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant FindingsModel::data(const QModelIndex& index, int role) const {
    // An index beyond the stored findings gives an empty variant instead of reading out of range.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Finding& finding = findings_[static_cast<std::size_t>(index.row())];
    // Line numbers align right, so numbers of different lengths line up by their last digit.
    if (role == Qt::TextAlignmentRole && index.column() == kLineColumn) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    // The severity is the kind's: a sign beside its name, and its word when the pointer rests.
    const Severity severity = SeverityOf(finding.kind);
    if (role == Qt::DecorationRole && index.column() == kKindColumn) {
        // Any severity other than Warning gets the critical icon.
        return QApplication::style()->standardIcon(severity == Severity::Warning
                                                       ? QStyle::SP_MessageBoxWarning
                                                       : QStyle::SP_MessageBoxCritical);
    }
    if (role == Qt::ToolTipRole && index.column() == kKindColumn) {
        const std::string_view kind = KindName(finding.kind);
        const std::string_view word = SeverityName(severity);
        return QStringLiteral("%1: %2").arg(
            QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())),
            QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size())));
    }
    // The tooltips of the line and message columns fall through to the same text as the cell,
    // since the kind column's tooltip was answered above.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (index.column()) {
        case kLineColumn:
            return finding.line;
        case kKindColumn: {
            const std::string_view kind = KindName(finding.kind);
            return QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size()));
        }
        case kMessageColumn:
            return QString::fromStdString(finding.message);
        default:
            return {};
    }
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Row headers count from 1, so section 0 shows 1.
        return section + 1;
    }
    switch (section) {
        case kLineColumn:
            return QStringLiteral("Line");
        case kKindColumn:
            return QStringLiteral("Kind");
        case kMessageColumn:
            return QStringLiteral("Message");
        default:
            return {};
    }
}

}  // namespace tolvex
