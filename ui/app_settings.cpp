/*
 * Keeps window layout, recent files, last folder, rapid rate and the text display switches in a
 * QSettings store, opening a fresh store object for every read and write. Getters fall back to a
 * default when a key is missing or unusable, so a first run yields empty arrays, an empty list,
 * "", false or kDefaultRapidRate. AddRecentFile reads the stored list back before writing it, so
 * it always builds on what was last saved.
 */
#include "ui/app_settings.h"

#include <QSettings>

#include <cmath>

#include "analysis/program_statistics.h"

namespace tolvex {

namespace {

// Named explicitly, so that every binary (the program, its tests) agrees on the place.
QSettings Store() {
    // Each caller gets its own QSettings; values set through it are written out no later than when
    // it is destroyed.
    return QSettings(QStringLiteral("Tolvex"), QStringLiteral("Tolvex"));
}

// Keys carry a section prefix, so related values are grouped in the platform store.
const QString kGeometry = QStringLiteral("window/geometry");
const QString kSplitter = QStringLiteral("window/splitter");
const QString kRecent = QStringLiteral("files/recent");
const QString kLastFolder = QStringLiteral("files/lastFolder");
const QString kRapidRate = QStringLiteral("statistics/rapidRate");
const QString kLineNumbers = QStringLiteral("text/lineNumbers");
const QString kSyntaxColours = QStringLiteral("text/syntaxColours");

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

QStringList AppSettings::RecentFiles() {
    return Store().value(kRecent).toStringList();
}

void AppSettings::AddRecentFile(const QString& path) {
    // Example: stored [a, b, c] and adding b gives [b, a, c], since the old b is removed before
    // the new one goes first.
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    // With ten stored entries, a new path makes eleven and the oldest, last entry is dropped.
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
    // A missing key gives an invalid QVariant, so `ok` stays false and the default is used.
    const double rate = Store().value(kRapidRate).toDouble(&ok);
    // A stored 0, -5, infinity or text that is no number also gives kDefaultRapidRate.
    return ok && std::isfinite(rate) && rate > 0 ? rate : kDefaultRapidRate;
}

void AppSettings::SetRapidRate(double rate) {
    Store().setValue(kRapidRate, rate);
}

bool AppSettings::LineNumbers() {
    return Store().value(kLineNumbers, false).toBool();
}

void AppSettings::SetLineNumbers(bool shown) {
    Store().setValue(kLineNumbers, shown);
}

bool AppSettings::SyntaxColours() {
    return Store().value(kSyntaxColours, false).toBool();
}

void AppSettings::SetSyntaxColours(bool on) {
    Store().setValue(kSyntaxColours, on);
}

}  // namespace tolvex
