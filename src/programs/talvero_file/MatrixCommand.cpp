/*
 * Prints a measurement's peak-valley matrix as CSV, one row for each combination of classes, with
 * each class's number and limits. A subspan measurement gives amplitude-by-frequency rows; any
 * other measurement gives amplitude by frequency by wind, nested in that order. Class counts are
 * clamped to 0..MaxClasses before PV is indexed.
 */
#include "FileToolCommand.h"
#include "RecordJson.h"
#include "ToolFiles.h"

#include <algorithm>

namespace talvero::filetool {
namespace {

// Limits of class k, blank where the setup defines no such class.
QString Limits(const ClassLimits& limits, int k) {
    // A class past the defined count still yields two empty columns, so every row has the header's
    // column count.
    if (k > limits.Count()) return QStringLiteral(",");
    return QStringLiteral("%1,%2").arg(limits.Lower(k)).arg(limits.Upper(k));
}

QString Limits(const zk3::RealClassLimits& limits, int k) {
    if (k > limits.Count()) return QStringLiteral(",");
    return QStringLiteral("%1,%2").arg(limits.Lower(k)).arg(limits.Upper(k));
}

// The subspan recorder's matrix has no wind dimension.
QString Zk3Csv(const zk3::SettingTyp& s, const zk3::MeasurementData& d) {
    // Clamping keeps the indexes within the bounds of PV, and a negative count gives no rows.
    const int nA = std::clamp(s.AmpliClasses.Count(), 0, MaxClasses);
    const int nF = std::clamp(s.FreqClasses.Count(), 0, MaxClasses);
    QString csv = QStringLiteral(
        "Amplitude,AmplitudeLow,AmplitudeHigh,Frequency,FrequencyLow,FrequencyHigh,PV\n");
    // Rows run through every frequency for each amplitude; for example, 2 amplitude and 3
    // frequency classes give 6 rows.
    for (int a = 1; a <= nA; ++a)
        for (int f = 1; f <= nF; ++f)
            csv += QStringLiteral("%1,%2,%3,%4,%5\n")
                       .arg(a)
                       .arg(Limits(s.AmpliClasses, a))
                       .arg(f)
                       .arg(Limits(s.FreqClasses, f))
                       .arg(d.PV[a - 1][f - 1]);
    return csv;
}

int Matrix(const QStringList& args, CommandIO& io) {
    // Exactly one file name is accepted, with no options.
    if (args.size() != 1) {
        io.err << "usage: talvero-file matrix FILE\n";
        return 2;
    }
    const LoadedFile file = LoadAnyMeasurement(args.first());
    if (file.program == Program::Zk3) {
        io.out << Zk3Csv(file.zk3Setup, file.zk3Data);
        return 0;
    }
    const SettingTyp& s = file.setup;
    const int nA = std::clamp(s.AmpliClasses.Count(), 0, MaxClasses);
    const int nF = std::clamp(s.FreqClasses.Count(), 0, MaxClasses);
    // Where w goes past the defined wind classes, Limits prints blank limits.
    const int nW = UsedWindClasses(s);
    QString csv = QStringLiteral("Amplitude,AmplitudeLow,AmplitudeHigh,Frequency,FrequencyLow,"
                                 "FrequencyHigh,Wind,WindLow,WindHigh,PV\n");
    for (int a = 1; a <= nA; ++a)
        for (int f = 1; f <= nF; ++f)
            for (int w = 1; w <= nW; ++w)
                csv += QStringLiteral("%1,%2,%3,%4,%5,%6,%7\n")
                           .arg(a)
                           .arg(Limits(s.AmpliClasses, a))
                           .arg(f)
                           .arg(Limits(s.FreqClasses, f))
                           .arg(w)
                           .arg(Limits(s.WindClasses, w))
                           .arg(file.data.PV[a - 1][f - 1][w - 1]);
    io.out << csv;
    return 0;
}

// Registered as not needing a GUI.
const FileToolCommand matrix("matrix", "matrix FILE             the peak-valley matrix as CSV",
                             false, Matrix);

} // namespace
} // namespace talvero::filetool
