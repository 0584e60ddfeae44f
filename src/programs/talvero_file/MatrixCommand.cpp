#include "FileToolCommand.h"
#include "RecordJson.h"
#include "ToolFiles.h"

namespace talvero::filetool {
namespace {

// Limits of class k, blank where the setup defines no such class.
QString Limits(const ClassLimits& limits, int k) {
    if (k > limits.Count()) return QStringLiteral(",");
    return QStringLiteral("%1,%2").arg(limits.Lower(k)).arg(limits.Upper(k));
}

int Matrix(const QStringList& args, CommandIO& io) {
    if (args.size() != 1) {
        io.err << "usage: talvero-file matrix FILE\n";
        return 2;
    }
    const LoadedFile file = LoadMeasurement(args.first());
    const SettingTyp& s = file.setup;
    const int nA = std::clamp(s.AmpliClasses.Count(), 0, MaxClasses);
    const int nF = std::clamp(s.FreqClasses.Count(), 0, MaxClasses);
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

const FileToolCommand matrix("matrix", "matrix FILE             the peak-valley matrix as CSV",
                             false, Matrix);

} // namespace
} // namespace talvero::filetool
