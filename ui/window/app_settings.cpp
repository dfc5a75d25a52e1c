/*
 * Reads and writes each kept setting through a fresh QSettings under fixed organisation and
 * application names, with one slash-grouped key per setting. A missing key gives a fixed fallback:
 * empty for geometry, files and text, true for tool centre and rapids, and false for line numbers
 * and syntax colours. RestoreWindow applies only saved state, and RapidRate rejects stored values
 * that are no rate.
 */
#include "ui/window/app_settings.h"

#include <QMainWindow>
#include <QSettings>
#include <QSplitter>

#include <cmath>

#include "analysis/program_statistics.h"

namespace tolvex {

namespace {

// Named explicitly, so that every binary (the program, its tests) agrees on the place.
QSettings store() {
    // A temporary used only for setValue still keeps the change, since QSettings writes unsaved
    // changes when it is destroyed.
    return QSettings(QStringLiteral("Tolvex"), QStringLiteral("Tolvex"));
}

const QString kGeometry = QStringLiteral("window/geometry");
const QString kSplitter = QStringLiteral("window/splitter");
const QString kResultsGeometry = QStringLiteral("results/geometry");
const QString kRecent = QStringLiteral("files/recent");
const QString kLastFolder = QStringLiteral("files/lastFolder");
const QString kRapidRate = QStringLiteral("statistics/rapidRate");
const QString kLineNumbers = QStringLiteral("text/lineNumbers");
const QString kSyntaxColours = QStringLiteral("text/syntaxColours");
const QString kToolTable = QStringLiteral("compensation/toolTable");
const QString kShowToolCentre = QStringLiteral("compensation/showToolCentre");
const QString kView = QStringLiteral("picture/view");
const QString kShowRapids = QStringLiteral("picture/showRapids");

}  // namespace

QByteArray AppSettings::WindowGeometry() {
    return store().value(kGeometry).toByteArray();
}

QByteArray AppSettings::SplitterState() {
    return store().value(kSplitter).toByteArray();
}

void AppSettings::SaveWindow(const QByteArray& geometry, const QByteArray& splitter) {
    QSettings settings = store();
    // Geometry and splitter go through one QSettings object; the QMainWindow overload below feeds
    // this one.
    settings.setValue(kGeometry, geometry);
    settings.setValue(kSplitter, splitter);
}

QByteArray AppSettings::ResultsGeometry() {
    return store().value(kResultsGeometry).toByteArray();
}

void AppSettings::SetResultsGeometry(const QByteArray& geometry) {
    store().setValue(kResultsGeometry, geometry);
}

void AppSettings::RestoreWindow(QMainWindow& window, QSplitter& splitter) {
    const QByteArray geometry = WindowGeometry();
    // An empty array means nothing was saved yet, so restoring is skipped and the window and
    // splitter keep their built-in layout.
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
    return store().value(kRecent).toStringList();
}

void AppSettings::SetRecentFiles(const QStringList& files) {
    store().setValue(kRecent, files);
}

QString AppSettings::LastFolder() {
    return store().value(kLastFolder).toString();
}

void AppSettings::SetLastFolder(const QString& folder) {
    store().setValue(kLastFolder, folder);
}

double AppSettings::RapidRate() {
    bool ok = false;
    const double rate = store().value(kRapidRate).toDouble(&ok);
    return ok && std::isfinite(rate) && rate > 0 ? rate : kDefaultRapidRate;
}

void AppSettings::SetRapidRate(double rate) {
    // Stored as given, without checks; RapidRate filters what comes back.
    store().setValue(kRapidRate, rate);
}

QString AppSettings::ToolTable() {
    return store().value(kToolTable).toString();
}

void AppSettings::SetToolTable(const QString& text) {
    store().setValue(kToolTable, text);
}

bool AppSettings::ShowToolCentre() {
    // The second argument of value is used when the key is absent, so the tool centre shows on a
    // first run.
    return store().value(kShowToolCentre, true).toBool();
}

void AppSettings::SetShowToolCentre(bool show) {
    store().setValue(kShowToolCentre, show);
}

QString AppSettings::View() {
    return store().value(kView).toString();
}

void AppSettings::SetView(const QString& name) {
    store().setValue(kView, name);
}

bool AppSettings::ShowRapids() {
    return store().value(kShowRapids, true).toBool();
}

void AppSettings::SetShowRapids(bool show) {
    store().setValue(kShowRapids, show);
}

bool AppSettings::LineNumbers() {
    return store().value(kLineNumbers, false).toBool();
}

void AppSettings::SetLineNumbers(bool shown) {
    store().setValue(kLineNumbers, shown);
}

bool AppSettings::SyntaxColours() {
    return store().value(kSyntaxColours, false).toBool();
}

void AppSettings::SetSyntaxColours(bool on) {
    store().setValue(kSyntaxColours, on);
}

}  // namespace tolvex
