#pragma once

// The commands of talvero-recorder, each on a link whose port is open.

#include "data/LinkResult.h"
#include "data/Records.h"

#include <QStringList>
#include <QTextStream>
#include <functional>
#include <span>

namespace talvero {

class RecorderLink;
struct TimeHistoryData;

struct ToolContext {
    RecorderLink& link;
    QStringList args; // after the command name
    QTextStream& out;
};

// One command of the tool: its name, usage line(s), how many arguments it takes and what
// it runs. Each model of recorder has a table of them.
struct ToolCommand {
    const char* name;
    const char* usage;
    int minArgs, maxArgs;
    std::function<LinkResult(ToolContext&)> run;
};

// Runs the command of the table; false when there is none of that name or its arguments
// do not fit.
bool RunToolCommand(std::span<const ToolCommand> table, const QString& name, ToolContext& context,
                    LinkResult& result);
bool ToolCommandFits(std::span<const ToolCommand> table, const QString& name, qsizetype argCount);
QString ToolCommandsUsage(std::span<const ToolCommand> table);

// "8 classes from 0: 10 20 ..." of either model's class limits.
template <class Limits> QString ClassesText(const Limits& l) {
    QStringList upper;
    for (int k = 1; k <= l.Count(); ++k)
        upper << QString::number(l.Upper(k));
    return QStringLiteral("%1 classes from %2: %3")
        .arg(l.Count())
        .arg(l.Lowest())
        .arg(upper.join(QLatin1Char(' ')));
}

// The "measurements" line and, when there are any, the "first, last" line of the
// recorder's statistics.
void PrintMeasurementCounts(QTextStream& out, const MeasurementCounts& counts);

// The recorder's list of time histories: slot, date and time, peak value.
void PrintTimeHistoryList(QTextStream& out, const TimeHistoryData& list);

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
