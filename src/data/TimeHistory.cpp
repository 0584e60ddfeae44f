/*
 * Writes and reads the .THS file: five header lines (tag, version, setup code, serial number,
 * duration), then the body, one value per line. The body holds the list count, date, peak value,
 * two store numbers and all samples. Saving forms the whole content first and writes it through
 * TextLineWriter. Reading takes the lines through TextLineReader in the same order, so
 * AddTimeHistoryBody and ReadTimeHistoryBody must stay in step.
 */
#include "data/TimeHistory.h"

#include "data/FileAccess.h"
#include "data/TextLines.h"

namespace talvero {

void ClearTimeHistoryData(TimeHistoryData& th) {
    th = TimeHistoryData{};
}

QByteArray TimeHistoryFileContent(const SettingTyp& setup, const TimeHistoryData& th) {
    TextLineWriter out;
    out.add(QString::fromLatin1(TimeHistoryFileTag));
    out.add(QString::fromLatin1(TimeHistoryFileVersion));
    out.add(setup.SetupCode);
    out.add(setup.SerialNo);
    out.add(setup.HistDuration);
    AddTimeHistoryBody(out, th);
    return out.content();
}

void AddTimeHistoryBody(TextLineWriter& out, const TimeHistoryData& th) {
    out.add(th.EntryCount);
    out.addReal(th.DateTime);
    out.add(th.PeakValue);
    out.add(th.StoreFirst);
    out.add(th.StoreSecond);
    for (const std::uint8_t sample : th.Samples)
        out.add(sample);
}

void SaveTimeHistoryFile(const QString& path, const SettingTyp& setup, const TimeHistoryData& th) {
    TextLineWriter out;
    // The bytes come from TimeHistoryFileContent, so a saved file holds exactly the content that
    // function returns.
    out.addBytes(TimeHistoryFileContent(setup, th));
    out.save(path);
}

void LoadTimeHistoryFile(const QString& path, SettingTyp& setup, TimeHistoryData& th) {
    TextLineReader lines(path, MaxTimeHistoryFileBytes);
    ReadTimeHistoryFile(lines, setup, th);
}

void ReadTimeHistoryFile(TextLineReader& lines, SettingTyp& setup, TimeHistoryData& th) {
    // Both lines are skipped unread, so a file with another tag or version still loads.
    lines.skipLines(2, "the file tag"); // any text is accepted on both lines
    setup.SetupCode = lines.nextLine("the setup code");
    // The range checks keep each narrowing cast lossless, e.g. a serial number of 70000 raises
    // instead of wrapping.
    setup.SerialNo = static_cast<std::uint16_t>(lines.nextInteger("the serial number", 0, 65535));
    setup.HistDuration =
        static_cast<std::uint8_t>(lines.nextInteger("the time-history duration", 0, 255));
    ReadTimeHistoryBody(lines, th);
}

// EntryCount is bounded by TimeHistorySlots (224), which also fits the uint8_t it is cast to.
void ReadTimeHistoryBody(TextLineReader& lines, TimeHistoryData& th) {
    // The list itself is not stored; a count beyond its slots would point past it.
    th.EntryCount = static_cast<std::uint8_t>(
        lines.nextInteger("the number of list entries", 0, TimeHistorySlots));
    th.DateTime = lines.nextDate("the date of the time history");
    th.PeakValue = static_cast<std::uint8_t>(lines.nextInteger("the peak value", 0, 255));
    th.StoreFirst = static_cast<std::uint8_t>(lines.nextInteger("the first store number", 0, 255));
    th.StoreSecond =
        static_cast<std::uint8_t>(lines.nextInteger("the second store number", 0, 255));
    // Each of the 2048 samples must be present; a value up to 2147483647 is taken modulo 256 (300
    // becomes 44), and a negative one raises.
    for (auto& sample : th.Samples)
        sample = static_cast<std::uint8_t>(lines.nextInteger("a sample", 0, 2147483647) % 256);
}

} // namespace talvero
