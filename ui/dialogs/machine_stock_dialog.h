#pragma once

#include <QDialog>
#include <QString>

#include <array>

#include "analysis/machine_setup.h"

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;

namespace tolvex {

// "Machine and Stock": the stock top, the stock box and the machine's travel limits the
// window's findings take. Each is optional; a program's own setup comments replace them. A box
// whose minimum lies above its maximum is said under the boxes and cannot be taken.
class MachineStockDialog : public QDialog {
    Q_OBJECT

  public:
    explicit MachineStockDialog(const MachineSetup& setup, QWidget* parent = nullptr);

    // What the dialog shows.
    MachineSetup Setup() const;
    // Why what it shows cannot be taken; "" when it can.
    QString Problem() const;

  private:
    // Six boxes, minimum X, Y, Z then maximum X, Y, Z, in a group that is ticked to be taken.
    struct BoxEdits {
        QGroupBox* group = nullptr;
        std::array<QDoubleSpinBox*, 6> edits{};
    };

    BoxEdits AddBox(const QString& title, const char* name, const std::optional<Box3>& box);
    static std::optional<Box3> BoxOf(const BoxEdits& box);
    void Check();

    QCheckBox* topGiven_ = nullptr;
    QDoubleSpinBox* top_ = nullptr;
    BoxEdits stock_;
    BoxEdits limits_;
    QLabel* problem_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

// Shows the dialog over `parent` with what the settings keep, and keeps what it shows when the
// user takes it. Returns whether the kept setup changed.
bool EditMachineSetup(QWidget* parent);

}  // namespace tolvex
