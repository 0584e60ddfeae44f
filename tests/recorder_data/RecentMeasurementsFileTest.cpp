/*
 * Tests the list of recently opened measurements kept in an INI settings file under the RECENT
 * group. Add puts a key on top, drops its earlier copy and keeps eight keys. A second object built
 * on the same path sees the same list after Add or Remove. Unreadable, out-of-range or repeated
 * entries are dropped on reading, and other groups of the file are left alone.
 */
#include "data/RecentMeasurements.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvero;

namespace {

using Keys = std::vector<MeasurementKey>;

TEST(RecentMeasurements, AddPutsTheKeyOnTopOnceAndKeepsEight) {
    const struct {
        const char* name;
        Keys added;
        Keys listed;
    } cases[] = {
        {"newest first", {{1, 1}, {1, 2}, {2, 1}}, {{2, 1}, {1, 2}, {1, 1}}},
        {"a key opened again moves up", {{1, 1}, {1, 2}, {2, 1}, {1, 2}}, {{1, 2}, {2, 1}, {1, 1}}},
        {"the oldest beyond eight falls off",
         {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}},
         {{1, 9}, {1, 8}, {1, 7}, {1, 6}, {1, 5}, {1, 4}, {1, 3}, {1, 2}}},
        {"the top opened again changes nothing", {{1, 1}, {2, 2}, {2, 2}}, {{2, 2}, {1, 1}}},
        {"the largest numbers", {{7, 65535}, {65535, 65535}}, {{65535, 65535}, {7, 65535}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, so no list carries over from one case into the next.
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("talvero.ini"));
        RecentMeasurements recent(ini);
        for (const MeasurementKey key : c.added)
            recent.Add(key);
        EXPECT_EQ(recent.Keys(), c.listed);
        // What the next start reads.
        EXPECT_EQ(RecentMeasurements(ini).Keys(), c.listed);
    }
}

TEST(RecentMeasurements, RemovedKeysAndUnreadableEntriesAreGone) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("talvero.ini"));
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("MAIN/Width"), 800);
        // Of these entries only 123/5 and 7/2 survive: x/5 is no number, 70000 and 65536 exceed 16
        // bits, and the second 123/5 repeats the first.
        settings.setValue(QStringLiteral("RECENT/Measurement1"), QStringLiteral("123/5"));
        settings.setValue(QStringLiteral("RECENT/Measurement2"), QStringLiteral("x/5"));
        settings.setValue(QStringLiteral("RECENT/Measurement3"), QStringLiteral("70000/1"));
        settings.setValue(QStringLiteral("RECENT/Measurement4"), QStringLiteral("123/5"));
        settings.setValue(QStringLiteral("RECENT/Measurement5"), QStringLiteral("7/2"));
        settings.setValue(QStringLiteral("RECENT/Measurement6"), QStringLiteral("7/65536"));
    }
    RecentMeasurements recent(ini);
    EXPECT_EQ(recent.Keys(), (Keys{{123, 5}, {7, 2}}));
    // Remove takes the key out of the stored list as well, since a fresh object on the same file
    // no longer lists it.
    recent.Remove({123, 5});
    recent.Remove({9, 9}); // not listed: nothing happens
    EXPECT_EQ(RecentMeasurements(ini).Keys(), (Keys{{7, 2}}));
    // The rest of the settings file stays.
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("MAIN/Width")).toInt(),
              800);
    EXPECT_EQ(RecentMeasurementText({123, 5}), QStringLiteral("Recorder 123, measurement 5"));
}

TEST(RecentMeasurements, WithoutASettingsFileTheListLivesForTheRun) {
    // An empty path means no settings file; the list still works in memory for this object.
    RecentMeasurements recent{QString()};
    recent.Add({1, 1});
    EXPECT_EQ(recent.Keys(), (Keys{{1, 1}}));
}

} // namespace
