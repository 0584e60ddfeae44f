/*
 * Carries out the recorder tool's commands over a recorder link. The Commands table gives each
 * command name its usage text, its allowed argument counts and its handler. RunToolCommand finds
 * the entry by name, checks the argument count and calls the handler with the ToolContext's link,
 * arguments and output. Handlers stop at the first link call whose result tests true and hand that
 * result up; bad arguments and files end with a ConvertError instead. "setup send" runs in this
 * order: parse options, read the recorder's setup, merge and check it with the file's, send it,
 * then clear the recorded data. The time-history commands first confirm that the recorder keeps
 * time histories. LinkResultText turns any result into the message shown.
 */
#include "RecorderToolCommands.h"

#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "data/MeasurementFile.h"
#include "data/SummerTime.h"
#include "data/TimeHistory.h"
#include "link/RecorderLink.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace talvero {

namespace {

// Setup and statistics are both read before anything is printed, so a failed read prints nothing.
LinkResult Info(ToolContext& c) {
    SettingTyp setup;
    MeasurementData data;
    if (const LinkResult r = c.link.ReadRecorderSetup(setup)) return r;
    if (const LinkResult r = c.link.ReadStatistics(data)) return r;
    c.out << "model         " << ModelText(setup) << "\n"
          << "setup code    " << setup.SetupCode << "\n"
          << "serial number " << setup.SerialNo << "\n"
          << "versions      software " << setup.SWVersion << ", hardware " << setup.HWVersion
          << ", wind " << setup.WindVersion << ", temperature " << setup.TemprVersion
          << ", external " << setup.ExtVersion << "\n"
          << "amplitude     " << ClassesText(setup.AmpliClasses) << " um\n"
          << "frequency     " << ClassesText(setup.FreqClasses) << " Hz\n"
          << "wind          " << ClassesText(setup.WindClasses) << " m/s\n"
          << "temperature   " << ClassesText(setup.TemprClasses) << " C\n"
          << "duration      " << setup.Duration << " s, cycle time " << setup.CycleTime
          << " s, time history " << setup.HistDuration << " s\n"
          << "filter        " << setup.Hysteresis << " um\n";
    // The trigger and measuring window are printed only for setups with SWVersion above 41.
    if (setup.SWVersion > 41)
        c.out << "trigger       " << setup.TimeHistHyst << " um\n"
              << "begin, end    " << MinuteText(setup.BeginDate) << ", "
              << MinuteText(setup.EndDate) << "\n";
    PrintMeasurementCounts(c.out, data);
    return link_result::Ok;
}

// What "setup send" takes from its options instead of the recorder's own values: a .VDT
// file holds no measuring window and no time-history trigger.
struct SendOptions {
    QString file;
    std::optional<DateTime> begin, end;
    std::optional<std::uint16_t> trigger;
};

// "2003-07-15T10:00" (seconds may follow; a date alone is its midnight), as wall time.
DateTime DateOption(const QString& option, const QString& text) {
    // Groups 1 to 3 hold the date and groups 4 to 6 the optional time, after T or a space. A group
    // that is absent captures empty and toInt gives 0, so "2003-07-15" becomes 00:00:00 and
    // "2003-07-15 10:00" becomes 10:00:00. The expression is static and compiled only once.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    const auto field = [&](int i) { return m.captured(i).toInt(); };
    const std::optional<DateTime> value =
        m.hasMatch()
            ? DateTimeFromFields(field(1), field(2), field(3), field(4), field(5), field(6))
            : std::nullopt;
    // Text that does not match, and fields DateTimeFromFields refuses, both end in the same error.
    if (!value)
        throw ConvertError(QStringLiteral("%1: \"%2\" is no date and time like 2003-07-15T10:00.")
                               .arg(option, text));
    return *value;
}

SendOptions ParseSendOptions(const QStringList& args) {
    SendOptions o;
    // args[0] is "send" and args[1] the file; the options are read in pairs from index 2.
    o.file = args.value(1);
    for (qsizetype i = 2; i < args.size(); i += 2) {
        const QString& option = args[i];
        // An option standing last without its value is refused rather than ignored.
        if (i + 1 >= args.size())
            throw ConvertError(QStringLiteral("setup send: %1 wants a value.").arg(option));
        const QString& value = args[i + 1];
        // A repeated option overwrites the earlier value, so the last one given counts.
        if (option == QLatin1String("--begin")) {
            o.begin = DateOption(option, value);
        } else if (option == QLatin1String("--end")) {
            o.end = DateOption(option, value);
        } else if (option == QLatin1String("--trigger")) {
            bool ok = false;
            // toInt refuses fractions and any trailing text, so "12.5" or "12um" fails as well.
            const int um = value.toInt(&ok);
            // The range of the parameters dialog's trigger field.
            if (!ok || um < 0 || um > 1000)
                throw ConvertError(
                    QStringLiteral("--trigger: \"%1\" is no whole number of micrometres from 0 "
                                   "to 1000.")
                        .arg(value));
            // The cast cannot overflow because the range check limits the value to 0..1000.
            o.trigger = static_cast<std::uint16_t>(um);
        } else {
            throw ConvertError(
                QStringLiteral("setup send: unknown option \"%1\" (--begin, --end, --trigger).")
                    .arg(option));
        }
    }
    return o;
}

// The setup a data file was recorded with, on this recorder: its identity and versions
// stay the recorder's own, the classes, timing and filter come from the file. The
// measuring window and the time-history trigger stay the recorder's unless the options
// give them. Limits that do not rise are refused, as the parameters dialog refuses them.
SettingTyp SetupFromFile(const SettingTyp& recorder, const SendOptions& options) {
    const QString& path = options.file;
    SettingTyp file;
    auto counts = std::make_unique<MeasurementData>();
    // The file's counts are loaded only because the reader needs them; only the file's setup is
    // used.
    LoadMeasurementFile(path, file, *counts);
    // Starting from a copy of the recorder's setup is what keeps its identity, versions, window
    // and trigger unless they are overwritten below.
    SettingTyp setup = recorder;
    setup.AmpliClasses = file.AmpliClasses;
    setup.FreqClasses = file.FreqClasses;
    setup.WindClasses = file.WindClasses;
    setup.TemprClasses = file.TemprClasses;
    setup.Duration = file.Duration;
    setup.CycleTime = file.CycleTime;
    setup.HistDuration = file.HistDuration;
    setup.Hysteresis = file.Hysteresis;
    // The check runs after the file is read but before anything is sent, so the refusal leaves the
    // recorder untouched.
    if ((options.begin || options.end || options.trigger) &&
        !KeepsTimeHistories(recorder.SWVersion))
        throw ConvertError(QStringLiteral("Recorder %1 (software version %2) keeps no measuring "
                                          "window and no trigger; nothing was sent.")
                               .arg(recorder.SerialNo)
                               .arg(recorder.SWVersion));
    if (options.begin) setup.BeginDate = *options.begin;
    if (options.end) setup.EndDate = *options.end;
    if (options.trigger) setup.TimeHistHyst = *options.trigger;
    // These are references into the merged setup, so the checks see the file's classes exactly as
    // they would be sent.
    const struct {
        const ClassLimits& limits;
        const char* name;
    } arrays[] = {{setup.AmpliClasses, "amplitude"},
                  {setup.FreqClasses, "frequency"},
                  {setup.WindClasses, "wind"},
                  {setup.TemprClasses, "temperature"}};
    // Classes are counted from 1 to Count, and each upper limit must exceed its own lower limit.
    // For example, class 3 with lower 10 and upper 10 is refused with "class 3 does not rise above
    // 10".
    for (const auto& a : arrays)
        for (int k = 1; k <= a.limits.Count(); ++k)
            if (a.limits.Upper(k) <= a.limits.Lower(k))
                throw ConvertError(QStringLiteral("%1: the upper limit of %2 class %3 does not "
                                                  "rise above %4; nothing was sent.")
                                       .arg(path, QLatin1String(a.name))
                                       .arg(k)
                                       .arg(a.limits.Lower(k)));
    // A cycle time of 0 skips this check. Otherwise, with a cycle time of 60, a duration of 57 is
    // refused (57 + 3 >= 60) and 56 is accepted.
    if (setup.CycleTime > 0 && setup.Duration + 3 >= setup.CycleTime)
        throw ConvertError(QStringLiteral("%1: the measurement duration must be more than 3 "
                                          "seconds less than the cycle time; nothing was sent.")
                               .arg(path));
    return setup;
}

// "setup show" prints the recorder's setup; "setup send FILE [--begin D] [--end D]
// [--trigger UM]" sends the setup of a data file and, as the program does, clears the
// recorded data.
LinkResult Setup(ToolContext& c) {
    // minArgs 1 in the table guarantees that args[0] exists.
    const QString what = c.args[0];
    // "show" with any further argument falls through to the usage error.
    if (what == QLatin1String("show") && c.args.size() == 1) return Info(c);
    // A second argument starting with '-' is refused, so an option is never taken as the file
    // name.
    if (what != QLatin1String("send") || c.args.size() < 2 || c.args[1].startsWith(u'-'))
        throw ConvertError(
            QStringLiteral("setup: \"show\" or \"send FILE.VDT [--begin DATETIME] [--end DATETIME] "
                           "[--trigger UM]\""));
    // Options are checked before the link is used, so a typing mistake costs no exchange with the
    // recorder.
    const SendOptions options = ParseSendOptions(c.args);
    SettingTyp recorder;
    if (const LinkResult r = c.link.ReadRecorderSetup(recorder)) return r;
    const SettingTyp setup = SetupFromFile(recorder, options);
    // Clearing is attempted only once the setup has been sent, and the success line only once both
    // steps have passed.
    if (const LinkResult r = c.link.SendRecorderSetup(setup)) return r;
    if (const LinkResult r = c.link.ClearRecordedData()) return r;
    c.out << "setup of " << options.file << " sent to recorder " << recorder.SerialNo
          << "; recorded data cleared\n";
    // This tests the merged setup's SWVersion, which is the recorder's own. " (the recorder's
    // own)" marks each value no option supplied.
    if (KeepsTimeHistories(setup.SWVersion)) {
        const auto whose = [](bool given) { return given ? "" : " (the recorder's own)"; };
        c.out << "begin         " << MinuteText(setup.BeginDate) << whose(bool(options.begin))
              << "\n"
              << "end           " << MinuteText(setup.EndDate) << whose(bool(options.end)) << "\n"
              << "trigger       " << setup.TimeHistHyst << " um" << whose(bool(options.trigger))
              << "\n";
    }
    return link_result::Ok;
}

LinkResult Read(ToolContext& c) {
    SettingTyp setup;
    MeasurementData data;
    if (const LinkResult r = c.link.ReadMeasurementData(setup, data)) return r;
    // args[0] is the output path; it is the command's only argument.
    SaveMeasurementFile(c.args[0], setup, data);
    c.out << "recorder " << setup.SerialNo << ": " << data.MeasCount << " measurements written to "
          << c.args[0] << "\n";
    return link_result::Ok;
}

LinkResult Dump(ToolContext& c) {
    if (const LinkResult r = c.link.DumpRecorderData(c.args[0])) return r;
    c.out << "dump written to " << c.args[0] << "\n";
    return link_result::Ok;
}

LinkResult Clock(ToolContext& c) {
    // Initialised so that a failed read leaves no undefined value behind; on failure it is never
    // printed.
    DateTime now = 0;
    if (const LinkResult r = c.link.ReadRecorderClock(now)) return r;
    c.out << IsoText(now) << "\n";
    return link_result::Ok;
}

LinkResult SetClock(ToolContext& c) {
    DateTime when = CurrentWallTime();
    // With no argument the clock is set to the current wall time.
    if (!c.args.isEmpty()) {
        const auto given = ParseIsoText(c.args[0]);
        if (!given)
            throw ConvertError(
                QStringLiteral("\"%1\" is no date and time like 2003-07-15T10:00.").arg(c.args[0]));
        when = *given;
    }
    // The recorder keeps standard time.
    const DateTime value = ToRecorderTime(RoundToMinute(when, false), c.link.SummerTime());
    if (const LinkResult r = c.link.SetRecorderClock(value)) return r;
    c.out << "recorder clock set to " << IsoText(FromRecorderTime(value, c.link.SummerTime()))
          << "\n";
    return link_result::Ok;
}

// Fills setup for the caller, which saves it into each file. A recorder that keeps no time
// histories gives NotSupported before any list is read.
LinkResult TimeHistorySetup(ToolContext& c, SettingTyp& setup) {
    if (const LinkResult r = c.link.ReadRecorderSetup(setup)) return r;
    return KeepsTimeHistories(setup.SWVersion) ? link_result::Ok : link_result::NotSupported;
}

LinkResult TimeHistoryList(ToolContext& c) {
    SettingTyp setup;
    TimeHistoryData th;
    if (const LinkResult r = TimeHistorySetup(c, setup)) return r;
    if (const LinkResult r = c.link.ReadTimeHistoryList(th)) return r;
    // An empty list is reported as the link result NoTimeHistoryData, not as an error message of
    // its own.
    if (th.EntryCount == 0) return link_result::NoTimeHistoryData;
    PrintTimeHistoryList(c.out, th);
    return link_result::Ok;
}

// Every time history of the list into the folder, each named after the recorder and its
// slot; each file is whole before the next is read, so a break keeps the ones before.
LinkResult TimeHistoryReadAll(ToolContext& c) {
    // args[0] is "all", so args[1] is the folder, created before the recorder is contacted.
    const QString folder = c.args[1];
    if (!QDir().mkpath(folder))
        throw ConvertError(QStringLiteral("Cannot create the folder %1.").arg(folder));
    SettingTyp setup;
    TimeHistoryData list;
    if (const LinkResult r = TimeHistorySetup(c, setup)) return r;
    if (const LinkResult r = c.link.ReadTimeHistoryList(list)) return r;
    if (list.EntryCount == 0) return link_result::NoTimeHistoryData;
    TimeHistoryData th;
    const QDir dir(folder);
    for (int i = 0; i < list.EntryCount; ++i) {
        const TimeHistoryEntry& entry = list.Entries[std::size_t(i)];
        // Each round starts from a fresh copy of the list, so nothing read for the previous slot
        // goes into the next file.
        th = list;
        if (const LinkResult r = c.link.ReadTimeHistory(th, entry.Slot)) return r;
        // The file takes its date and peak value from the list entry of its slot.
        th.DateTime = entry.DateTime;
        th.PeakValue = entry.PeakValue;
        // The slot is padded to three digits: recorder 1234, slot 7 gives 1234_007.THS.
        const QString path = dir.filePath(QStringLiteral("%1_%2.THS")
                                              .arg(setup.SerialNo)
                                              .arg(entry.Slot, 3, 10, QLatin1Char('0')));
        SaveTimeHistoryFile(path, setup, th);
        c.out << i + 1 << "/" << list.EntryCount << "  " << IsoText(th.DateTime) << "  " << path
              << "\n";
        // Flushed so each file's progress line appears as soon as the file is written, not when
        // the run ends.
        c.out.flush();
    }
    return link_result::Ok;
}

LinkResult TimeHistoryRead(ToolContext& c) {
    // Only the exact word "all" selects the whole list; anything else must be a slot number.
    if (c.args[0] == QLatin1String("all")) return TimeHistoryReadAll(c);
    bool ok = false;
    const int slot = c.args[0].toInt(&ok);
    // The allowed range comes from TimeHistorySlots.
    if (!ok || slot < 0 || slot >= TimeHistorySlots)
        throw ConvertError(QStringLiteral("\"%1\" is no slot 0..223.").arg(c.args[0]));
    SettingTyp setup;
    TimeHistoryData th;
    if (const LinkResult r = TimeHistorySetup(c, setup)) return r;
    if (const LinkResult r = c.link.ReadTimeHistoryList(th)) return r;
    if (th.EntryCount == 0) return link_result::NoTimeHistoryData;
    const TimeHistoryEntry* entry = nullptr;
    // If two entries carried the same slot, the last one would win.
    for (int i = 0; i < th.EntryCount; ++i)
        if (th.Entries[std::size_t(i)].Slot == slot) entry = &th.Entries[std::size_t(i)];
    if (!entry) throw ConvertError(QStringLiteral("Slot %1 holds no time history.").arg(slot));
    th.DateTime = entry->DateTime;
    th.PeakValue = entry->PeakValue;
    // The entry's date and peak are set before the read and keep whatever value the read leaves in
    // them.
    if (const LinkResult r = c.link.ReadTimeHistory(th, slot)) return r;
    SaveTimeHistoryFile(c.args[1], setup, th);
    c.out << "time history of " << IsoText(th.DateTime) << " written to " << c.args[1] << "\n";
    return link_result::Ok;
}

// minArgs and maxArgs bound the argument count after the command name. Setup's 8 is "send FILE"
// plus three option pairs; th-read takes exactly 2 in both of its forms.
const ToolCommand Commands[] = {
    {"info", "info                   setup and statistics of the recorder", 0, 0, Info},
    {"read", "read OUT.VDT           read the measurement into a data file", 1, 1, Read},
    {"dump", "dump OUT.VDP           copy every reply of the recorder into a dump file", 1, 1,
     Dump},
    {"clock", "clock                  show the recorder's clock", 0, 0, Clock},
    {"setup",
     "setup show | send FILE.VDT [--begin DATETIME] [--end DATETIME] [--trigger UM]\n"
     "                         show the setup, or send the classes, timing and filter of a "
     "data file\n"
     "                         (clears the recorded data); the measuring window and trigger "
     "stay the\n"
     "                         recorder's own unless given",
     1, 8, Setup},
    {"set-clock", "set-clock [DATETIME]   set the clock (default: now; 2003-07-15T10:00)", 0, 1,
     SetClock},
    {"clear", "clear                  clear all recorded data", 0, 0,
     [](ToolContext& c) { return c.link.ClearRecordedData(); }},
    {"reset", "reset                  reset the recorder to its factory defaults", 0, 0,
     [](ToolContext& c) { return c.link.ResetRecorder(); }},
    {"single", "single                 run one measurement now", 0, 0,
     [](ToolContext& c) { return c.link.StartSingleMeasurement(); }},
    {"th-list", "th-list                list the stored time histories", 0, 0, TimeHistoryList},
    {"th-read",
     "th-read SLOT OUT.THS   read one time history into a file\n"
     "  th-read all DIR        read every time history into DIR (SERIAL_SLOT.THS)",
     2, 2, TimeHistoryRead},
};

} // namespace

bool RunToolCommand(std::span<const ToolCommand> table, const QString& name, ToolContext& context,
                    LinkResult& result) {
    for (const ToolCommand& command : table) {
        if (name != QLatin1String(command.name)) continue;
        const auto n = context.args.size();
        // A known name with the wrong argument count returns false, just like an unknown name, and
        // leaves result untouched. Only the first entry with that name is considered.
        if (n < command.minArgs || n > command.maxArgs) return false;
        result = command.run(context);
        return true;
    }
    return false;
}

// The same lookup and count test as RunToolCommand, but nothing is run; it lets a caller check
// arguments before opening the link.
bool ToolCommandFits(std::span<const ToolCommand> table, const QString& name, qsizetype argCount) {
    for (const ToolCommand& command : table)
        if (name == QLatin1String(command.name))
            return argCount >= command.minArgs && argCount <= command.maxArgs;
    return false;
}

QString ToolCommandsUsage(std::span<const ToolCommand> table) {
    QString usage;
    // The usage lines follow table order, and continuation lines inside a usage text keep their
    // own indentation.
    for (const ToolCommand& command : table)
        usage += QStringLiteral("  %1\n").arg(QString::fromUtf8(command.usage));
    return usage;
}

void PrintMeasurementCounts(QTextStream& out, const MeasurementCounts& counts) {
    out << "measurements  " << counts.MeasCount << "\n";
    // The first and last dates are printed only when there is at least one measurement.
    if (counts.MeasCount)
        out << "first, last   " << IsoText(counts.FirstMeas) << ", " << IsoText(counts.LastMeas)
            << "\n";
}

void PrintTimeHistoryList(QTextStream& out, const TimeHistoryData& list) {
    out << "slot  date and time        peak\n";
    for (int i = 0; i < list.EntryCount; ++i) {
        const TimeHistoryEntry& e = list.Entries[std::size_t(i)];
        // The slot is right-justified to width 4 to sit under the "slot" heading.
        out << QString::number(e.Slot).rightJustified(4) << "  " << IsoText(e.DateTime) << "  "
            << e.PeakValue << "\n";
    }
}

bool RunRecorderCommand(const QString& name, ToolContext& context, LinkResult& result) {
    return RunToolCommand(Commands, name, context, result);
}

bool RecorderCommandFits(const QString& name, qsizetype argCount) {
    return ToolCommandFits(Commands, name, argCount);
}

QString RecorderCommandsUsage() {
    return ToolCommandsUsage(Commands);
}

QString MinuteText(DateTime value) {
    // The recorder's day fractions carry about a second: to the nearest minute.
    return FormatDateTime(RoundToMinute(value, false), QStringLiteral("yyyy-MM-ddTHH:mm"));
}

// Ok gives an empty text, so a caller can print the result only when the text is not empty.
QString LinkResultText(LinkResult result) {
    switch (result) {
    case link_result::Ok:
        return {};
    case link_result::Timeout:
        return QStringLiteral("Timeout ERROR - Please check cables and power supply of recorder");
    case link_result::IncorrectData:
        return QStringLiteral("Incorrect data");
    case link_result::IncorrectTransfer:
        return QStringLiteral("Incorrect data transfer");
    case link_result::NotSupported:
        return QStringLiteral("This function is not supported with your recorder, please contact "
                              "your QM560 supplier for further information");
    case link_result::Rejected:
        return QStringLiteral("Uuups, unknown command");
    case link_result::Aborted:
        return QStringLiteral("Function aborted");
    case link_result::NoRecordedData:
        return QStringLiteral("No recorded data available");
    case link_result::NoTimeHistoryData:
        return QStringLiteral("No time history data available");
    default:
        // Any result not listed is shown by its number.
        return QStringLiteral("Error %1").arg(result);
    }
}

} // namespace talvero
