/*
 * Reads and writes the machine setup and the hidden finding kinds in the application's QSettings
 * store, under keys beneath "machine/" and "findings/". Each call opens its own store object, so a
 * value one call writes is read by the next. Reading is strict: a value that is not a finite
 * number, or a box that is not six such numbers or that BoxError objects to, reads back as none
 * instead of failing. Finding kinds are stored as the names KindName gives them.
 */
#include "ui/window/finding_settings.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cmath>

namespace tolvex {

namespace {

// AppSettings' store.
QSettings Store() {
    return QSettings(QStringLiteral("Tolvex"), QStringLiteral("Tolvex"));
}

const QString kStockTop = QStringLiteral("machine/stockTop");
const QString kStock = QStringLiteral("machine/stock");
const QString kLimits = QStringLiteral("machine/limits");
const QString kHiddenKinds = QStringLiteral("findings/hiddenKinds");

std::optional<double> ReadNumber(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// The order is min x, y, z, then max x, y, z, as WriteBox stores it. A missing key gives an empty
// list of size 0, which also gives nullopt.
std::optional<Box3> ReadBox(const QVariant& value) {
    const QVariantList list = value.toList();
    if (list.size() != 6) {
        return std::nullopt;
    }
    double numbers[6] = {};
    for (int i = 0; i < 6; ++i) {
        const std::optional<double> number = ReadNumber(list[i]);
        if (!number) {
            return std::nullopt;
        }
        numbers[i] = *number;
    }
    const Box3 box{{numbers[0], numbers[1], numbers[2]}, {numbers[3], numbers[4], numbers[5]}};
    return BoxError(box).empty() ? std::optional<Box3>(box) : std::nullopt;
}

// An unset box removes the key instead of storing an empty value, so Machine reads it back as
// none.
void WriteBox(QSettings& store, const QString& key, const std::optional<Box3>& box) {
    if (!box) {
        store.remove(key);
        return;
    }
    store.setValue(
        key, QVariantList{box->min.x, box->min.y, box->min.z, box->max.x, box->max.y, box->max.z});
}

}  // namespace

MachineSetup FindingSettings::Machine() {
    const QSettings store = Store();
    MachineSetup setup;
    if (store.contains(kStockTop)) {
        setup.stockTop = ReadNumber(store.value(kStockTop));
    }
    setup.stock = ReadBox(store.value(kStock));
    setup.limits = ReadBox(store.value(kLimits));
    return setup;
}

void FindingSettings::SetMachine(const MachineSetup& setup) {
    QSettings store = Store();
    if (setup.stockTop) {
        store.setValue(kStockTop, *setup.stockTop);
    } else {
        store.remove(kStockTop);
    }
    WriteBox(store, kStock, setup.stock);
    WriteBox(store, kLimits, setup.limits);
}

std::vector<FindingKind> FindingSettings::HiddenKinds() {
    const QStringList names = Store().value(kHiddenKinds).toStringList();
    std::vector<FindingKind> kinds;
    // The loop walks kAllFindingKinds, not the stored names, so the result follows that order. A
    // stored list of [b, a, a] gives a and b once each, and a name matching no kind adds nothing.
    for (const FindingKind kind : kAllFindingKinds) {
        const std::string_view name = KindName(kind);
        if (names.contains(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

void FindingSettings::SetHiddenKinds(const std::vector<FindingKind>& kinds) {
    QStringList names;
    for (const FindingKind kind : kinds) {
        const std::string_view name = KindName(kind);
        names << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    // An empty vector stores an empty list, which reads back as no hidden kinds.
    Store().setValue(kHiddenKinds, names);
}

}  // namespace tolvex
