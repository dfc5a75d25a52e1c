#include "ui/window/app_settings.h"

#include <QMainWindow>
#include <QSettings>
#include <QSplitter>

#include <cmath>

#include "analysis/program_statistics.h"

namespace tolvex {

namespace {

// Named explicitly, so that every binary (the program, its tests) agrees on the place.
QSettings Store() {
    return QSettings(QStringLiteral("Tolvex"), QStringLiteral("Tolvex"));
}

const QString kGeometry = QStringLiteral("window/geometry");
const QString kSplitter = QStringLiteral("window/splitter");
const QString kRecent = QStringLiteral("files/recent");
const QString kLastFolder = QStringLiteral("files/lastFolder");
const QString kRapidRate = QStringLiteral("statistics/rapidRate");
const QString kToolTable = QStringLiteral("compensation/toolTable");
const QString kShowToolCentre = QStringLiteral("compensation/showToolCentre");

}  // namespace

QByteArray AppSettings::WindowGeometry() {
    return Store().value(kGeometry).toByteArray();
}

QByteArray AppSettings::SplitterState() {
    return Store().value(kSplitter).toByteArray();
}

void AppSettings::SaveWindow(const QByteArray& geometry, const QByteArray& splitter) {
    QSettings store = Store();
    store.setValue(kGeometry, geometry);
    store.setValue(kSplitter, splitter);
}

void AppSettings::RestoreWindow(QMainWindow& window, QSplitter& splitter) {
    const QByteArray geometry = WindowGeometry();
    if (!geometry.isEmpty()) {
        window.restoreGeometry(geometry);
    }
    const QByteArray state = SplitterState();
    if (!state.isEmpty()) {
        splitter.restoreState(state);
    }
}

void AppSettings::SaveWindow(const QMainWindow& window, const QSplitter& splitter) {
    SaveWindow(window.saveGeometry(), splitter.saveState());
}

QStringList AppSettings::RecentFiles() {
    return Store().value(kRecent).toStringList();
}

void AppSettings::AddRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFileCount) {
        files.removeLast();
    }
    Store().setValue(kRecent, files);
}

QString AppSettings::LastFolder() {
    return Store().value(kLastFolder).toString();
}

void AppSettings::SetLastFolder(const QString& folder) {
    Store().setValue(kLastFolder, folder);
}

double AppSettings::RapidRate() {
    bool ok = false;
    const double rate = Store().value(kRapidRate).toDouble(&ok);
    return ok && std::isfinite(rate) && rate > 0 ? rate : kDefaultRapidRate;
}

void AppSettings::SetRapidRate(double rate) {
    Store().setValue(kRapidRate, rate);
}

QString AppSettings::ToolTable() {
    return Store().value(kToolTable).toString();
}

void AppSettings::SetToolTable(const QString& text) {
    Store().setValue(kToolTable, text);
}

bool AppSettings::ShowToolCentre() {
    return Store().value(kShowToolCentre, true).toBool();
}

void AppSettings::SetShowToolCentre(bool show) {
    Store().setValue(kShowToolCentre, show);
}

}  // namespace tolvex
