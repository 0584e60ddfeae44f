/*
 * Holds the recent list in memory. The constructor reads it once from the settings file, and Write
 * rewrites the whole RECENT section after each change made by Add or Remove. Entries are named
 * Measurement1 onwards, and each holds "serial/number".
 */
#include "data/RecentMeasurements.h"

#include <QSettings>
#include <algorithm>

namespace talvero {

namespace {

const QString Section = QStringLiteral("RECENT");

QString EntryName(std::size_t index) {
    // Entry names are 1-based: index 0 gives "RECENT/Measurement1".
    return Section + QStringLiteral("/Measurement%1").arg(index + 1);
}

// "serial/number", both whole numbers in range.
std::optional<MeasurementKey> ReadKey(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 2) return std::nullopt;
    bool serialOk = false, numberOk = false;
    const uint serial = parts[0].trimmed().toUInt(&serialOk);
    const uint number = parts[1].trimmed().toUInt(&numberOk);
    // toUInt refuses signs and other characters; the range check comes before narrowing to 16
    // bits.
    if (!serialOk || !numberOk || serial > 65535 || number > MaxMeasNo) return std::nullopt;
    return MeasurementKey{static_cast<std::uint16_t>(serial), static_cast<std::uint16_t>(number)};
}

} // namespace

RecentMeasurements::RecentMeasurements(QString settingsFile)
    : settingsFile_(std::move(settingsFile)) {
    if (settingsFile_.isEmpty()) return;
    const QSettings ini(settingsFile_, QSettings::IniFormat);
    // Only the first MaxEntries names are read. A missing entry reads as empty text and is
    // dropped, and a duplicate keeps its first, newer, place.
    for (std::size_t i = 0; i < MaxEntries; ++i) {
        const std::optional<MeasurementKey> key = ReadKey(ini.value(EntryName(i)).toString());
        if (key && std::find(keys_.begin(), keys_.end(), *key) == keys_.end())
            keys_.push_back(*key);
    }
}

void RecentMeasurements::Add(MeasurementKey key) {
    // Erasing first moves a listed key to the top instead of listing it twice.
    std::erase(keys_, key);
    keys_.insert(keys_.begin(), key);
    if (keys_.size() > MaxEntries) keys_.resize(MaxEntries);
    Write();
}

void RecentMeasurements::Remove(MeasurementKey key) {
    if (std::erase(keys_, key) > 0) Write();
}

void RecentMeasurements::Write() const {
    if (settingsFile_.isEmpty()) return;
    QSettings ini(settingsFile_, QSettings::IniFormat);
    // The old section is removed so that entries beyond a shortened list do not linger in the
    // file.
    ini.remove(Section);
    for (std::size_t i = 0; i < keys_.size(); ++i)
        ini.setValue(EntryName(i),
                     QStringLiteral("%1/%2").arg(keys_[i].SerialNo).arg(keys_[i].MeasNo));
    ini.sync();
}

QString RecentMeasurementText(MeasurementKey key) {
    return QStringLiteral("Recorder %1, measurement %2").arg(key.SerialNo).arg(key.MeasNo);
}

} // namespace talvero
