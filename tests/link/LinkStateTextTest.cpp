/*
 * Checks the one-line text LinkStateText builds from a port number, device name, open flag and
 * last answer. The test compares it against a fixed "now" for each case. The device appears in
 * brackets only when it is given. The time of the answer is shown alone on the same day as "now",
 * and with its date otherwise.
 */
#include "data/DateTimeText.h"
#include "link/LinkState.h"

#include <gtest/gtest.h>

using namespace talvero;

namespace {

// All dates fall in December 2026, so only the day decides whether an answer counts as today or as
// an earlier day.
DateTime At(int day, int hour, int minute) {
    return ToDateTime(QDate(2026, 12, day), QTime(hour, minute));
}

TEST(LinkStateText, SaysPortDeviceAndTheLastAnswer) {
    const DateTime now = At(15, 11, 0);
    const struct {
        const char* name;
        QString device;
        bool open;
        LinkAnswer answer;
        QString text;
    } cases[] = {
        {"not open, no device", QString(), false, {}, "COM 1: not open"},
        {"not open", "/dev/ttyUSB0", false, {}, "COM 1 (/dev/ttyUSB0): not open"},
        {"nothing asked yet", "/dev/ttyUSB0", true, {}, "COM 1 (/dev/ttyUSB0)"},
        {"answered",
         "/dev/ttyUSB0",
         true,
         {true, true, At(15, 10, 42), 123},
         "COM 1 (/dev/ttyUSB0): recorder 123 answered 10:42"},
        {"answered before it said who it is",
         "/dev/ttyUSB0",
         true,
         {true, true, At(15, 10, 42), 0},
         "COM 1 (/dev/ttyUSB0): the recorder answered 10:42"},
        {"silent",
         "/dev/ttyUSB0",
         true,
         {true, false, At(15, 9, 5), 123},
         "COM 1 (/dev/ttyUSB0): no answer 09:05"},
        {"answered yesterday",
         "/dev/ttyUSB0",
         true,
         {true, true, At(14, 23, 59), 123},
         "COM 1 (/dev/ttyUSB0): recorder 123 answered 14.12.2026 23:59"},
    };
    // SCOPED_TRACE puts the case name on any failed check, so one failing case does not hide
    // behind the others in the same loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinkStateText(1, c.device, c.open, c.answer, now), c.text);
    }
}

} // namespace
