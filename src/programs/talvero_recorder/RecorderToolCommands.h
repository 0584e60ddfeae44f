#pragma once

// The commands of talvero-recorder, each on a link whose port is open.

#include "data/LinkResult.h"
#include "data/Records.h"

#include <QStringList>
#include <QTextStream>

namespace talvero {

class RecorderLink;

struct ToolContext {
    RecorderLink& link;
    QStringList args; // after the command name
    QTextStream& out;
};

// Runs the named command; false when there is no such command or its arguments are
// wrong (the usage is shown then). The result of the link goes to `result`.
bool RunRecorderCommand(const QString& name, ToolContext& context, LinkResult& result);
// True when there is such a command and it takes that many arguments.
bool RecorderCommandFits(const QString& name, qsizetype argCount);
// One line per command, for the usage text.
QString RecorderCommandsUsage();
// The message of a result, as the program shows it, on one line.
QString LinkResultText(LinkResult result);
// A recorder date and time to the nearest minute, "2003-07-01T12:00", as the parameters
// dialog shows it (the "L" reply's day fractions come back a second off).
QString MinuteText(DateTime value);

} // namespace talvero
