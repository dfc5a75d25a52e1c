#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "analysis/finding.h"

namespace tolvex {

// The findings of a program as a table of line, kind and message. A program can have a finding
// on every one of a million lines: the view asks for the rows it shows, nothing is copied into
// items.
class FindingsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { kLineColumn, kKindColumn, kMessageColumn, kColumnCount };

    explicit FindingsModel(QObject* parent = nullptr);

    void SetFindings(std::vector<Finding> findings);
    const std::vector<Finding>& Findings() const { return findings_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::vector<Finding> findings_;
};

}  // namespace tolvex
