#include "database/DataNames.h"

#include <gtest/gtest.h>

namespace talvero {
namespace {

TEST(DataNames, FileNameIsHexOfRecorderAndNumber) {
    struct Case {
        std::uint16_t serial, measNo;
        const char* extension;
        const char* expected;
    };
    const Case cases[] = {
        {1, 1, ".VDT", "00010001.VDT"},         {300, 26, ".THS", "012C001A.THS"},
        {4711, 1, ".VDT", "12670001.VDT"},      {0, 0, ".VDT", "00000000.VDT"},
        {65535, 65535, ".THS", "FFFFFFFF.THS"}, {10, 171, ".VDT", "000A00AB.VDT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFileName(c.serial, c.measNo, QLatin1String(c.extension)),
                  QLatin1String(c.expected))
            << c.serial << "/" << c.measNo;
    }
    EXPECT_EQ(MeasurementFileName(4711, 1), QStringLiteral("12670001.VDT"));
    EXPECT_EQ(TimeHistoryFileName(300, 26), QStringLiteral("012C001A.THS"));
}

TEST(DataNames, EvalNoAndItsParts) {
    struct Case {
        std::uint16_t serial, measNo;
        std::int64_t evalNo;
    };
    const Case cases[] = {
        {1, 1, 65536},
        {4711, 1, 70246},
        {123, 2, 131193},
        // Beyond the 32-bit signed range: must neither wrap nor go negative.
        {1000, 40000, 2621401000},
        {65534, 65535, 4294901759},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvalNoOf(c.serial, c.measNo), c.evalNo);
        const EvalKeyParts parts = SplitEvalNo(c.evalNo);
        EXPECT_EQ(parts.SerialNo, c.serial) << c.evalNo;
        EXPECT_EQ(parts.MeasNo, c.measNo) << c.evalNo;
    }
}

TEST(DataNames, OnlyPlainNamesInsideTheDataFolderAreUsed) {
    const char* refused[] = {"..\\x", "/etc/passwd", "sub/x.vdt", "..",          ".",          "",
                             "   ",   "C:x.vdt",     "a\\b",      "../../x.vdt", "\\\\host\\x"};
    for (const char* name : refused) {
        EXPECT_FALSE(IsPlainFileName(QString::fromUtf8(name))) << name;
        EXPECT_THROW(DataFilePath(QStringLiteral("/data"), QString::fromUtf8(name)), DatabaseError)
            << name;
    }
    const char* accepted[] = {"sample.vdt", "00010001.VDT", "012C001A.THS", "x..y.vdt"};
    for (const char* name : accepted) {
        EXPECT_EQ(DataFilePath(QStringLiteral("/data"), QString::fromUtf8(name)),
                  QStringLiteral("/data/") + QString::fromUtf8(name));
    }
}

TEST(DataNames, RefusalNamesTheStoredName) {
    try {
        DataFilePath(QStringLiteral("/data"), QStringLiteral("/etc/passwd"));
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("/etc/passwd")));
    }
}

} // namespace
} // namespace talvero
