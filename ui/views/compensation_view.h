#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <span>
#include <vector>

#include "machine/machine_options.h"
#include "machine/tool_centre_path.h"
#include "machine/tool_table.h"

class QAction;
class QMainWindow;
class QMenu;

namespace tolvex {

class kCanvas;
class kNcGeometry;
class PathProjection;

// Cutter compensation in the window: the tool table (ファイル → "Tools...", kept in the settings)
// and the tool centre's path drawn beside the programmed contour ("View" → "Tool Centre Path").
// The window calls it where it draws, steps, fills the panel and analyses; it tells the window
// when the table or the view changed.
class CompensationView : public QObject {
    Q_OBJECT

  public:
    // Adds "Tools..." to `fileMenu` before `before`, and "Tool Centre Path" to the "View" menu
    // of the window, made right after `fileMenu` when the window has none.
    CompensationView(QMainWindow* window, QMenu* fileMenu, QAction* before);

    const std::vector<ToolTableEntry>& Entries() const { return entries_; }
    // Takes a new table, keeps it in the settings and tells the window.
    void SetEntries(std::vector<ToolTableEntry> entries);
    // The table as the checks take it.
    std::span<const ToolOffset> Tools() const { return options_.tools; }

    // The program in view changed: its path is worked out again when next drawn.
    void Invalidate();
    // Whether Draw draws anything for the program: the view is on, and compensation moves the
    // tool centre off the contour somewhere. The geometry's load must have ended.
    bool Draws(const kNcGeometry& geometry);
    // Draws the tool centre's path of the blocks before `bound`, and the tool at the end of
    // block bound - 1 when it is compensated.
    void Draw(kCanvas& canvas, const kNcGeometry& geometry, int bound);
    // Draw as `projection` shows the path.
    void DrawInView(kCanvas& canvas, const kNcGeometry& geometry, int bound,
                    const PathProjection& projection);

    // The radius block `block` is compensated with: none outside G41/G42, outside G17, or for a
    // D the table lacks.
    std::optional<double> RadiusAt(const kNcGeometry& geometry, int block) const;
    // What a tooltip says of the block's compensation: side and radius, or that the table has
    // no radius for its D; "" for a block without compensation or without a table.
    QString Note(const kNcGeometry& geometry, int block) const;

    QAction* ToolsAction() const { return tools_; }
    QAction* ShowAction() const { return show_; }
    // The "Tools..." entry: the table in its dialog.
    void EditTools();

  signals:
    void changed();

  private:
    void Prepare(const kNcGeometry& geometry);

    QMainWindow* window_;
    QAction* tools_ = nullptr;
    QAction* show_ = nullptr;
    std::vector<ToolTableEntry> entries_;
    MachineOptions options_;
    ToolCentrePath path_;
    const kNcGeometry* builtFor_ = nullptr;
};

}  // namespace tolvex
