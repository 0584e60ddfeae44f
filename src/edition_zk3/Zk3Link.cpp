/*
 * Runs the second recorder's own command sequences over a shared RecorderLink. Each public
 * operation opens an Operation, returns RefusedWhileBusy when that is refused, and otherwise stops
 * at the first failing LinkResult and returns it. Reading the setup sends a fixed series of text
 * requests and hands each reply to a decoder from Zk3LinkTexts. Sending encodes the setup into
 * commands that must each be acknowledged. Reading a measurement chains three parts in turn: the
 * shared statistics command, the setup read, and one block per frequency class.
 */
#include "edition_zk3/Zk3Link.h"

#include "data/Records.h"
#include "edition_zk3/Zk3LinkTexts.h"
#include "link/LinkOperation.h"
#include "link/RecorderLink.h"

#include <functional>
#include <memory>
#include <utility>

namespace talvero::zk3 {

namespace {

using Operation = RecorderLink::Operation;

// One text request whose reply a decoder turns into the setup.
template <typename Decode> LinkResult ReadInto(Operation& op, const char* command, Decode decode) {
    // A transfer failure from op.text is returned unchanged; a reply that arrives but does not
    // decode fails through op.fail with the command quoted before the decoder's message, for
    // example "\"Q\": " followed by the reason.
    QString reply;
    if (const LinkResult r = op.text(QString::fromLatin1(command), reply)) return r;
    const ReplyStatus status = decode(reply);
    if (!status.ok())
        return op.fail(status.Code,
                       QStringLiteral("\"%1\": %2").arg(QLatin1String(command), status.Message));
    return link_result::Ok;
}

} // namespace

Zk3Link::Zk3Link(RecorderLink& link) : link_(link) {}

LinkResult Zk3Link::ReadRecorderSetup(SettingTyp& setup) {
    Operation op(link_, QStringLiteral("Receiving setup from recorder..."));
    if (!op) return RefusedWhileBusy;
    const SummerTimeTable& summer = link_.SummerTime();

    QString code;
    // The setup code is requested, stored and applied before any other request, and SerialNo is
    // passed to NoteRecorder only after ApplySetupCode has run.
    if (const LinkResult r = op.text(QStringLiteral("Z"), code)) return r;
    setup.SetupCode = code;
    ApplySetupCode(setup);
    link_.NoteRecorder(setup.SerialNo);

    // Each entry pairs a request letter with the quantity whose codes its reply carries and a
    // pointer to the member the limits land in, so amplitude (G) and frequency (H) share one loop,
    // in that order.
    const struct {
        const char* command;
        ClassQuantity quantity;
        RealClassLimits SettingTyp::*limits;
    } classes[] = {{"G", ClassQuantity::Amplitude, &SettingTyp::AmpliClasses},
                   {"H", ClassQuantity::Frequency, &SettingTyp::FreqClasses}};
    for (const auto& c : classes)
        if (const LinkResult r = ReadInto(op, c.command, [&](const QString& reply) {
                return DecodeClassLimitsReply(reply, c.quantity, setup.*c.limits);
            }))
            return r;

    using Step = std::function<ReplyStatus(const QString&)>;
    // std::function lets lambdas of different types share one array; the array order is the order
    // of requests on the line, and each decoder writes only its own part of the setup.
    const std::pair<const char*, Step> steps[] = {
        {"Q", [&](const QString& reply) { return DecodeTimingReply(reply, setup); }},
        {"L", [&](const QString& reply) { return DecodeDatesReply(reply, setup, summer); }},
        {"b", [&](const QString& reply) { return DecodeFilterReply(reply, setup.TimeHistHyst); }},
        {"j", [&](const QString& reply) { return DecodeLowPassReply(reply, setup.LowPassFilter); }},
        {"k",
         [&](const QString& reply) { return DecodeFilterShiftReply(reply, setup.FilterShift); }},
        {"O", [&](const QString& reply) { return DecodeFilterReply(reply, setup.Hysteresis); }},
    };
    for (const auto& [command, decode] : steps)
        if (const LinkResult r = ReadInto(op, command, decode)) return r;
    return link_result::Ok;
}

LinkResult Zk3Link::SendRecorderSetup(const SettingTyp& original, bool asDefault) {
    Operation op(link_, QStringLiteral("Sending setup to recorder..."));
    if (!op) return RefusedWhileBusy;
    // The commands are built from this local copy, so the caller's setup is only read.
    const SettingTyp setup = original;
    const QString commands[] = {
        QLatin1Char('P') + TimingParameter(setup),
        QLatin1Char('K') + DatesParameter(setup, link_.SummerTime()),
        QLatin1Char('c') + FilterParameter(setup.TimeHistHyst),
        QLatin1Char('N') + FilterParameter(setup.Hysteresis),
        QLatin1Char('s') + LowPassParameter(setup.LowPassFilter),
        QLatin1Char('l') + FilterShiftText(setup.FilterShift),
    };
    // The two class-limit commands go first and wait SlowAckTicks for their acknowledgement; the
    // six commands of the array follow with op.ack's ordinary wait.
    if (const LinkResult r = op.ack(
            QLatin1Char('A') + ClassLimitsParameter(ClassQuantity::Amplitude, setup.AmpliClasses),
            RecorderLink::SlowAckTicks))
        return r;
    if (const LinkResult r = op.ack(
            QLatin1Char('B') + ClassLimitsParameter(ClassQuantity::Frequency, setup.FreqClasses),
            RecorderLink::SlowAckTicks))
        return r;
    for (const QString& command : commands)
        if (const LinkResult r = op.ack(command)) return r;
    // A recorder that took only part of the setup must not keep that part as its default.
    return asDefault ? SaveSettingsAsDefault() : link_result::Ok;
}

LinkResult Zk3Link::ReadMeasurementData(SettingTyp& setup, MeasurementData& data) {
    Operation op(link_, QStringLiteral("Receiving peak valley matrix from recorder..."));
    if (!op) return RefusedWhileBusy;
    // Both records are cleared first, so a transfer that fails part way leaves only what this
    // transfer has already set.
    ClearRecorderSetup(setup);
    ClearMeasurementData(data);
    // The shared statistics command fills the first recorder's record; only its
    // statistics part is taken.
    auto statistics = std::make_unique<talvero::MeasurementData>();
    if (const LinkResult r = link_.ReadStatistics(*statistics)) return r;
    data.MeasCount = statistics->MeasCount;
    data.FirstMeas = statistics->FirstMeas;
    data.LastMeas = statistics->LastMeas;
    // With no measurement, neither the setup nor any block is requested.
    if (data.MeasCount == 0)
        return op.fail(link_result::NoRecordedData,
                       QStringLiteral("The recorder holds no measurement."));
    if (const LinkResult r = ReadRecorderSetup(setup)) return r;
    return readMatrix(setup, data);
}

LinkResult Zk3Link::readMatrix(const SettingTyp& setup, MeasurementData& data) {
    Operation op(link_);
    if (!op) return RefusedWhileBusy;
    const int nA = setup.AmpliClasses.Count(), nF = setup.FreqClasses.Count();
    // Without frequency classes there would be no block to request, so this is refused as
    // incorrect data; zero amplitude classes still read nF blocks and store no counts.
    if (nF <= 0)
        return op.fail(link_result::IncorrectData,
                       QStringLiteral("The recorder's setup has no frequency classes."));
    op.startProgress();
    RecorderBlock block;
    for (int i = 0; i < nF; ++i) {
        // Block i holds the counts of frequency class i for every amplitude class; the count of
        // amplitude class a is read at ClassCountOffset(a), halved with integer division (a raw 7
        // gives 3) and stored at PV[a-1][i].
        if (const LinkResult r = op.block(QStringLiteral("xp%1").arg(i), block)) return r;
        // The recorder counts every cycle twice, once per half.
        for (int a = 1; a <= nA; ++a)
            data.PV[std::size_t(a - 1)][std::size_t(i)] =
                BlockUInt32(block, ClassCountOffset(a)) / 2;
        // Progress is reported against nF+1 steps, so with nF = 4 the last report is step 3 of 5;
        // cancel is checked only after a whole block, so the counts stored so far remain in data.
        op.progress(i, nF + 1);
        if (op.cancelRequested()) return link_result::Aborted;
    }
    return link_result::Ok;
}

LinkResult Zk3Link::NullBalance() {
    Operation op(link_, QStringLiteral("Null balance..."));
    if (!op) return RefusedWhileBusy;
    // The null balance is a single acknowledged "na" with the longer wait.
    return op.ack(QStringLiteral("na"), RecorderLink::SlowAckTicks);
}

LinkResult Zk3Link::SaveSettingsAsDefault() {
    Operation op(link_, QStringLiteral("Save current settings as default..."));
    if (!op) return RefusedWhileBusy;
    // A bare CR is the connection probe: the recorder would answer it, and nothing saved
    // would pass for saved.
    if (setDefaultCommand_.isEmpty())
        return op.fail(link_result::IncorrectData,
                       QStringLiteral("No command saves the settings as default."));
    // The command text is sent as it was set, whether from DefaultSetDefaultCommand or from
    // setSetDefaultCommand, and waits SlowAckTicks.
    return op.ack(setDefaultCommand_, RecorderLink::SlowAckTicks);
}

} // namespace talvero::zk3
