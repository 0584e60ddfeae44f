#pragma once

// What the status line says about the line to the recorder: the port and its device, and
// whether the recorder answered the last request, when, and which recorder it was.

#include "data/Records.h"

#include <QString>
#include <cstdint>

namespace talvero {

struct LinkAnswer {
    bool Asked = false;         // a request was sent since the program started
    bool Answered = false;      // the last request was answered
    DateTime When = 0;          // when the last request was answered or given up
    std::uint16_t SerialNo = 0; // the recorder last identified; 0 = none yet
};

// "COM 1 (/dev/ttyUSB0): recorder 123 answered 10:42", "COM 1 (/dev/ttyUSB0): no answer
// 10:42", "COM 1: not open". A time of another day than now carries its date.
QString LinkStateText(int portNumber, const QString& device, bool open, const LinkAnswer& answer,
                      DateTime now);

} // namespace talvero
