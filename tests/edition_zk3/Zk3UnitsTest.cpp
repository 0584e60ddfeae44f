/*
 * Checks the conversions between physical limits and the integer codes sent to the recorder.
 * Amplitudes and filters go in steps of 2.4 mm, with amplitude capped at code 1024 and filter at
 * 99. Frequencies become 250 divided by the hertz value, with 0.2 Hz as the lowest. Halves round
 * to even throughout. The reverse conversions give amplitudes exactly, frequencies to one decimal
 * and filters as whole millimetres, and the last test checks that a value read back converts to
 * the same code again.
 */
#include "edition_zk3/Zk3Units.h"

#include <gtest/gtest.h>

using namespace talvero::zk3;

// Worked halves: 1.2/2.4 = 0.5 becomes 0, and 3.6/2.4 = 1.5 becomes 2. For frequency, 250/40 =
// 6.25 becomes 6.
TEST(Zk3Units, ValuesBecomeCodesRoundedToEvenAndLimited) {
    const struct {
        const char* what;
        int (*code)(double);
        double value;
        int expected;
    } cases[] = {
        {"amplitude 10.0 mm (4.17)", AmplitudeCode, 10.0, 4},
        {"amplitude 1.2 mm is a half: to even", AmplitudeCode, 1.2, 0},
        {"amplitude 3.6 mm is a half: to even", AmplitudeCode, 3.6, 2},
        {"amplitude 2457.6 mm is the largest code", AmplitudeCode, 2457.6, 1024},
        {"amplitude beyond 2457.6 mm", AmplitudeCode, 5000.0, 1024},
        {"amplitude below 0", AmplitudeCode, -3.0, 0},
        {"frequency 0.1 Hz goes as 0.2 Hz", FrequencyCode, 0.1, 1250},
        {"frequency 0 Hz goes as 0.2 Hz", FrequencyCode, 0.0, 1250},
        {"frequency 1 Hz", FrequencyCode, 1.0, 250},
        {"frequency 100 Hz: 2.5 to even 2, raised to 5", FrequencyCode, 100.0, 5},
        {"frequency 40 Hz: 6.25", FrequencyCode, 40.0, 6},
        {"filter 10 mm", FilterCode, 10.0, 4},
        {"filter 237 mm: 98.75", FilterCode, 237.0, 99},
        {"filter 300 mm: 125, sent as 99", FilterCode, 300.0, 99},
        {"filter 240 mm: exactly 100, sent as 99", FilterCode, 240.0, 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code(c.value), c.expected) << c.what;
}

TEST(Zk3Units, CodesBecomeValuesToOneDecimalOrWhole) {
    // Amplitude back is code×2.4, so 4 gives 9.6. Filter back is rounded whole, so 99×2.4 = 237.6
    // gives 238.
    EXPECT_DOUBLE_EQ(AmplitudeFromCode(4), 9.6);
    EXPECT_DOUBLE_EQ(AmplitudeFromCode(1024), 2457.6);
    EXPECT_DOUBLE_EQ(AmplitudeFromCode(0), 0.0);
    EXPECT_DOUBLE_EQ(*FrequencyFromCode(1250), 0.2);
    EXPECT_DOUBLE_EQ(*FrequencyFromCode(5), 50.0);
    EXPECT_DOUBLE_EQ(*FrequencyFromCode(200), 1.2) << "1.25 Hz to one decimal, to even";
    EXPECT_DOUBLE_EQ(*FrequencyFromCode(80), 3.1);
    // FrequencyFromCode returns an empty result for a code of 0 or below instead of dividing by
    // it.
    EXPECT_FALSE(FrequencyFromCode(0)) << "a code of 0 names no frequency";
    EXPECT_FALSE(FrequencyFromCode(-4));
    EXPECT_DOUBLE_EQ(FilterFromCode(4), 10.0);
    EXPECT_DOUBLE_EQ(FilterFromCode(99), 238.0);
}

// ASSERT stops each loop at the first code that fails the round trip.
TEST(Zk3Units, ALimitReadBackIsSentAsTheSameCode) {
    for (int code = 0; code <= MaxAmplitudeCode; ++code)
        ASSERT_EQ(AmplitudeCode(AmplitudeFromCode(code)), code) << "amplitude code " << code;
    // Frequencies to one decimal cannot tell the long codes apart, and below 0.2 Hz they
    // go as 0.2 Hz; any other frequency read back is read back again after a send.
    for (int code = MinFrequencyCode; code <= FrequencyCode(LowestFrequency); ++code) {
        const double hz = *FrequencyFromCode(code);
        ASSERT_DOUBLE_EQ(*FrequencyFromCode(FrequencyCode(hz)), hz) << "frequency code " << code;
    }
}
