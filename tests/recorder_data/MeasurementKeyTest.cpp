/*
 * Checks how a 16-bit recorder serial number and a 16-bit measurement number map to a data file
 * name and to one evaluation number, and back again. File names are eight upper-case hex digits,
 * serial first, then the extension. The evaluation number is measNo × 65535 + serial, held in 64
 * bits. FromEvalNo and FromFileName must invert both mappings, and anything outside the rule gives
 * the empty key or no key.
 */
#include "data/MeasurementKey.h"

#include <gtest/gtest.h>

namespace talvero {
namespace {

TEST(MeasurementKey, FileNameIsHexOfRecorderAndNumber) {
    struct Case {
        std::uint16_t serial, measNo;
        const char* extension;
        const char* expected;
    };
    // Serial 300 is 0x012C and measurement 26 is 0x001A, giving 012C001A; each number is padded to
    // four digits, so 0/0 gives eight zeros.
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

TEST(MeasurementKey, EvalNoAndItsParts) {
    struct Case {
        std::uint16_t serial, measNo;
        std::int64_t evalNo;
    };
    // Every row fits measNo × 65535 + serial, e.g. 2 × 65535 + 123 = 131193.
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
        const MeasurementKey parts = MeasurementKey::FromEvalNo(c.evalNo);
        EXPECT_EQ(parts.SerialNo, c.serial) << c.evalNo;
        EXPECT_EQ(parts.MeasNo, c.measNo) << c.evalNo;
    }
}

TEST(MeasurementKey, FileNameGivesTheKeyBack) {
    for (const MeasurementKey key : {MeasurementKey{123, 2}, MeasurementKey{1000, 40000},
                                     MeasurementKey{65535, 65535}, MeasurementKey{0, 0}}) {
        // The folder in front must not matter: only the last path part is parsed.
        const auto back = MeasurementKey::FromFileName(QStringLiteral("/some/folder/") +
                                                       key.MeasurementFileName());
        ASSERT_TRUE(back) << key.SerialNo << "/" << key.MeasNo;
        EXPECT_EQ(*back, key);
    }
    // Lower-case hex digits and a lower-case extension are accepted too.
    EXPECT_EQ(MeasurementKey::FromFileName(QStringLiteral("007b0002.vdt")),
              (MeasurementKey{123, 2}));
    // Rejected: a name that is not hex, seven or nine digits, a non-hex letter, a leading sign, a
    // leading space and the empty string.
    for (const char* other : {"sample.VDT", "007B002.VDT", "007B00023.VDT", "007G0002.VDT",
                              "+07B0002.VDT", " 07B0002.VDT", ""})
        EXPECT_FALSE(MeasurementKey::FromFileName(QString::fromUtf8(other))) << other;
}

TEST(MeasurementKey, KeysOutsideTheRuleGiveTheEmptyKey) {
    EXPECT_EQ(MeasurementKey::FromEvalNo(-1), MeasurementKey{});
    // 65535 × 65535 + 65535 = 4294901760, one above the last table value, must not decode to a
    // key.
    EXPECT_EQ(MeasurementKey::FromEvalNo(EvalNoOf(0, 65535) + 65535), MeasurementKey{});
}

} // namespace
} // namespace talvero
