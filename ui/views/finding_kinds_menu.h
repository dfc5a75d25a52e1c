#pragma once

#include <QMenu>

#include <array>

#include "analysis/finding.h"

class QAction;

namespace tolvex {

// A menu of every kind of finding with its severity, each ticked while its findings are shown.
// The choice is kept in the settings (FindingSettings::HiddenKinds) from one run to the next.
class FindingKindsMenu : public QMenu {
    Q_OBJECT

  public:
    explicit FindingKindsMenu(QWidget* parent);

    bool IsShown(FindingKind kind) const;
    // The action that shows or hides `kind`.
    QAction* ActionOf(FindingKind kind) const;

  signals:
    void shownKindsChanged();

  private:
    void Toggled();

    std::array<QAction*, kAllFindingKinds.size()> actions_{};
};

}  // namespace tolvex
