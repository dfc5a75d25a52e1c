#pragma once

#include <QColor>

#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace tolvex {

class ProgramDocument;
class kNcGeometry;

// The information panel of the top bar: G-code, distance mode, cutter compensation, end point,
// and centre and radius of an arc. It writes the controls the main window owns.
class BlockInfoPanel {
  public:
    struct Controls {
        QLabel* pnlGCode;
        QLabel* pnlG90;
        QLabel* pnlG40;
        QLineEdit* leditX;
        QLineEdit* leditY;
        QLineEdit* leditZ;
        QLineEdit* leditCX;
        QLineEdit* leditCY;
        QLineEdit* leditR;
    };

    explicit BlockInfoPanel(const Controls& controls);

    // Everything but the compensation panel, for `block`.
    void ShowBlockInfo(const kNcGeometry& geometry, int block);
    // The compensation panel for `block`: "G41 D07 " in white on the compensation pen's green,
    // or "G40". With the radius the tool table gives D (`radius`), the side and the radius too,
    // "G41 D07 左R5" (左 left, 右 right, the radius to three decimals at most), and in words in
    // its tooltip.
    void ShowCompensation(const kNcGeometry& geometry, int block,
                          std::optional<double> radius = std::nullopt);
    // The same for the program in view, whose current block ShowBlockInfo shows; a line that a
    // stopped load never interpreted has no block, and its panels are empty.
    void ShowBlockInfo(const ProgramDocument& document);
    void ShowCompensation(const ProgramDocument& document, int block,
                          std::optional<double> radius = std::nullopt);
    // Every panel empty, for a line that has no interpreted block.
    void Clear();
    void ClearCompensation();
    // The background of the centre and radius edits: yellow reports a failed arc.
    void SetArcEditsColor(const QColor& colour);

    static void SetBackground(QWidget* widget, const QColor& colour);
    static void SetTextColor(QWidget* widget, const QColor& colour);

  private:
    Controls controls_;
};

}  // namespace tolvex
