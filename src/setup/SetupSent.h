#pragma once

// The confirmation after "Send to recorder": what the recorder now holds.

#include <QString>
#include <cstdint>

namespace talvero {

// asDefault: the setup was also kept as the recorder's default.
QString SetupSentText(std::uint16_t serialNo, bool asDefault);

} // namespace talvero
