#include "ui/app_settings.h"

#include <QSettings>

#include <cmath>

#include "analysis/program_statistics.h"

namespace tolvex {

namespace {

// Named explicitly, so that every binary (the program, its tests) agrees on the place.
QSettings store() {
    return QSettings(QStringLiteral("Tolvex"), QStringLiteral("Tolvex"));
}

const QString kGeometry = QStringLiteral("window/geometry");
const QString kSplitter = QStringLiteral("window/splitter");
const QString kResultsGeometry = QStringLiteral("results/geometry");
const QString kRecent = QStringLiteral("files/recent");
const QString kLastFolder = QStringLiteral("files/lastFolder");
const QString kRapidRate = QStringLiteral("statistics/rapidRate");

}  // namespace

QByteArray AppSettings::WindowGeometry() {
    return store().value(kGeometry).toByteArray();
}

QByteArray AppSettings::SplitterState() {
    return store().value(kSplitter).toByteArray();
}

void AppSettings::SaveWindow(const QByteArray& geometry, const QByteArray& splitter) {
    QSettings settings = store();
    settings.setValue(kGeometry, geometry);
    settings.setValue(kSplitter, splitter);
}

QByteArray AppSettings::ResultsGeometry() {
    return store().value(kResultsGeometry).toByteArray();
}

void AppSettings::SetResultsGeometry(const QByteArray& geometry) {
    store().setValue(kResultsGeometry, geometry);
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
    store().setValue(kRapidRate, rate);
}

}  // namespace tolvex
