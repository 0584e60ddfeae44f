/*
 * Tests the free functions that decode recorder text replies and fixed-size blocks and encode them
 * back: filter codes, class-limit lists, big-endian block numbers, store numbers and time-history
 * entries. A decoder that fails either returns IncorrectData or throws ConvertError, and each test
 * checks that its output is left as it was. Where an encoder exists, successful cases are encoded
 * again and compared with the input.
 */
#include "link/RecorderReplies.h"
#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "data/SummerTime.h"

#include <gtest/gtest.h>

using namespace talvero;

TEST(RecorderReplies, FilterCodesBothWays) {
    struct Case {
        double value;
        int code;
    };
    // Encoding maps 1000 to 97 and 2000 to 99; zero and negative values give 0.
    const Case sent[] = {{1000, 97}, {2000, 99}, {0, 0}, {10, 1}, {-5, 0}};
    for (const auto& c : sent)
        EXPECT_EQ(FilterCode(c.value), c.code) << c.value;

    std::uint16_t value = 7;
    EXPECT_TRUE(DecodeFilterReply(QStringLiteral("97"), value).ok());
    EXPECT_EQ(value, 1000);
    // Leading blanks are skipped and text after the first word is ignored; code 10 decodes to 103.
    EXPECT_TRUE(DecodeFilterReply(QStringLiteral(" 10 extra"), value).ok());
    EXPECT_EQ(value, 103);
    // Empty, non-numeric, negative and too-large replies fail with IncorrectData and leave value
    // at 7.
    for (const char* bad : {"", "x", "-1", "1e9"}) {
        value = 7;
        EXPECT_EQ(DecodeFilterReply(QString::fromLatin1(bad), value).Code,
                  link_result::IncorrectData)
            << bad;
        EXPECT_EQ(value, 7) << bad;
    }
}

TEST(RecorderReplies, ClassLimitsReplyLeavesLimitsAloneOnError) {
    ClassLimits limits;
    limits[0] = 1;
    const ClassLimits before = limits;
    // Refused: a count of 33, fewer bounds than the count plus one, a non-number, an empty reply,
    // and 70000 out of range.
    for (const char* bad : {"33 0 1", "2 0 1", "2 0 1 x", "", "2 0 1 70000"}) {
        EXPECT_EQ(
            DecodeClassLimitsReply(QString::fromLatin1(bad), ClassKind::Amplitude, limits).Code,
            link_result::IncorrectData)
            << bad;
        EXPECT_EQ(limits, before) << bad;
    }
    ASSERT_TRUE(
        DecodeClassLimitsReply(QStringLiteral("4 1 255 64 128 191"), ClassKind::Amplitude, limits)
            .ok());
    // A valid reply encodes back to the same text.
    EXPECT_EQ(ClassLimitsReply(ClassKind::Amplitude, limits), QStringLiteral("4 1 255 64 128 191"));
    EXPECT_EQ(limits.Upper(4), 2000);
}

TEST(RecorderReplies, BlockNumbersAreBigEndian) {
    RecorderBlock block = StartedBlock();
    // The most significant byte comes first: 0x01020304 at offset 8 puts 1 in byte 8 and 4 in byte
    // 11.
    SetBlockUInt32(block, 8, 0x01020304u);
    EXPECT_EQ(block[8], 1);
    EXPECT_EQ(block[11], 4);
    EXPECT_EQ(BlockUInt32(block, 8), 0x01020304u);
    EXPECT_EQ(BlockText(block, 0, 4), QStringLiteral("BODP"));
}

namespace {

// Writes the characters of text into a started block from offset onward, without a terminator.
RecorderBlock TextBlock(int offset, const char* text) {
    RecorderBlock block = StartedBlock();
    for (int i = 0; text[i]; ++i)
        block[std::size_t(offset + i)] = std::uint8_t(text[i]);
    return block;
}

} // namespace

TEST(RecorderReplies, StoreNumbers) {
    struct Case {
        const char* text;  // bytes 8..14
        int first, second; // -1: refused
    };
    // Two three-digit numbers separated by a blank; 223 is accepted, while 224, a letter or a
    // blank in place of a digit throws.
    const Case cases[] = {
        {"017 000", 17, 0},  {"005 006", 5, 6},   {"223 000", 223, 0},
        {"224 000", -1, -1}, {"0a5 000", -1, -1}, {"017    ", -1, -1},
    };
    for (const auto& c : cases) {
        std::uint8_t first = 99, second = 99;
        if (c.first < 0) {
            EXPECT_THROW(DecodeStoreNumbersBlock(TextBlock(8, c.text), first, second), ConvertError)
                << c.text;
            EXPECT_EQ(first, 99) << c.text;
            continue;
        }
        DecodeStoreNumbersBlock(TextBlock(8, c.text), first, second);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(second, c.second) << c.text;
        EXPECT_EQ(StoreNumbersBlock(c.first, c.second), TextBlock(8, c.text)) << c.text;
    }
}

TEST(RecorderReplies, TimeHistoryEntryDigitFields) {
    SummerTimeTable summerTime;
    // Summer time in 2003 runs from 30 March 02:00 to 26 October 03:00, read from its text form.
    summerTime.read(QStringLiteral("SZ.TXT"), "2003:30.03/02:00-26.10/03:00\r\n");
    struct Case {
        const char* text;   // bytes 8..25: DDMMYYYYHHMMSS, a blank, 3 digits
        QDateTime expected; // invalid: refused
        int peak;
    };
    // A July time of 10:00:05 is read as 11:00:05 UTC and a January one is unchanged; month 13,
    // minute 60, a non-digit and peaks outside 0 to 255 are refused.
    const Case cases[] = {
        {"15072003100005 099", QDateTime(QDate(2003, 7, 15), QTime(11, 0, 5), Qt::UTC), 99},
        {"15012003100005 255", QDateTime(QDate(2003, 1, 15), QTime(10, 0, 5), Qt::UTC), 255},
        {"15132003100005 099", {}, 0},
        {"15072003106005 099", {}, 0},
        {"1507200310000x 099", {}, 0},
        {"15072003100005 256", {}, 0},
        {"15072003100005 -12", {}, 0},
    };
    for (const auto& c : cases) {
        TimeHistoryEntry entry;
        entry.Slot = 7;
        if (!c.expected.isValid()) {
            EXPECT_THROW(DecodeTimeHistoryEntryBlock(TextBlock(8, c.text), entry, summerTime),
                         ConvertError)
                << c.text;
            EXPECT_EQ(entry.DateTime, 0) << c.text;
            continue;
        }
        DecodeTimeHistoryEntryBlock(TextBlock(8, c.text), entry, summerTime);
        EXPECT_EQ(ToQDateTime(entry.DateTime), c.expected) << c.text;
        EXPECT_EQ(entry.PeakValue, c.peak) << c.text;
        // Decoding leaves Slot as the caller set it.
        EXPECT_EQ(entry.Slot, 7) << c.text;
        // Encoding with the same table reproduces the original bytes, undoing the summer-time
        // shift.
        EXPECT_EQ(TimeHistoryEntryBlock(entry, summerTime), TextBlock(8, c.text)) << c.text;
    }
}
