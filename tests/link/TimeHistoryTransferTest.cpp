/*
 * Reads the recorder's time-history store through the link fixture, whose simulator answers each
 * request and records it. The tests read the list of stored entries, which runs around a ring of
 * slots starting at the second store number, and the samples of one slot, which arrive in numbered
 * parts. They check both what was asked for and what came back, including a cancel through the
 * scripted user, a repeated bad checksum and a recorder that rejects the requests.
 */
#include "LinkFixture.h"

using namespace talvero;

namespace {

class TimeHistoryTransfer : public LinkTest {
protected:
    // Sets both store numbers in the simulator's state before restarting it; each value is cast to
    // one byte.
    void stores(int first, int second) {
        simulator.state().StoreFirst = std::uint8_t(first);
        simulator.state().StoreSecond = std::uint8_t(second);
        simulator.restart();
    }
    TimeHistoryData th;
};

} // namespace

TEST_F(TimeHistoryTransfer, ListFollowsTheRingFromTheSecondStoreNumber) {
    struct Case {
        int first, second;
        int entries;
        int firstSlot, lastSlot;
    } cases[] = {{17, 0, 17, 0, 16}, {5, 6, 223, 6, 4}, {9, 9, 224, 9, 8}};
    for (const auto& c : cases) {
        stores(c.first, c.second);
        th = {};
        ASSERT_EQ(link.ReadTimeHistoryList(th), link_result::Ok) << c.first << link.LastError();
        // EntryCount is one byte, so the expected count is taken modulo 256.
        ASSERT_EQ(th.EntryCount, std::uint8_t(c.entries % 256)) << c.first;
        const int count = c.entries;
        EXPECT_EQ(th.Entries[0].Slot, c.firstSlot) << c.first;
        EXPECT_EQ(th.Entries[std::size_t(count - 1)].Slot, c.lastSlot) << c.first;
        EXPECT_EQ(th.StoreFirst, c.first);
        EXPECT_EQ(th.StoreSecond, c.second);
        const auto& expected = simulator.state().Entries[std::size_t(c.firstSlot)];
        EXPECT_DOUBLE_EQ(th.Entries[0].DateTime, expected.DateTime) << c.first;
        EXPECT_EQ(th.Entries[0].PeakValue, expected.PeakValue) << c.first;
        EXPECT_LE(user.progress.last(), 100);
    }
}

TEST_F(TimeHistoryTransfer, EmptyStoreRequestsNothingMore) {
    stores(0, 0);
    EXPECT_EQ(link.ReadTimeHistoryList(th), link_result::Ok);
    EXPECT_EQ(th.EntryCount, 0);
    // With no entries, only the list request is sent.
    EXPECT_EQ(simulator.requests(), QStringList{QStringLiteral("xB")});
}

TEST_F(TimeHistoryTransfer, SummerTimeMovesTheListDates) {
    useSummerTime();
    stores(3, 0);
    ASSERT_EQ(link.ReadTimeHistoryList(th), link_result::Ok);
    // August: the recorder sent one hour less, the list shows local time again
    EXPECT_DOUBLE_EQ(th.Entries[1].DateTime, simulator.state().Entries[1].DateTime);
}

TEST_F(TimeHistoryTransfer, SamplesOfSlotThreeComeFromPartsFortyEightToSixtyThree) {
    ASSERT_EQ(link.ReadTimeHistory(th, 3), link_result::Ok) << link.LastError();
    QStringList expected;
    // Each slot spans 16 parts, so slot 3 starts at part 3 × 16 = 48.
    for (int k = 48; k < 64; ++k)
        expected << QStringLiteral("xH%1").arg(k);
    EXPECT_EQ(simulator.requests(), expected);
    EXPECT_EQ(th.Samples, simulator.state().Samples[3]);
    EXPECT_EQ(user.progress.last(), 100);
}

TEST_F(TimeHistoryTransfer, CancelAndFailures) {
    user.cancelAtPercent = 50;
    EXPECT_EQ(link.ReadTimeHistory(th, 0), link_result::Aborted);
    // Cancelling at 50 percent stops the read after 8 of the 16 part requests of slot 0.
    EXPECT_EQ(simulator.requests().size(), 8);

    user.cancelAtPercent = -1;
    user.cancelled = false;
    SimulatorFaults faults;
    faults.BadCrcBlock = 4;
    faults.FaultsRepeat = true;
    // With the bad checksum on block 4 repeated, the list read ends as an incorrect transfer.
    simulator.restart(faults);
    EXPECT_EQ(link.ReadTimeHistoryList(th), link_result::IncorrectTransfer);
}

TEST_F(TimeHistoryTransfer, OlderRecorderRejectsTheRequests) {
    RecorderShape shape;
    shape.SWVersion = 41;
    simulator.state() = DemoRecorder(shape);
    // The rejection is one byte, no block: once the line is quiet, the recorder has
    // answered, and the answer is a rejection, not silence.
    EXPECT_EQ(link.ReadTimeHistoryList(th), link_result::Rejected);
    EXPECT_TRUE(link.LastError().contains(QStringLiteral("rejected \"xB\""))) << link.LastError();
}
