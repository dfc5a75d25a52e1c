/*
 * Edits a MachineSetup: an optional stock top Z and two optional boxes, the stock and the travel
 * limits, each a checkable group of six spin boxes. The constructor fills the widgets from the
 * setup, and Setup reads them back, turning unchecked parts into empty optionals. Every toggle and
 * value change runs Check, which validates each given box with BoxError and disables OK while
 * there is a problem. EditMachineSetup stores the result in FindingSettings only when the dialog
 * was accepted and the setup changed.
 */
#include "ui/dialogs/machine_stock_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/window/finding_settings.h"

namespace tolvex {

namespace {

// Wide enough for any machine in millimetres or inches, narrow enough for a box on screen.
constexpr double kLargestValue = 999999.9999;
// The spin boxes round values to this many places, so a kept value with more places is shown
// rounded to four.
constexpr int kDecimals = 4;

QDoubleSpinBox* ValueEdit(QWidget* parent, const QString& name, double value) {
    auto* edit = new QDoubleSpinBox(parent);
    edit->setObjectName(name);
    edit->setDecimals(kDecimals);
    // The range is set before the value, which would otherwise be clamped to the spin box's
    // default range of 0 to 99.99.
    edit->setRange(-kLargestValue, kLargestValue);
    edit->setValue(value);
    return edit;
}

}  // namespace

MachineStockDialog::MachineStockDialog(const MachineSetup& setup, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("machineStockDialog"));
    setWindowTitle(QStringLiteral("Machine and Stock"));
    auto* column = new QVBoxLayout(this);

    auto* topRow = new QHBoxLayout;
    topGiven_ = new QCheckBox(QStringLiteral("Stock top Z"), this);
    topGiven_->setObjectName(QStringLiteral("stockTopGiven"));
    topGiven_->setChecked(setup.stockTop.has_value());
    // Without a kept top the field shows 0 but stays disabled until the box is checked.
    top_ = ValueEdit(this, QStringLiteral("stockTop"), setup.stockTop.value_or(0));
    top_->setEnabled(topGiven_->isChecked());
    topRow->addWidget(topGiven_);
    topRow->addWidget(top_);
    topRow->addStretch(1);
    column->addLayout(topRow);
    auto* topNote =
        new QLabel(QStringLiteral("Without it, the top of the stock box, else Z 0."), this);
    topNote->setWordWrap(true);
    column->addWidget(topNote);

    // Object names follow the `name` passed in, e.g. "stockBox" and "stockMinX".
    stock_ = AddBox(QStringLiteral("Stock box"), "stock", setup.stock);
    column->addWidget(stock_.group);
    limits_ = AddBox(QStringLiteral("Travel limits"), "limits", setup.limits);
    column->addWidget(limits_.group);

    auto* note = new QLabel(QStringLiteral("A program's own (TOLVEX STOCK ...) and (TOLVEX LIMITS "
                                           "...) comments replace these."),
                            this);
    note->setWordWrap(true);
    column->addWidget(note);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("machineProblem"));
    problem_->setStyleSheet(QStringLiteral("color: red"));
    problem_->setWordWrap(true);
    column->addWidget(problem_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    column->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(topGiven_, &QCheckBox::toggled, top_, &QWidget::setEnabled);
    // Connected only after every widget exists, since Check reads them all.
    for (const BoxEdits* box : {&stock_, &limits_}) {
        connect(box->group, &QGroupBox::toggled, this, &MachineStockDialog::Check);
        for (QDoubleSpinBox* edit : box->edits) {
            connect(edit, &QDoubleSpinBox::valueChanged, this, &MachineStockDialog::Check);
        }
    }
    // The first Check shows the problem of a kept box that is already invalid and disables OK for
    // it.
    Check();
}

MachineStockDialog::BoxEdits MachineStockDialog::AddBox(const QString& title, const char* name,
                                                        const std::optional<Box3>& box) {
    BoxEdits edits;
    edits.group = new QGroupBox(title, this);
    edits.group->setObjectName(QString::fromLatin1(name) + QStringLiteral("Box"));
    edits.group->setCheckable(true);
    edits.group->setChecked(box.has_value());
    auto* grid = new QGridLayout(edits.group);
    // An unchecked group still shows the values of a default Box3.
    const Box3 shown = box.value_or(Box3{});
    // The edits are ordered min x, y, z, then max x, y, z, so index corner * 3 + axis holds each
    // value: corner 1 and axis 2 give 5, the maximum Z. BoxOf reads them in the same order.
    const double values[6] = {shown.min.x, shown.min.y, shown.min.z,
                              shown.max.x, shown.max.y, shown.max.z};
    const QString axes[3] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    for (int axis = 0; axis < 3; ++axis) {
        // Row 0 holds the axis headings in columns 1 to 3; column 0 is left for the Minimum and
        // Maximum captions.
        grid->addWidget(new QLabel(axes[axis], edits.group), 0, axis + 1, Qt::AlignCenter);
    }
    for (int corner = 0; corner < 2; ++corner) {
        const QString side = corner == 0 ? QStringLiteral("Min") : QStringLiteral("Max");
        grid->addWidget(
            new QLabel(corner == 0 ? QStringLiteral("Minimum") : QStringLiteral("Maximum"),
                       edits.group),
            corner + 1, 0);
        for (int axis = 0; axis < 3; ++axis) {
            const int i = corner * 3 + axis;
            edits.edits[static_cast<std::size_t>(i)] =
                ValueEdit(edits.group, QString::fromLatin1(name) + side + axes[axis], values[i]);
            grid->addWidget(edits.edits[static_cast<std::size_t>(i)], corner + 1, axis + 1);
        }
    }
    return edits;
}

std::optional<Box3> MachineStockDialog::BoxOf(const BoxEdits& box) {
    // An unchecked group means no box, whatever values its edits still hold.
    if (!box.group->isChecked()) {
        return std::nullopt;
    }
    const auto value = [&box](int i) { return box.edits[static_cast<std::size_t>(i)]->value(); };
    return Box3{{value(0), value(1), value(2)}, {value(3), value(4), value(5)}};
}

MachineSetup MachineStockDialog::Setup() const {
    MachineSetup setup;
    if (topGiven_->isChecked()) {
        setup.stockTop = top_->value();
    }
    setup.stock = BoxOf(stock_);
    setup.limits = BoxOf(limits_);
    return setup;
}

QString MachineStockDialog::Problem() const {
    const MachineSetup setup = Setup();
    // The stock box is checked first and only the first error is returned, e.g. "Stock box:
    // <error>.".
    for (const auto& [name, box] :
         {std::pair{"Stock box", setup.stock}, std::pair{"Travel limits", setup.limits}}) {
        if (box) {
            if (const std::string error = BoxError(*box); !error.empty()) {
                return QStringLiteral("%1: %2.").arg(QString::fromLatin1(name),
                                                     QString::fromStdString(error));
            }
        }
    }
    return {};
}

void MachineStockDialog::Check() {
    const QString problem = Problem();
    problem_->setText(problem);
    // Only OK is disabled, so Cancel always closes the dialog.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
}

bool EditMachineSetup(QWidget* parent) {
    const MachineSetup kept = FindingSettings::Machine();
    MachineStockDialog dialog(kept, parent);
    // An accepted but unchanged setup counts as no edit: nothing is written and the result is
    // false.
    if (dialog.exec() != QDialog::Accepted || dialog.Setup() == kept) {
        return false;
    }
    // Returning true tells the caller that the stored setup has changed.
    FindingSettings::SetMachine(dialog.Setup());
    return true;
}

}  // namespace tolvex
