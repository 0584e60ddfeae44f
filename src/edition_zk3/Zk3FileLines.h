#pragma once

// Line forms the subspan recorder's files share: real class limits.

#include "edition_zk3/Zk3Records.h"

namespace talvero {
class TextLineReader;
class TextLineWriter;
} // namespace talvero

namespace talvero::zk3 {

// The count, then elements 1..n+2 as reals. The count must fit the records (at most 32)
// or nothing is written: ConvertError naming `what`.
void AddRealClassLimits(TextLineWriter& out, const RealClassLimits& limits, const char* what);
// A count beyond 32 is refused with the file and line.
void ReadRealClassLimits(TextLineReader& lines, RealClassLimits& limits, const char* what);

// Throws ConvertError before anything is written when a class count does not fit.
void CheckClassCounts(const SettingTyp& setup);

} // namespace talvero::zk3
