// The long transfers: a whole measurement, the time-history list and samples, and the
// recorder dump. Each drives the meter and stops on Cancel: between two requests, or in
// the wait for a reply (RecorderLink::wait).

#include "data/Errors.h"
#include "data/TextLines.h"
#include "link/DumpFile.h"
#include "link/LinkOperation.h"
#include "link/RecorderLink.h"

namespace talvero {

namespace {
void FillCounts(const RecorderBlock& block, std::uint32_t* counts, int n) {
    for (int k = 1; k <= n; ++k)
        counts[k - 1] = BlockUInt32(block, ClassCountOffset(k));
}
} // namespace

LinkResult RecorderLink::ReadMeasurementData(SettingTyp& setup, MeasurementData& data) {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    Status status(*this, QStringLiteral("Receiving peak valley matrix from recorder..."));
    ClearRecorderSetup(setup);
    ClearMeasurementData(data);
    if (const LinkResult r = ReadStatistics(data)) return r;
    if (data.MeasCount == 0)
        return fail(link_result::NoRecordedData,
                    QStringLiteral("The recorder holds no measurement."));
    if (const LinkResult r = ReadRecorderSetup(setup)) return r;
    return readMatrices(setup, data);
}

LinkResult RecorderLink::readMatrices(const SettingTyp& setup, MeasurementData& data) {
    const int nA = setup.AmpliClasses.Count(), nF = setup.FreqClasses.Count();
    const int nW = setup.WindClasses.Count(), nT = setup.TemprClasses.Count();
    // Blocks are numbered by frequency class within wind class; without frequency
    // classes no block has a place.
    if (nF <= 0)
        return fail(link_result::IncorrectData,
                    QStringLiteral("The recorder's setup has no frequency classes."));
    const int rainflowBlocks = setup.HasWind ? nW : 1;
    const int pvBlocks = setup.HasWind ? nF * nW : nF;
    const int steps =
        pvBlocks + rainflowBlocks + (setup.HasWind ? 1 : 0) + (setup.HasTempr ? 1 : 0);
    int step = 0;
    meter_ = 0;
    user_.setProgress(0);
    RecorderBlock block;
    // A dump of this recorder is refused at the same block.
    const std::optional<PeakValleyCell> outside = FirstPeakValleyBlockOutside(setup);

    for (int i = 0; i < pvBlocks; ++i) {
        if (const LinkResult r = blockRequest(QStringLiteral("xp%1").arg(i), block)) return r;
        const int f = PeakValleyBlockFrequency(i, nF), w = PeakValleyBlockWind(i, nF);
        if (outside && outside->Block == i) {
            // The recorder's counts do not fit its own setup: shown as ever, but the
            // incomplete matrix is not handed on as a measurement.
            user_.inform(QStringLiteral("j:%1 k:%2").arg(f).arg(w));
            return fail(link_result::IncorrectData,
                        QStringLiteral("Peak-valley block %1 belongs to frequency class %2 and "
                                       "wind class %3, outside the setup's %4 x %5 classes.")
                            .arg(i)
                            .arg(f)
                            .arg(w)
                            .arg(nF)
                            .arg(nW));
        }
        for (int a = 1; a <= nA; ++a)
            data.PV[a - 1][f - 1][w - 1] = BlockUInt32(block, ClassCountOffset(a)) / 2;
        progress(step++, steps);
        if (user_.cancelRequested()) return link_result::Aborted;
    }
    for (int q = 0; q < rainflowBlocks && q < MaxWindClasses; ++q) {
        if (const LinkResult r = blockRequest(QStringLiteral("xr%1").arg(q), block)) return r;
        for (int a = 1; a <= nA; ++a)
            data.RF[a - 1][q] = BlockUInt32(block, ClassCountOffset(a));
        progress(step++, steps);
        if (user_.cancelRequested()) return link_result::Aborted;
    }
    if (setup.HasWind) {
        if (const LinkResult r = blockRequest(QStringLiteral("xw"), block)) return r;
        FillCounts(block, data.WindCounts.data(), std::min(nW, MaxWindClasses));
        progress(step++, steps);
    }
    if (setup.HasTempr) {
        if (const LinkResult r = blockRequest(QStringLiteral("xt"), block)) return r;
        FillCounts(block, data.TemprCounts.data(), std::min(nT, MaxClasses));
        progress(step++, steps);
    }
    return user_.cancelRequested() ? link_result::Aborted : link_result::Ok;
}

LinkResult RecorderLink::ReadTimeHistoryMarkers(std::uint8_t& first, std::uint8_t& second) {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    Status status(*this, QStringLiteral("Receiving time history list from recorder..."));
    RecorderBlock block;
    if (const LinkResult r = blockRequest(QStringLiteral("xB"), block)) return r;
    DecodeStoreNumbersBlock(block, first, second);
    return link_result::Ok;
}

LinkResult RecorderLink::ReadTimeHistoryList(TimeHistoryData& th) {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    Status status(*this, QStringLiteral("Receiving time history list from recorder..."));
    RecorderBlock block;
    if (const LinkResult r = blockRequest(QStringLiteral("xB"), block)) return r;
    DecodeStoreNumbersBlock(block, th.StoreFirst, th.StoreSecond);
    const int count = th.StoreSecond != 0 ? TimeHistorySlots - 1 : th.StoreFirst;
    th.EntryCount = 0;
    if (count == 0) return link_result::Ok;

    meter_ = 0;
    user_.setProgress(0);
    int slot = th.StoreSecond;
    int read = 0;
    // With second = first the ring is full: every slot once, 224 entries.
    do {
        TimeHistoryEntry& entry = th.Entries[std::size_t(read)];
        entry = {};
        entry.Slot = static_cast<std::uint8_t>(slot);
        if (const LinkResult r = blockRequest(QStringLiteral("xh%1").arg(slot), block)) return r;
        DecodeTimeHistoryEntryBlock(block, entry, summer_);
        slot = (slot + 1) % TimeHistorySlots;
        th.EntryCount = static_cast<std::uint8_t>(++read);
        progress(read, count);
        if (user_.cancelRequested()) return link_result::Aborted;
    } while (slot != th.StoreFirst && read < TimeHistorySlots);
    return link_result::Ok;
}

LinkResult RecorderLink::ReadTimeHistory(TimeHistoryData& th, int slot, bool showProgress) {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    Status status(*this, QStringLiteral("Receiving time history data from recorder..."));
    if (slot < 0 || slot >= TimeHistorySlots)
        return fail(link_result::IncorrectData, QStringLiteral("There is no slot %1.").arg(slot));
    constexpr int Parts = TimeHistorySamples / 128;
    if (showProgress) {
        meter_ = 0;
        user_.setProgress(0);
    }
    RecorderBlock block;
    for (int k = 0; k < Parts; ++k) {
        if (const LinkResult r = blockRequest(QStringLiteral("xH%1").arg(k + slot * Parts), block))
            return r;
        std::copy_n(block.begin() + BlockPayloadOffset, 128, th.Samples.begin() + k * 128);
        if (showProgress) progress(k, Parts);
        // Cancel ends the transfer between two requests; a time history whose last part
        // has arrived is whole, and the caller decides what Cancel means for it.
        if (k + 1 < Parts && user_.cancelRequested()) return link_result::Aborted;
    }
    return link_result::Ok;
}

LinkResult RecorderLink::dumpTo(TextLineWriter& out) {
    {
        Status status(*this, QStringLiteral("Receiving setup from recorder..."));
        for (const char* command : {"Z", "G", "H", "I", "J", "Q", "L", "b", "O"}) {
            QString reply;
            if (const LinkResult r = textRequest(QString::fromLatin1(command), reply)) return r;
            out.add(reply);
        }
    }
    RecorderBlock block;
    if (const LinkResult r = blockRequest(QStringLiteral("xs"), block)) return r;
    AddDumpBlock(out, block);

    QStringList requests;
    for (int i = 0; i < DumpPeakValleyBlocks; ++i)
        requests << QStringLiteral("xp%1").arg(i);
    for (int i = 0; i < DumpRainflowBlocks; ++i)
        requests << QStringLiteral("xr%1").arg(i);
    requests << QStringLiteral("xw") << QStringLiteral("xt");
    meter_ = 0;
    user_.setProgress(0);
    for (int s = 0; s < requests.size(); ++s) {
        if (const LinkResult r = blockRequest(requests[s], block)) return r;
        AddDumpBlock(out, block);
        progress(s, static_cast<int>(requests.size()));
        if (user_.cancelRequested()) return link_result::Aborted;
    }
    return link_result::Ok;
}

LinkResult RecorderLink::DumpRecorderData(const QString& path) {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    Status status(*this, QStringLiteral("Receiving peak valley matrix from recorder..."));
    TextLineWriter out;
    out.reserve(DumpBlockCount * RecorderBlockSize * 5 + 512);
    unreadableDump_.clear();
    const LinkResult result = dumpTo(out);
    // An unfinished dump would import as a recorder with empty matrices: nothing is
    // written, and a dump already there stays as it was.
    if (result != link_result::Ok) return result;
    // A whole dump is written under its name only when it reads back as Import reads
    // it. One that does not (a garbled reply, a date that is none) is what a fault report
    // needs: it is kept under a name that says it is unreadable.
    const QString kept = UnreadableDumpPath(path);
    const ReplyStatus readBack = CheckDumpContent(kept, out.content(), summer_);
    if (readBack.ok()) {
        out.save(path);
        return link_result::Ok;
    }
    QString keeping;
    try {
        out.save(kept);
        unreadableDump_ = kept;
        keeping = QStringLiteral("what the recorder sent is kept in %1.").arg(kept);
    } catch (const ConvertError& e) {
        keeping =
            QStringLiteral("what the recorder sent could not be kept either: %1").arg(e.text());
    }
    return fail(readBack.Code,
                QStringLiteral("%1 The dump would not import, so nothing was written "
                               "to %2; %3")
                    .arg(readBack.Message, path, keeping));
}

LinkResult RecorderLink::ImportDumpFile(SettingTyp& setup, MeasurementData& data,
                                        const QString& path) {
    Operation op(*this);
    if (!op) return RefusedWhileBusy;
    ClearRecorderSetup(setup);
    ClearMeasurementData(data);
    const DateTextCorrection correct = [this](const QString& caption, const QString& received) {
        return correction(caption, QStringLiteral("DDMMYYYYHHMM"), received);
    };
    // Refused where the live read of the dumped recorder would be (no measurement, no
    // frequency classes, blocks outside the classes).
    const ReplyStatus status = LoadDumpFile(path, setup, data, summer_, correct);
    if (!status.ok()) return fail(status.Code, status.Message);
    return link_result::Ok;
}

} // namespace talvero
