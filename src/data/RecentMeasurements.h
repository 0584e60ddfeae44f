#pragma once

// The measurements opened last, newest first, as the "Recent measurements" menu lists
// them. Kept in the program's settings file (section RECENT), written at every change so
// that the list outlives a crash.

#include "data/MeasurementKey.h"

#include <QString>
#include <vector>

namespace talvero {

class RecentMeasurements {
public:
    static constexpr std::size_t MaxEntries = 8;

    // The list kept in the settings file; empty when there is none or no file (path
    // empty). Entries that do not read as a key are dropped.
    explicit RecentMeasurements(QString settingsFile);

    const std::vector<MeasurementKey>& Keys() const { return keys_; }
    // Puts key at the top (moving it there when it is listed); the oldest beyond
    // MaxEntries falls off.
    void Add(MeasurementKey key);
    void Remove(MeasurementKey key);

private:
    void Write() const;

    QString settingsFile_;
    std::vector<MeasurementKey> keys_;
};

// "Recorder 123, measurement 5".
QString RecentMeasurementText(MeasurementKey key);

} // namespace talvero
