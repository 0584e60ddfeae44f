/*
 * Converts between millimetres or hertz and the recorder's whole-number codes. The conversions to
 * codes round first and then limit, so out-of-range and NaN input still yields a code inside the
 * allowed range.
 */
#include "edition_zk3/Zk3Units.h"

#include "data/Records.h"

#include <algorithm>
#include <cmath>

namespace talvero::zk3 {

namespace {

// 768 mm are 320 codes.
double ToCode(double mm) {
    return mm * 320.0 / 768.0;
}
double FromCode(double code) {
    return code * 768.0 / 320.0;
}
constexpr double FrequencyFactor = 250.0;

int Limited(double code, int low, int high) {
    if (std::isnan(code)) return low;
    return static_cast<int>(std::clamp(code, double(low), double(high)));
}

double ToOneDecimal(double value) {
    return nearest(value * 10.0) / 10.0;
}

} // namespace

int AmplitudeCode(double mm) {
    return Limited(nearest(ToCode(mm)), 0, MaxAmplitudeCode);
}

double AmplitudeFromCode(double code) {
    return ToOneDecimal(FromCode(code));
}

int FrequencyCode(double hz) {
    // NaN is no frequency either: it goes as the lowest one.
    const double sent = hz >= LowestFrequency ? hz : LowestFrequency;
    // Example: 5 Hz gives 250 / 5 = 50. 0.1 Hz is sent as 0.2 Hz, giving 1250. 100 Hz gives 2.5,
    // which rounds to 2 and is raised to 5.
    return Limited(nearest(FrequencyFactor / sent), MinFrequencyCode, MaxFrequencyCode);
}

std::optional<double> FrequencyFromCode(double code) {
    if (!(code > 0)) return std::nullopt;
    return ToOneDecimal(FrequencyFactor / code);
}

int FilterCode(double mm) {
    const double code = nearest(ToCode(mm));
    // The negated test sends NaN to 99 as well. Example: 24 mm gives 10, and 240 mm gives 100 and
    // so 99.
    if (!(code < 100)) return MaxFilterCode;
    return std::max(0, static_cast<int>(code));
}

double FilterFromCode(double code) {
    return nearest(FromCode(code));
}

} // namespace talvero::zk3
