/*
 * Runs the commands of the second recorder model. Names listed in SharedCommands go to the first
 * model's table through RunRecorderCommand and RecorderCommandFits; every other name goes to the
 * local Commands table. Each local command wraps the shared RecorderLink in a Zk3Link, runs one
 * operation, prints to the context's stream and returns the link's result. When a read fails, its
 * result is returned before anything is printed. The usage text joins the local lines with those
 * lines of the first model's usage that begin with a shared name.
 */
#include "Zk3RecorderToolCommands.h"

#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "data/TimeHistory.h"
#include "edition_zk3/Zk3Link.h"
#include "link/RecorderLink.h"

#include <memory>

namespace talvero {

namespace {

// The commands both models understand alike.
const char* const SharedCommands[] = {"clock", "set-clock", "clear", "reset", "single"};

// Reads the setup first and then the statistics; if either read fails, its result is returned with
// nothing printed.
LinkResult Info(ToolContext& c) {
    zk3::Zk3Link link(c.link);
    zk3::SettingTyp setup;
    auto statistics = std::make_unique<MeasurementData>();
    if (const LinkResult r = link.ReadRecorderSetup(setup)) return r;
    if (const LinkResult r = c.link.ReadStatistics(*statistics)) return r;
    c.out << "model         " << zk3::ModelText(setup) << "\n"
          << "setup code    " << setup.SetupCode << "\n"
          << "serial number " << setup.SerialNo << "\n"
          << "versions      software " << setup.SWVersion << ", hardware " << setup.HWVersion
          << ", sensor " << setup.SensorVersion << "\n"
          << "amplitude     " << ClassesText(setup.AmpliClasses) << " mm\n"
          << "frequency     " << ClassesText(setup.FreqClasses) << " Hz\n"
          << "duration      " << setup.Duration << " s, cycle time " << setup.CycleTime
          << " s, time history " << setup.HistDuration << " s\n"
          << "filter        " << setup.Hysteresis << " mm\n"
          << "trigger       " << setup.TimeHistHyst << " mm\n"
          << "low pass      " << (setup.LowPassFilter ? "on" : "off") << ", shifts "
          << setup.FilterShift[0] << " " << setup.FilterShift[1] << " " << setup.FilterShift[2]
          << "\n"
          << "begin, end    " << MinuteText(setup.BeginDate) << ", " << MinuteText(setup.EndDate)
          << "\n";
    PrintMeasurementCounts(c.out, *statistics);
    return link_result::Ok;
}

LinkResult Setup(ToolContext& c) {
    // The table lets setup take exactly one argument, so args[0] exists. Any word other than
    // "show" throws ConvertError, which main reports before exiting with 1.
    if (c.args[0] != QLatin1String("show")) throw ConvertError(QStringLiteral("setup: \"show\""));
    return Info(c);
}

// The matrix as a table: one row per amplitude class (its upper limit in mm), one
// column per frequency class (its upper limit in Hz).
void PrintMatrix(QTextStream& out, const zk3::SettingTyp& setup, const zk3::MeasurementData& data) {
    // Every cell is nine characters wide: row labels are left-justified and counts
    // right-justified, so each count sits under its frequency header.
    constexpr int Width = 9;
    out << QStringLiteral("mm \\ Hz").leftJustified(Width);
    for (int f = 1; f <= setup.FreqClasses.Count(); ++f)
        out << QString::number(setup.FreqClasses.Upper(f)).rightJustified(Width);
    out << "\n";
    for (int a = 1; a <= setup.AmpliClasses.Count(); ++a) {
        out << QString::number(setup.AmpliClasses.Upper(a)).leftJustified(Width);
        for (int f = 1; f <= setup.FreqClasses.Count(); ++f)
            out << QString::number(data.PV[std::size_t(a - 1)][std::size_t(f - 1)])
                       .rightJustified(Width);
        out << "\n";
    }
}

LinkResult Read(ToolContext& c) {
    zk3::Zk3Link link(c.link);
    zk3::SettingTyp setup;
    auto data = std::make_unique<zk3::MeasurementData>();
    // The setup is filled by the same call as the matrix, so the rows and columns printed match
    // the data read.
    if (const LinkResult r = link.ReadMeasurementData(setup, *data)) return r;
    c.out << "recorder " << setup.SerialNo << ": " << data->MeasCount << " measurements from "
          << IsoText(data->FirstMeas) << " to " << IsoText(data->LastMeas) << "\n";
    PrintMatrix(c.out, setup, *data);
    return link_result::Ok;
}

LinkResult NullBalance(ToolContext& c) {
    zk3::Zk3Link link(c.link);
    if (const LinkResult r = link.NullBalance()) return r;
    c.out << "Null balance successfully done\n";
    return link_result::Ok;
}

LinkResult SetDefault(ToolContext& c) {
    zk3::Zk3Link link(c.link);
    if (!c.args.isEmpty()) {
        // The command must not be all whitespace and may have at most 255 characters; a
        // 256-character one throws before anything is saved. Without an argument, the link keeps
        // its own command.
        if (c.args[0].trimmed().isEmpty() || c.args[0].size() > 255)
            throw ConvertError(QStringLiteral("set-default: the command has 1 to 255 characters."));
        link.setSetDefaultCommand(c.args[0]);
    }
    if (const LinkResult r = link.SaveSettingsAsDefault()) return r;
    c.out << "current settings saved as the recorder's default\n";
    return link_result::Ok;
}

// The list only: the second model's time-history files are written by the program.
LinkResult TimeHistoryList(ToolContext& c) {
    TimeHistoryData th;
    if (const LinkResult r = c.link.ReadTimeHistoryList(th)) return r;
    // An empty list counts as a failing result, so the tool exits with 1 even though the read
    // itself worked.
    if (th.EntryCount == 0) return link_result::NoTimeHistoryData;
    PrintTimeHistoryList(c.out, th);
    return link_result::Ok;
}

// The minimum and maximum argument counts are checked against the arguments after the command name
// before the function runs.
const ToolCommand Commands[] = {
    {"info", "info                   setup and statistics of the recorder", 0, 0, Info},
    {"setup", "setup show             show the setup", 1, 1, Setup},
    {"read", "read                   read the measurement and print its peak-valley matrix", 0, 0,
     Read},
    {"null-balance", "null-balance           balance the sensor to zero", 0, 0, NullBalance},
    {"set-default",
     "set-default [COMMAND]  save the current settings as the recorder's default (command "
     "text default S)",
     0, 1, SetDefault},
    {"th-list", "th-list                list the stored time histories", 0, 0, TimeHistoryList},
};

// The match is exact and case-sensitive.
bool Shared(const QString& name) {
    for (const char* shared : SharedCommands)
        if (name == QLatin1String(shared)) return true;
    return false;
}

} // namespace

bool RunZk3RecorderCommand(const QString& name, ToolContext& context, LinkResult& result) {
    // Shared names are checked first, so a local entry with a shared name would never run.
    if (Shared(name)) return RunRecorderCommand(name, context, result);
    return RunToolCommand(Commands, name, context, result);
}

bool Zk3RecorderCommandFits(const QString& name, qsizetype argCount) {
    if (Shared(name)) return RecorderCommandFits(name, argCount);
    return ToolCommandFits(Commands, name, argCount);
}

QString Zk3RecorderCommandsUsage() {
    QString usage = ToolCommandsUsage(Commands);
    const QString shared = RecorderCommandsUsage();
    // Keeps a line only if its trimmed text starts with a shared name followed by a space.
    // "set-clock ..." therefore matches only "set-clock", because the line starts with "set-", not
    // "clock ".
    for (const QString& line : shared.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        for (const char* name : SharedCommands)
            if (line.trimmed().startsWith(QLatin1String(name) + QLatin1Char(' ')))
                usage += line + QLatin1Char('\n');
    return usage;
}

} // namespace talvero
