/*
 * Owns the tool table and the tool-centre path built from it, and answers the window's drawing,
 * stepping and panel queries about cutter compensation. The table is read from the settings on
 * construction. SetEntries writes it back, drops the cached path and emits changed. Prepare builds
 * the path lazily for one geometry object, known by its address, until Invalidate clears it. Draw
 * and DrawInView both go through Draws, so nothing is built while the view is off or the table is
 * empty.
 */
#include "ui/views/compensation_view.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <utility>

#include "graphics/canvas.h"
#include "nc/nc_geometry.h"
#include "toolpath/depth_view.h"
#include "toolpath/tool_centre_drawing.h"
#include "ui/dialogs/tool_table_dialog.h"
#include "ui/views/view_menu.h"
#include "ui/window/app_settings.h"
#include "util/text.h"

namespace tolvex {

CompensationView::CompensationView(QMainWindow* window, QMenu* fileMenu, QAction* before)
    : QObject(window), window_(window) {
    const ToolTableRead kept = ParseToolTable(AppSettings::ToolTable().toStdString());
    // A stored table that fails to parse leaves the table empty, which turns off drawing, RadiusAt
    // and Note.
    if (!kept.error) {
        entries_ = kept.entries;
    }
    options_.tools = ToolOffsetsOf(entries_);

    tools_ = new QAction(QStringLiteral("Tools..."), this);
    tools_->setObjectName(QStringLiteral("actionTools"));
    fileMenu->insertAction(before, tools_);
    connect(tools_, &QAction::triggered, this, &CompensationView::EditTools);

    show_ = new QAction(QStringLiteral("Tool Centre Path"), this);
    show_->setObjectName(QStringLiteral("actionToolCentre"));
    show_->setCheckable(true);
    show_->setChecked(AppSettings::ShowToolCentre());
    viewMenu(*window, *fileMenu)->addAction(show_);
    // Toggling the view only stores the choice and emits changed; the cached path does not depend
    // on visibility, so it stays.
    connect(show_, &QAction::toggled, this, [this](bool shown) {
        AppSettings::SetShowToolCentre(shown);
        emit changed();
    });
}

void CompensationView::SetEntries(std::vector<ToolTableEntry> entries) {
    entries_ = std::move(entries);
    options_.tools = ToolOffsetsOf(entries_);
    AppSettings::SetToolTable(QString::fromStdString(ToolTableText(entries_)));
    Invalidate();
    emit changed();
}

void CompensationView::EditTools() {
    ToolTableDialog dialog(window_, entries_);
    // Cancelling, or accepting an unchanged table, leaves the settings and the cached path as they
    // were.
    if (dialog.exec() == QDialog::Accepted && dialog.Entries() != entries_) {
        SetEntries(dialog.Entries());
    }
}

void CompensationView::Invalidate() {
    builtFor_ = nullptr;
    path_.Clear();
}

void CompensationView::Prepare(const kNcGeometry& geometry) {
    // Only the geometry's address is compared, so a new program in the same object keeps the old
    // path unless Invalidate was called.
    if (builtFor_ != &geometry) {
        path_.Build(geometry, options_);
        builtFor_ = &geometry;
    }
}

bool CompensationView::Draws(const kNcGeometry& geometry) {
    if (!show_->isChecked() || options_.tools.empty()) {
        return false;
    }
    Prepare(geometry);
    return !path_.Empty();
}

void CompensationView::Draw(kCanvas& canvas, const kNcGeometry& geometry, int bound) {
    if (Draws(geometry)) {
        DrawToolCentre(canvas, path_, bound);
    }
}

void CompensationView::DrawInView(kCanvas& canvas, const kNcGeometry& geometry, int bound,
                                  const PathProjection& projection) {
    if (Draws(geometry)) {
        DrawToolCentreInView(canvas, projection, path_, bound);
    }
}

std::optional<double> CompensationView::RadiusAt(const kNcGeometry& geometry, int block) const {
    if (options_.tools.empty() || block < 1) {
        return std::nullopt;
    }
    const BlockState state = geometry.StateOf(block);
    // Only G17 blocks get a radius; any other plane returns none even while compensation is
    // active.
    if (!state.IsCompensated() || state.plane != 17) {
        return std::nullopt;
    }
    return RadiusOf(options_.tools, state.d);
}

QString CompensationView::Note(const kNcGeometry& geometry, int block) const {
    if (options_.tools.empty() || block < 1) {
        return {};
    }
    const BlockState state = geometry.StateOf(block);
    if (!state.IsCompensated()) {
        return {};
    }
    const QString code = QStringLiteral("G%1").arg(state.compensation);
    const QString d = QString::fromStdString(std::string("D").append(intToText(state.d, 2)));
    if (state.plane != 17) {
        return QStringLiteral("%1 %2: not compensated outside G17").arg(code, d);
    }
    const std::optional<double> radius = RadiusOf(options_.tools, state.d);
    if (!radius) {
        return QStringLiteral("%1 %2: no radius in the tool table").arg(code, d);
    }
    // Any compensation code other than 41 is described as right.
    return QStringLiteral("%1: tool %2 of the contour, %3 radius %4")
        .arg(code, state.compensation == 41 ? QStringLiteral("left") : QStringLiteral("right"), d,
             QString::fromStdString(realToText(*radius, 4)));
}

}  // namespace tolvex
