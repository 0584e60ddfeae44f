// The recorder's single commands: statistics, setup, clock and the service commands.

#include "data/DateTimeText.h"
#include "data/Errors.h"
#include "data/FileAccess.h"
#include "data/NumberText.h"
#include "data/SummerTime.h"
#include "link/LinkOperation.h"
#include "link/RecorderLink.h"

namespace talvero {

namespace {
// Scales the measurement duration read from "Q" into the acknowledge wait of "X": 10 s gives 270
// ticks.
constexpr int SingleMeasurementTicksPerSecond = 27;
} // namespace

// Reads the "xs" block and decodes it. Any rejection from DecodeStatisticsBlock ends the operation
// through `fail` with that code and message, so it also reaches LastError().
LinkResult RecorderLink::ReadStatistics(MeasurementData& data) {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    RecorderBlock block;
    if (const LinkResult r = blockRequest(QStringLiteral("xs"), block)) return r;
    // A date text that does not decode is offered to the user for correction under the pattern
    // DDMMYYYYHHMM.
    const DateTextCorrection correct = [this](const QString& caption, const QString& received) {
        return correction(caption, QStringLiteral("DDMMYYYYHHMM"), received);
    };
    const ReplyStatus status = DecodeStatisticsBlock(block, data, summer_, correct);
    if (!status.ok()) return fail(status.Code, status.Message);
    return link_result::Ok;
}

// Helper without an Operation of its own, so it runs inside one such as ReadRecorderSetup. A reply
// that does not decode ends through `fail`.
LinkResult RecorderLink::readClassLimits(const QString& command, ClassKind kind,
                                         ClassLimits& limits) {
    QString reply;
    if (const LinkResult r = textRequest(command, reply)) return r;
    const ReplyStatus status = DecodeClassLimitsReply(reply, kind, limits);
    return status.ok() ? link_result::Ok : fail(status.Code, status.Message);
}

LinkResult RecorderLink::readFilter(const QString& command, std::uint16_t& value) {
    QString reply;
    if (const LinkResult r = textRequest(command, reply)) return r;
    const ReplyStatus status = DecodeFilterReply(reply, value);
    return status.ok() ? link_result::Ok : fail(status.Code, status.Message);
}

// Request order: "Z", then "G" to "J", then "Q", then "L" and "b" for software versions above 41
// only, then "O". Any failing request ends the read, and the whole setup is checked at the end.
LinkResult RecorderLink::ReadRecorderSetup(SettingTyp& setup) {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    Status status(*this, QStringLiteral("Receiving setup from recorder..."));

    QString code;
    if (const LinkResult r = textRequest(QStringLiteral("Z"), code)) return r;
    setup.SetupCode = code;
    // A code one digit short would still convert, to another recorder's serial number.
    QString invalid = CheckSetupCode(code).Message;
    try {
        ApplySetupCode(setup);
    } catch (const ConvertError& e) {
        invalid = e.text();
    }
    if (!invalid.isEmpty()) {
        const auto corrected = correction(QStringLiteral("Setup-Code not valid"),
                                          QStringLiteral("SVHVWVTVEVSSS"), code);
        // Dismissing the correction box ends the read with IncorrectData and the original message.
        if (!corrected) return fail(link_result::IncorrectData, invalid);
        setup.SetupCode = *corrected;
        ApplySetupCode(setup); // a typed code that still does not convert ends the command
    }
    // Runs after the code was applied, so a corrected code's serial number is the one noted.
    NoteRecorder(setup.SerialNo);

    // Member pointers let one loop fill all four limit sets, in the order G, H, I, J.
    const struct {
        const char* command;
        ClassKind kind;
        ClassLimits SettingTyp::*limits;
    } classes[] = {{"G", ClassKind::Amplitude, &SettingTyp::AmpliClasses},
                   {"H", ClassKind::Frequency, &SettingTyp::FreqClasses},
                   {"I", ClassKind::Wind, &SettingTyp::WindClasses},
                   {"J", ClassKind::Temperature, &SettingTyp::TemprClasses}};
    for (const auto& c : classes)
        if (const LinkResult r =
                readClassLimits(QString::fromLatin1(c.command), c.kind, setup.*c.limits))
            return r;

    QString timing;
    if (const LinkResult r = textRequest(QStringLiteral("Q"), timing)) return r;
    DecodeTimingReply(timing, setup);

    // Version 41 itself is treated like older versions: it is not asked for dates or the "b"
    // filter.
    if (setup.SWVersion > 41) {
        QString dates;
        if (const LinkResult r = textRequest(QStringLiteral("L"), dates)) return r;
        DecodeDatesReply(dates, setup, summer_);
        if (const LinkResult r = readFilter(QStringLiteral("b"), setup.TimeHistHyst)) return r;
    }
    if (const LinkResult r = readFilter(QStringLiteral("O"), setup.Hysteresis)) return r;
    const ReplyStatus held = CheckRecorderSetup(setup);
    return held.ok() ? link_result::Ok : fail(held.Code, held.Message);
}

// Builds a two-digit count followed by n+1 limits of four digits, indices 1..n+1. A count of 3
// gives "03" and four codes, 18 characters in all.
QString RecorderLink::ClassLimitsParameter(ClassKind kind, const ClassLimits& limits) {
    const int n = limits.Count();
    QString data = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= n + 1; ++i)
        data += QStringLiteral("%1").arg(ToRecorderCode(kind, limits[i]), 4, 10, QLatin1Char('0'));
    return data;
}

// Duration 5, CycleTime 600 and HistDuration 12 give "05 00600 12".
QString RecorderLink::TimingParameter(const SettingTyp& setup) {
    return QStringLiteral("%1 %2 %3")
        .arg(setup.Duration, 2, 10, QLatin1Char('0'))
        .arg(setup.CycleTime, 5, 10, QLatin1Char('0'))
        .arg(setup.HistDuration, 2, 10, QLatin1Char('0'));
}

QString RecorderLink::DatesParameter(const SettingTyp& setup) const {
    // Five integer and five fraction digits, "." whatever the locale.
    const auto text = [this](DateTime value) {
        // A date in summer time is moved back one hour (1/24 day) for the recorder. The format
        // pads to width 11, so 45000.5 gives "45000.50000".
        const DateTime recorder = summer_.isSummerTime(value) ? value - 1.0 / 24 : value;
        return QString::asprintf("%011.5f", recorder);
    };
    return text(setup.BeginDate) + QLatin1Char(' ') + text(setup.EndDate);
}

QString RecorderLink::FilterParameter(double value) {
    return QStringLiteral("%1").arg(FilterCode(value), 2, 10, QLatin1Char('0'));
}

QString RecorderLink::ClockParameter(DateTime dateTime) {
    return RecorderDateText(dateTime);
}

// Works on a copy, and `classes` refers into that copy, which lives until the function returns.
// Order: A to D with the slow time-out, then P, then K and c above version 41, then N. The first
// failure stops the send, so later parts stay unsent.
LinkResult RecorderLink::SendRecorderSetup(const SettingTyp& original) {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    Status status(*this, QStringLiteral("Sending setup to recorder..."));
    const SettingTyp setup = original;
    const struct {
        char letter;
        ClassKind kind;
        const ClassLimits& limits;
    } classes[] = {{'A', ClassKind::Amplitude, setup.AmpliClasses},
                   {'B', ClassKind::Frequency, setup.FreqClasses},
                   {'C', ClassKind::Wind, setup.WindClasses},
                   {'D', ClassKind::Temperature, setup.TemprClasses}};
    for (const auto& c : classes)
        if (const LinkResult r = ackRequest(
                QLatin1Char(c.letter) + ClassLimitsParameter(c.kind, c.limits), SlowAckTicks))
            return r;
    if (const LinkResult r = ackRequest(QLatin1Char('P') + TimingParameter(setup))) return r;
    if (setup.SWVersion > 41) {
        if (const LinkResult r = ackRequest(QLatin1Char('K') + DatesParameter(setup))) return r;
        if (const LinkResult r = ackRequest(QLatin1Char('c') + FilterParameter(setup.TimeHistHyst)))
            return r;
    }
    return ackRequest(QLatin1Char('N') + FilterParameter(setup.Hysteresis));
}

LinkResult RecorderLink::ReadRecorderClock(DateTime& dateTime) {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    RecorderBlock block;
    if (const LinkResult r = blockRequest(QStringLiteral("xT"), block)) return r;
    // The year arrives high byte first: bytes 0x07 and 0xD0 give 2000.
    const int year = block[10] << 8 | block[11];
    const auto value = DateTimeFromFields(year, block[9], block[8], block[12], block[13]);
    // Fields that form no valid date give a warning and the PC time; an injected pcClock_ takes
    // the place of the wall clock.
    if (!value) {
        user_.warn(QStringLiteral("The recorder date/time is not valid,\ruse date/time of PC "
                                  "instead."));
        // The PC clock already shows local time, summer time included: no shift.
        dateTime = pcClock_ ? pcClock_() : CurrentWallTime();
        return link_result::Ok;
    }
    // The reverse of DatesParameter: an hour is added when the date falls in summer time.
    dateTime = summer_.isSummerTime(*value) ? *value + 1.0 / 24 : *value;
    return link_result::Ok;
}

LinkResult RecorderLink::SetRecorderClock(DateTime dateTime) {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    return ackRequest(QLatin1Char('T') + ClockParameter(dateTime));
}

LinkResult RecorderLink::ResetRecorder() {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    Status status(*this, QStringLiteral("Reset recorder..."));
    // recordedDataCleared is emitted only on Ok, so a failed or refused reset leaves listeners'
    // data untouched.
    const LinkResult result = ackRequest(QStringLiteral("R"), SlowAckTicks);
    if (result == link_result::Ok) Q_EMIT recordedDataCleared();
    return result;
}

LinkResult RecorderLink::ClearRecordedData() {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    Status status(*this, QStringLiteral("Clear recorded data..."));
    const LinkResult result = ackRequest(QStringLiteral("F"), SlowAckTicks);
    if (result == link_result::Ok) Q_EMIT recordedDataCleared();
    return result;
}

LinkResult RecorderLink::StartSingleMeasurement() {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    Status status(*this, QStringLiteral("Single measurement is running..."));
    QString timing;
    if (const LinkResult r = textRequest(QStringLiteral("Q"), timing)) return r;
    // The first word of the "Q" reply must be a duration 0..255. Otherwise ConvertError is thrown
    // rather than returned; unwinding still runs the Status and Operation destructors, which
    // restore the status line and busy state.
    const auto duration = ParseInteger(ReplyWords(timing).value(0));
    if (!duration || *duration < 0 || *duration > 255)
        throw ConvertError(
            QStringLiteral("\"%1\" is no measurement duration.").arg(QuotedPiece(timing)));
    return ackRequest(QStringLiteral("X"),
                      static_cast<int>(*duration) * SingleMeasurementTicksPerSecond);
}

} // namespace talvero
