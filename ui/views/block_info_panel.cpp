/*
 * Writes the state of one interpreted block into top-bar controls that BlockInfoPanel only points
 * to. The kNcGeometry overloads read a BlockState through StateOf and format its fields; the
 * ProgramDocument overloads first check HasBlock and fall back to Clear or ClearCompensation.
 * Colours go through the palette in SetBackground and SetTextColor, which pick the roles that line
 * edits and labels paint with.
 */
#include "ui/views/block_info_panel.h"

#include <QLabel>
#include <QLineEdit>

#include <string>

#include "nc/nc_geometry.h"
#include "toolpath/path_pens.h"
#include "ui/document/program_document.h"
#include "ui/views/standard_colors.h"
#include "util/text.h"

namespace tolvex {

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// Motion codes 0 to 3 each have a colour of their own; any other code shows the button face
// colour.
QColor motionColor(int motion) {
    switch (motion) {
        case 0:
            return colorFromBgr(clFuchsia);
        case 1:
            return colorFromBgr(0xFFF8F8);
        case 2:
            return colorFromBgr(0xD5EFFF);
        case 3:
            return colorFromBgr(0xF0FFF0);
        default:
            return colorFromBgr(clBtnFace);
    }
}

// Three decimals at most, without the zeros at the end: the box is narrow.
std::string ShortNumber(double value) {
    // Example: 5.000 loses its zeros to "5." and then the dot to "5"; 2.500 becomes "2.5"; text
    // without a dot is kept as it is.
    std::string text = realToText(value, 3);
    if (text.find('.') != std::string::npos) {
        // Text that holds a dot always has a character that is not '0', so the erase never empties
        // it.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

}  // namespace

BlockInfoPanel::BlockInfoPanel(const Controls& controls) : controls_(controls) {}

void BlockInfoPanel::ShowBlockInfo(const kNcGeometry& geometry, int block) {
    const BlockState state = geometry.StateOf(block);
    // Two digits, as in the header's "D07", so motion 1 reads "G01".
    controls_.pnlGCode->setText(qText(withPrefix("G", intToText(state.motion, 2))));
    SetBackground(controls_.pnlGCode, motionColor(state.motion));
    controls_.pnlG90->setText(qText(withPrefix("G", intToText(state.distanceMode, 2))));
    SetBackground(controls_.pnlG90,
                  colorFromBgr(state.distanceMode == 90 ? clMoneyGreen : clInfoBk));

    controls_.leditX->setText(qText(withPrefix("X", realToText(state.x, 3))));
    controls_.leditY->setText(qText(withPrefix("Y", realToText(state.y, 3))));
    controls_.leditZ->setText(qText(withPrefix("Z", realToText(state.z, 3))));

    // Cleared first, so a block that is not an arc shows no centre or radius left over from an
    // earlier block.
    controls_.leditCX->clear();
    controls_.leditCY->clear();
    controls_.leditR->clear();
    // The plane is not checked: an arc in G18 or G19 shows the interpreter's values too.
    if (state.IsArc()) {
        // Four decimals here, one more than the end point.
        controls_.leditCX->setText(qText(realToText(state.centreX, 4)));
        controls_.leditCY->setText(qText(realToText(state.centreY, 4)));
        controls_.leditR->setText(qText(realToText(state.radius, 4)));
    }
}

void BlockInfoPanel::ShowCompensation(const kNcGeometry& geometry, int block,
                                      std::optional<double> radius) {
    const BlockState state = geometry.StateOf(block);
    // Cleared first, so only a compensated block with a known radius carries a tooltip.
    controls_.pnlG40->setToolTip(QString());
    if (state.IsCompensated()) {
        const std::string code = withPrefix("G", intToText(state.compensation, 2));
        const std::string d = std::string("D").append(intToText(state.d, 2));
        if (radius) {
            // Only 41 counts as left; any other compensation code reads as right.
            const bool left = state.compensation == 41;
            controls_.pnlG40->setText(
                qText(code + " " + d + (left ? " 左R" : " 右R") + ShortNumber(*radius)));
            controls_.pnlG40->setToolTip(qText("Tool " + std::string(left ? "left" : "right") +
                                               " of the contour (" + code + "), " + d +
                                               ": radius " + realToText(*radius, 4)));
        } else {
            controls_.pnlG40->setText(qText(code + " " + d + " "));
        }
        // The compensation pen's green.
        SetBackground(controls_.pnlG40,
                      colorFromBgr(StandardPathPens()[IndexOf(PenKind::Comp)].color));
        SetTextColor(controls_.pnlG40, colorFromBgr(clWhite));
    } else {
        controls_.pnlG40->setText(QStringLiteral("G40"));
        SetBackground(controls_.pnlG40, colorFromBgr(clBtnFace));
        SetTextColor(controls_.pnlG40, colorFromBgr(clWindowText));
    }
}

void BlockInfoPanel::ShowBlockInfo(const ProgramDocument& document) {
    const int block = document.CurrentBlock();
    // A line that a stopped load never interpreted has no block; the panels are emptied rather
    // than showing another block's state.
    if (!document.HasBlock(block)) {
        Clear();
        return;
    }
    ShowBlockInfo(document.Geometry(), block);
}

void BlockInfoPanel::ShowCompensation(const ProgramDocument& document, int block,
                                      std::optional<double> radius) {
    if (!document.HasBlock(block)) {
        ClearCompensation();
        return;
    }
    ShowCompensation(document.Geometry(), block, radius);
}

void BlockInfoPanel::Clear() {
    // The compensation panel is left alone here; ClearCompensation empties it.
    for (QLabel* label : {controls_.pnlGCode, controls_.pnlG90}) {
        label->clear();
        SetBackground(label, colorFromBgr(clBtnFace));
    }
    // Only the text is cleared; backgrounds set through SetArcEditsColor stay as they are.
    for (QLineEdit* edit : {controls_.leditX, controls_.leditY, controls_.leditZ, controls_.leditCX,
                            controls_.leditCY, controls_.leditR}) {
        edit->clear();
    }
}

void BlockInfoPanel::ClearCompensation() {
    controls_.pnlG40->clear();
    controls_.pnlG40->setToolTip(QString());
    SetBackground(controls_.pnlG40, colorFromBgr(clBtnFace));
    SetTextColor(controls_.pnlG40, colorFromBgr(clWindowText));
}

void BlockInfoPanel::SetArcEditsColor(const QColor& colour) {
    SetBackground(controls_.leditCX, colour);
    SetBackground(controls_.leditCY, colour);
    SetBackground(controls_.leditR, colour);
}

void BlockInfoPanel::SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    // A line edit paints its background with Base; a label paints with Window and only when
    // autoFillBackground is on, so without it the colour would not show.
    if (qobject_cast<QLineEdit*>(widget) != nullptr) {
        palette.setColor(QPalette::Base, colour);
    } else {
        palette.setColor(QPalette::Window, colour);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void BlockInfoPanel::SetTextColor(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    // Both roles are set because labels draw text with WindowText and line edits with Text.
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

}  // namespace tolvex
