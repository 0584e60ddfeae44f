#pragma once

// What the second program's data files say of themselves for their rows: its recorders
// carry no wind or temperature sensor, and their model text is its own.

#include "data/Records.h"
#include "database/TableRows.h"

#include <QString>

namespace talvero::zk3 {

RecorderFacts Zk3RecorderFacts(const SettingTyp& setup);
// A .VDT (measurement) or .THS of the second program; throws ConvertError when it does
// not read.
DataFileFacts ReadZk3DataFileFacts(const QString& path, bool measurement);

} // namespace talvero::zk3
