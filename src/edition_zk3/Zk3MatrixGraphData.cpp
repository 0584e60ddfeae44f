/*
 * Turns a measurement's setup and corrected PV matrix into the content of one of three graph
 * pages. BuildMatrixGraph chooses the titles, class labels and ranges, axis limits and plot form
 * by kind. FillSeries then sums the matrix rows or columns for the two distributions, or finds the
 * highest non-zero amplitude class in each frequency class for the third. Every class count is
 * clamped to 0..MaxClasses before the matrix is indexed.
 */
#include "edition_zk3/Zk3MatrixGraphData.h"

#include <algorithm>
#include <vector>

namespace talvero::zk3 {

namespace {

// Below this a sum counts as nothing; on the logarithmic axes such a class is drawn at 1,
// the axis start, so that no bar shows.
constexpr double Tiny = 1e-10;

int ClassCount(const RealClassLimits& limits) {
    // A negative count gives 0 and one above MaxClasses gives MaxClasses, so the loops that use it
    // stay within the matrix.
    return std::clamp(limits.Count(), 0, MaxClasses);
}

std::vector<double> Uppers(const RealClassLimits& limits) {
    std::vector<double> uppers;
    // The upper limits of classes 1..n, in order.
    for (int k = 1; k <= ClassCount(limits); ++k)
        uppers.push_back(limits.Upper(k));
    return uppers;
}

std::vector<double> Positions(int n) {
    std::vector<double> y;
    // Class k is drawn at y = k; for example, n = 3 gives {1, 2, 3}.
    for (int k = 1; k <= n; ++k)
        y.push_back(k);
    return y;
}

double AtLeastOne(double value) {
    // For example, 0 and 5e-11 both become 1, while 3 stays 3.
    return value < Tiny ? 1.0 : value;
}

// The end of the maximum-amplitude graph's frequency axis; an axis needs some length even
// for a setup without frequency classes.
double LastFrequencyLimit(const RealClassLimits& freq) {
    const int n = ClassCount(freq);
    const double upper = n > 0 ? freq.Upper(n) : 0;
    // With no frequency classes, or a last upper limit that is not positive, the axis ends at 1.
    return upper > 0 ? upper : 1;
}

struct KindText {
    const char* left;
    const char* bottom;
};

const KindText& TextOf(Zk3GraphKind kind) {
    static const KindText texts[Zk3GraphKindCount] = {
        {"Amplitude (p-p) [mm]", "Number of cycles"},
        {"Frequency [Hz]", "Number of cycles"},
        {"Amplitude (p-p) [mm]", "Frequency [Hz]"},
    };
    // The kind is clamped, so a value out of range gets the first or last texts; for example, 7
    // gets the maximum-amplitude texts.
    return texts[std::clamp<int>(kind, 0, Zk3GraphKindCount - 1)];
}

GraphSeries FillSeries(Zk3GraphKind kind, const SettingTyp& setup, const MeasurementData& data) {
    const int nA = ClassCount(setup.AmpliClasses);
    const int nF = ClassCount(setup.FreqClasses);
    const PVMatrix& pv = data.CorrectedPV;
    GraphSeries s{IsCorrected(data) ? QStringLiteral("Corrected")
                                    : QString::fromUtf8(MeasuredSeriesName),
                  {},
                  {},
                  {}};
    switch (kind) {
    case AmplitudeClassesKind:
        for (int a = 0; a < nA; ++a) {
            double sum = 0;
            for (int f = 0; f < nF; ++f)
                sum += pv[a][f];
            // Values holds the true sum, with near-zero sums set to 0, while X holds at least 1
            // for the logarithmic axis.
            s.Values.push_back(sum < Tiny ? 0.0 : sum);
            s.X.push_back(AtLeastOne(sum));
        }
        s.Y = Positions(nA);
        break;
    case FrequencyClassesKind:
        for (int f = 0; f < nF; ++f) {
            double sum = 0;
            for (int a = 0; a < nA; ++a)
                sum += pv[a][f];
            s.Values.push_back(sum < Tiny ? 0.0 : sum);
            s.X.push_back(AtLeastOne(sum));
        }
        s.Y = Positions(nF);
        break;
    default:
        for (int f = 0; f < nF; ++f) {
            // highest is the 1-based number of the topmost non-zero amplitude class, or 0 when the
            // column is empty; counts only in a = 0 and a = 2 give 3.
            int highest = 0;
            for (int a = 0; a < nA; ++a)
                if (pv[a][f] != 0) highest = a + 1;
            // The last frequency class sits at LastFrequencyLimit, which falls back to 1; every
            // other class sits at its own upper limit.
            s.X.push_back(f + 1 == nF ? LastFrequencyLimit(setup.FreqClasses)
                                      : setup.FreqClasses.Upper(f + 1));
            s.Y.push_back(highest);
        }
        break;
    }
    return s;
}

} // namespace

PageList BuildPageList() {
    PageList list;
    // All three kinds, 0 to 2, in page order.
    for (int kind = 0; kind < Zk3GraphKindCount; ++kind)
        list.Kinds.append(kind);
    return list;
}

void ApplyBundleInputs(MeasurementData& data, const BundleInputs& inputs) {
    data.TensionForce = inputs.TensionForce;
    data.ConductorWeight = inputs.ConductorWeight;
    data.SpacerDist = inputs.SpacerDist;
    data.SubspanLength = inputs.SubspanLength;
}

QString GraphTitle(Zk3GraphKind kind, bool corrected) {
    const QString state =
        corrected ? QStringLiteral(" (corrected)") : QStringLiteral(" (measured)");
    switch (kind) {
    case AmplitudeClassesKind:
        return QStringLiteral("Amplitude classes") + state;
    case FrequencyClassesKind:
        // The frequency graph has no corrected or measured suffix.
        return QStringLiteral("Frequency classes");
    default:
        return QStringLiteral("Maximum amplitude") + state;
    }
}

MatrixGraph BuildMatrixGraph(Zk3GraphKind shown, const SettingTyp& setup,
                             const MeasurementData& data, MeasurementKey key) {
    const Zk3GraphKind kind = Zk3GraphKindOfPage(shown);
    MatrixGraph g;
    g.Kind = kind;
    g.Title = GraphTitle(kind, IsCorrected(data));
    g.LeftTitle = QString::fromUtf8(TextOf(kind).left);
    g.BottomTitle = QString::fromUtf8(TextOf(kind).bottom);

    // Only the frequency graph puts frequency classes on its y axis; the other two graphs use
    // amplitude classes.
    const bool frequencyAxis = kind == FrequencyClassesKind;
    const RealClassLimits& classes = frequencyAxis ? setup.FreqClasses : setup.AmpliClasses;
    g.ClassLabels = MakeClassLabels(Uppers(classes), LabelForm::OneDecimal, 1.0);
    g.ClassRanges = MakeClassRanges(classes.Lowest(), Uppers(classes));

    // The maximum-amplitude graph has a linear x axis from 0 to the last frequency limit, drawn as
    // lines. The others have a logarithmic x axis from 1 to 1e8, drawn as bars.
    if (kind == MaximumAmplitudeKind) {
        g.XMin = 0;
        g.XMax = LastFrequencyLimit(setup.FreqClasses);
        g.XTick = RoundTickStep(g.XMax - g.XMin);
        g.Plot = PlotForm::Lines;
    } else {
        g.LogX = true;
        g.XMin = 1;
        g.XMax = 1e8;
        g.XTick = 10;
        g.Plot = PlotForm::Bars;
    }

    g.Series.push_back(FillSeries(kind, setup, data));
    const int pointCount = static_cast<int>(g.Series.front().X.size());
    g.YMin = 0;
    g.YMax = ClassCount(classes) + 1;
    // For example, 5 classes give YMax 6 and 5 points, so 6 / 5 * 0.5 = 0.6; with no points the
    // thickness is 0.5.
    g.BarThickness = pointCount > 0 ? (g.YMax - g.YMin) / pointCount * 0.5 : 0.5;
    // The amplitude graphs repeat their class axis on the right, bare.
    g.RightAxis = !frequencyAxis;

    g.RecorderText = QStringLiteral("Recorder No.: %1").arg(key.SerialNo);
    g.MeasurementText = QStringLiteral("Measurement No.: %1").arg(key.MeasNo);
    // For example, recorder 12 and measurement 3 give "12-3".
    g.NameStem = QStringLiteral("%1-%2").arg(key.SerialNo).arg(key.MeasNo);
    return g;
}

} // namespace talvero::zk3
