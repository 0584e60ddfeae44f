#pragma once

#include "FileToolCommand.h"

namespace talvero::filetool {

// "graphs" on a time-history file (.THS): its time view and its spectrum.
bool IsTimeHistoryGraphs(const QStringList& args);
int RunTimeHistoryGraphs(const QStringList& args, CommandIO& io);
extern const char* const TimeHistoryGraphsHelp;

} // namespace talvero::filetool
