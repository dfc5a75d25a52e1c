#include "ui/app_settings.h"

#include <QSettings>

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
const QString kResultsGeometry = QStringLiteral("results/geometry");
const QString kRecent = QStringLiteral("files/recent");
const QString kLastFolder = QStringLiteral("files/lastFolder");
const QString kRapidRate = QStringLiteral("statistics/rapidRate");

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

QByteArray AppSettings::ResultsGeometry() {
    return Store().value(kResultsGeometry).toByteArray();
}

void AppSettings::SetResultsGeometry(const QByteArray& geometry) {
    Store().setValue(kResultsGeometry, geometry);
}

QStringList AppSettings::RecentFiles() {
    return Store().value(kRecent).toStringList();
}

void AppSettings::SetRecentFiles(const QStringList& files) {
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

}  // namespace tolvex
