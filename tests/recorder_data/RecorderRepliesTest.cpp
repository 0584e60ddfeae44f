/*
 * Tests conversions between settings and recorder replies: filter values to codes and back,
 * class-limit replies in both directions, and big-endian 32-bit numbers in a data block. A failing
 * decode returns ReplyIncorrectData and leaves the target value unchanged, which the value 7 and
 * the saved copy of the limits are there to show.
 */
#include "data/RecorderReplies.h"

#include <gtest/gtest.h>

using namespace talvero;

TEST(RecorderReplies, FilterCodesBothWays) {
    struct Case {
        double value;
        int code;
    };
    const Case sent[] = {{1000, 97}, {2000, 99}, {0, 0}, {10, 1}, {-5, 0}};
    for (const auto& c : sent)
        EXPECT_EQ(FilterCode(c.value), c.code) << c.value;

    std::uint16_t value = 7;
    EXPECT_TRUE(DecodeFilterReply(QStringLiteral("97"), value).ok());
    EXPECT_EQ(value, 1000);
    // Only the leading number counts and text after it is ignored; code 10 reads back as 103, not
    // as 10.
    EXPECT_TRUE(DecodeFilterReply(QStringLiteral(" 10 extra"), value).ok());
    EXPECT_EQ(value, 103);
    for (const char* bad : {"", "x", "-1", "1e9"}) {
        value = 7;
        EXPECT_EQ(DecodeFilterReply(QString::fromLatin1(bad), value).Code, ReplyIncorrectData)
            << bad;
        EXPECT_EQ(value, 7) << bad;
    }
}

TEST(RecorderReplies, ClassLimitsReplyLeavesLimitsAloneOnError) {
    ClassLimits limits;
    limits[0] = 1;
    const ClassLimits before = limits;
    // The accepted reply below is a count, 4, followed by five codes; these break that shape, hold
    // a non-number or hold 70000, which is out of range.
    for (const char* bad : {"33 0 1", "2 0 1", "2 0 1 x", "", "2 0 1 70000"}) {
        EXPECT_EQ(
            DecodeClassLimitsReply(QString::fromLatin1(bad), ClassKind::Amplitude, limits).Code,
            ReplyIncorrectData)
            << bad;
        EXPECT_EQ(limits, before) << bad;
    }
    ASSERT_TRUE(
        DecodeClassLimitsReply(QStringLiteral("4 1 255 64 128 191"), ClassKind::Amplitude, limits)
            .ok());
    EXPECT_EQ(ClassLimitsReply(ClassKind::Amplitude, limits), QStringLiteral("4 1 255 64 128 191"));
    // The second code, 255, is the top limit, and with four classes the top is Upper(4); for
    // amplitude 255 reads back as 2000.
    EXPECT_EQ(limits.Upper(4), 2000);
}

TEST(RecorderReplies, BlockNumbersAreBigEndian) {
    RecorderBlock block = StartedBlock();
    // The most significant byte 0x01 goes to offset 8 and 0x04 to offset 11.
    SetBlockUInt32(block, 8, 0x01020304u);
    EXPECT_EQ(block[8], 1);
    EXPECT_EQ(block[11], 4);
    EXPECT_EQ(BlockUInt32(block, 8), 0x01020304u);
    EXPECT_EQ(BlockText(block, 0, 4), QStringLiteral("BODP"));
}
