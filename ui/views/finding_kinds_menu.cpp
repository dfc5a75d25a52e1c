/*
 * Builds a menu with one checkable action for each finding kind, labelled with its name and
 * severity. Each action is kept in actions_ at its kind's index in kAllFindingKinds. A kind starts
 * checked unless the settings list it as hidden. Each toggle rebuilds the whole hidden list from
 * the actions, stores it and emits shownKindsChanged.
 */
#include "ui/views/finding_kinds_menu.h"

#include <QAction>

#include <algorithm>
#include <vector>

#include "ui/window/finding_settings.h"

namespace tolvex {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FindingKindsMenu::FindingKindsMenu(QWidget* parent) : QMenu(QStringLiteral("Kinds"), parent) {
    setObjectName(QStringLiteral("findingKindsMenu"));
    const std::vector<FindingKind> hidden = FindingSettings::HiddenKinds();
    for (std::size_t i = 0; i < kAllFindingKinds.size(); ++i) {
        const FindingKind kind = kAllFindingKinds[i];
        QAction* action = addAction(QStringLiteral("%1 (%2)").arg(
            Text(KindName(kind)), Text(SeverityName(SeverityOf(kind)))));
        action->setObjectName(QStringLiteral("showKind-") + Text(KindName(kind)));
        action->setCheckable(true);
        action->setChecked(std::find(hidden.begin(), hidden.end(), kind) == hidden.end());
        connect(action, &QAction::toggled, this, &FindingKindsMenu::Toggled);
        actions_[i] = action;
    }
}

bool FindingKindsMenu::IsShown(FindingKind kind) const {
    const QAction* action = ActionOf(kind);
    // A kind missing from kAllFindingKinds has no action and counts as shown.
    return action == nullptr || action->isChecked();
}

QAction* FindingKindsMenu::ActionOf(FindingKind kind) const {
    const auto at = std::find(kAllFindingKinds.begin(), kAllFindingKinds.end(), kind);
    // The action is found by the kind's position in kAllFindingKinds, the same index the
    // constructor stored it at.
    return at == kAllFindingKinds.end()
               ? nullptr
               : actions_[static_cast<std::size_t>(at - kAllFindingKinds.begin())];
}

void FindingKindsMenu::Toggled() {
    // The list is rebuilt from every action rather than only the toggled one, so the stored list
    // matches the ticks.
    std::vector<FindingKind> hidden;
    for (const FindingKind kind : kAllFindingKinds) {
        if (!IsShown(kind)) {
            hidden.push_back(kind);
        }
    }
    FindingSettings::SetHiddenKinds(hidden);
    emit shownKindsChanged();
}

}  // namespace tolvex
