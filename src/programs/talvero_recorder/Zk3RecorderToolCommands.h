#pragma once

// The commands of talvero-recorder for the subspan recorder QM560-ZK3 (--zk3): its setup,
// its peak-valley matrix, null balance and saving its settings as default; the clock
// and service commands are those of the first model.

#include "RecorderToolCommands.h"

namespace talvero {

bool RunZk3RecorderCommand(const QString& name, ToolContext& context, LinkResult& result);
bool Zk3RecorderCommandFits(const QString& name, qsizetype argCount);
QString Zk3RecorderCommandsUsage();

} // namespace talvero
