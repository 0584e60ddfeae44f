#pragma once

#include <cstdint>

namespace talvero {

// Result of every recorder-link operation; 0 is success. The codes the shell shows are
// listed with their texts in DispError.cpp.
using LinkResult = std::uint16_t;

namespace link_result {
inline constexpr LinkResult Ok = 0;
inline constexpr LinkResult Timeout = 2;
inline constexpr LinkResult IncorrectData = 3;
inline constexpr LinkResult IncorrectTransfer = 4;
inline constexpr LinkResult NotSupported = 5;
inline constexpr LinkResult Rejected = 6;
inline constexpr LinkResult Aborted = 99;
inline constexpr LinkResult NoRecordedData = 100;
inline constexpr LinkResult NoTimeHistoryData = 101;
} // namespace link_result

} // namespace talvero
