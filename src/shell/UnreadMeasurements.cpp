// Before a command clears the recorder (clear, reset, new parameters): what it would
// lose. The recorder adds every measurement to the counts it holds until it is cleared,
// so a read stores all it has so far; what a clear loses is what came after the last
// stored read of the same recording (the stored row that began when the recorder's
// first measurement was taken). When that cannot be known, the question says so and
// still lets the user go on: clearing is the remedy for a recorder whose statistics are
// garbled. Every question answers No on Enter.

#include "data/Errors.h"
#include "database/DataModule.h"
#include "link/RecorderLink.h"
#include "shell/RecorderMenuCommands.h"
#include "ui/Interaction.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace talvero {

namespace {

// The tables keep begin and end to the second, so one minute covers every rounding on
// the way.
constexpr DateTime SameTimeTolerance = 1.0 / (24 * 60);

bool SameTime(DateTime a, DateTime b) {
    return std::fabs(a - b) <= SameTimeTolerance;
}

QString Count(std::uint32_t n) {
    return QLocale(QLocale::English).toString(n);
}

// "1 measurement" / "1,234 measurements".
QString Measurements(std::uint32_t n) {
    return n == 1 ? QStringLiteral("1 measurement")
                  : QStringLiteral("%1 measurements").arg(Count(n));
}

// "1 measurement was" / "3 measurements were".
QString MeasurementsWere(std::uint32_t n) {
    return Measurements(n) + (n == 1 ? QStringLiteral(" was") : QStringLiteral(" were"));
}

// What the recorder holds that the tables do not.
struct Unread {
    std::uint32_t Total = 0;
    bool EarlierRead = false;         // a read of the same recording is stored
    std::optional<std::uint32_t> New; // measurements taken since; none: not known
};

struct Questions {
    QString ReadFirst; // Yes reads and stores before the command goes on
    QString LoseThem;  // Yes clears without reading
};

Questions QuestionsFor(const Unread& u) {
    const QString total = Measurements(u.Total);
    const bool one = u.Total == 1;
    if (!u.EarlierRead)
        return {QStringLiteral("The recorder holds %1 that %2 not been read.\n"
                               "Read %3 before the recorder is cleared?")
                    .arg(total, one ? QStringLiteral("has") : QStringLiteral("have"),
                         one ? QStringLiteral("it") : QStringLiteral("them")),
                one ? QStringLiteral("Clear the recorder and lose its unread measurement?")
                    : QStringLiteral("Clear the recorder and lose its %1 unread measurements?")
                          .arg(Count(u.Total))};
    if (!u.New)
        return {QStringLiteral("The recorder holds %1; how many of them were taken since its "
                               "last stored read is not known.\nRead the recorder again before "
                               "it is cleared?")
                    .arg(total),
                QStringLiteral("Clear the recorder and lose what it took since its last stored "
                               "read?")};
    return {QStringLiteral("%1 taken since the last stored read of this recorder; it holds %2 "
                           "in all.\nRead the recorder again before it is cleared?")
                .arg(MeasurementsWere(*u.New), total),
            QStringLiteral("Clear the recorder and lose the %1 taken since its last stored read?")
                .arg(*u.New == 1 ? QStringLiteral("measurement")
                                 : QStringLiteral("%1 measurements").arg(Count(*u.New)))};
}

} // namespace

std::optional<std::uint32_t> RecorderMenuCommands::storedMeasCount(const MatrixRow& row) const {
    if (hooks_.StoredMeasCount) return hooks_.StoredMeasCount(row);
    try {
        SettingTyp setup;
        auto data = std::make_unique<MeasurementData>();
        c_.DataModule->LoadMeasurement(row.FileName, setup, *data);
        return data->MeasCount;
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

bool RecorderMenuCommands::checkUnreadMeasurements(const std::uint16_t* knownSerialNo) {
    auto statistics = std::make_unique<MeasurementData>();
    ClearMeasurementData(*statistics);
    const LinkResult read = c_.Link->ReadStatistics(*statistics);
    if (read == link_result::IncorrectData) {
        // Dates that are no dates: the recorder cannot say what was read already.
        const QString held =
            statistics->MeasCount > 0
                ? QStringLiteral("The recorder holds %1, but its statistics carry no valid date")
                      .arg(Measurements(statistics->MeasCount))
                : QStringLiteral("The recorder's statistics are not valid");
        return c_.UI->confirm(held +
                              QStringLiteral(": whether it holds measurements that have not "
                                             "been read cannot be known.\nClear the recorder "
                                             "all the same?"));
    }
    if (Failed(read)) return false;
    if (statistics->MeasCount == 0) return true;
    std::uint16_t serialNo = 0;
    if (knownSerialNo) {
        serialNo = *knownSerialNo;
    } else if (hooks_.ReadSerialNo) {
        if (Failed(hooks_.ReadSerialNo(serialNo))) return false;
    } else {
        SettingTyp setup;
        ClearRecorderSetup(setup);
        if (Failed(c_.Link->ReadRecorderSetup(setup))) return false;
        serialNo = setup.SerialNo;
    }

    Unread unread;
    unread.Total = statistics->MeasCount;
    unread.New = statistics->MeasCount;
    const QList<MatrixRow> rows = c_.DataModule && c_.DataModule->isOpen()
                                      ? c_.DataModule->Matrices(serialNo)
                                      : QList<MatrixRow>();
    if (std::any_of(rows.begin(), rows.end(),
                    [&](const MatrixRow& row) { return SameTime(row.End, statistics->LastMeas); }))
        return true;
    // The last stored read of this recording: it began with the same first measurement.
    const MatrixRow* last = nullptr;
    for (const MatrixRow& row : rows)
        if (SameTime(row.Begin, statistics->FirstMeas) && (!last || row.End > last->End))
            last = &row;
    if (last) {
        unread.EarlierRead = true;
        const std::optional<std::uint32_t> stored = storedMeasCount(*last);
        unread.New = stored ? std::optional<std::uint32_t>(statistics->MeasCount -
                                                           std::min(*stored, statistics->MeasCount))
                            : std::nullopt;
        if (unread.New == 0u) return true;
    }

    const Questions questions = QuestionsFor(unread);
    if (c_.UI->confirm(questions.ReadFirst)) return readAndStore();
    // Clearing unread data takes two deliberate Yes.
    return c_.UI->confirm(questions.LoseThem);
}

} // namespace talvero
