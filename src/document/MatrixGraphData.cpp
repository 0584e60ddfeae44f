/*
 * Builds the graph pages of one evaluation. BuildPageList picks the graph kinds the setup and the
 * damage results allow; BuildMatrixGraph takes titles from TextOf, the class axis with its labels
 * and ranges from the setup, sets the value axis per kind, then lets FillSeries compute the
 * plotted series from the counts and damage arrays. Class counts from the setup are clamped to the
 * array sizes before any indexing. Cycle graphs use a logarithmic value axis where drawn values
 * below Tiny sit at 1, and WithLinearValueAxis turns such a graph into a linear one from the real
 * values kept alongside.
 */
#include "document/MatrixGraphData.h"

#include "data/MeasurementKey.h"
#include "data/PictureFormat.h"
#include "evaluation/Lifetime.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace talvero {

namespace {

// Below this a count or a sum counts as nothing; on the logarithmic axes such a class
// is drawn at 1, left of the axis start, so that no bar shows.
constexpr double Tiny = 1e-10;

int ClassCount(const ClassLimits& limits, int most) {
    // A setup claiming more classes than the arrays hold is cut to most, and a negative count
    // gives 0.
    return std::clamp(limits.Count(), 0, most);
}

// Without a wind sensor the recorder counts everything in wind class 1.
int WindSlots(const SettingTyp& setup) {
    return setup.HasWind ? std::max(1, ClassCount(setup.WindClasses, MaxWindClasses)) : 1;
}

// Counts of amplitude class a, summed over every frequency and wind class and scaled to a year:
// counts 3 and 5 with YearFactor 2 give 16.
double CyclesPerYearOfAmplitude(const SettingTyp& setup, const EvaluationResult& data, int a) {
    const int nF = ClassCount(setup.FreqClasses, MaxClasses);
    const int nW = WindSlots(setup);
    double sum = 0;
    for (int f = 0; f < nF; ++f)
        for (int w = 0; w < nW; ++w)
            sum += data.Counts.PV[a][f][w] * data.YearFactor;
    return sum;
}

double CyclesPerYearOfFrequency(const SettingTyp& setup, const EvaluationResult& data, int f) {
    const int nA = ClassCount(setup.AmpliClasses, MaxClasses);
    const int nW = WindSlots(setup);
    double sum = 0;
    for (int a = 0; a < nA; ++a)
        for (int w = 0; w < nW; ++w)
            sum += data.Counts.PV[a][f][w] * data.YearFactor;
    return sum;
}

double AtLeastOne(double value) {
    // Drawn values only; the real value is kept in the series' Values.
    return value < Tiny ? 1.0 : value;
}

template <typename Values>
std::vector<double> Percentages(const Values& values, int n, double smallestSum) {
    double sum = 0;
    for (int k = 0; k < n; ++k)
        sum += static_cast<double>(values[static_cast<std::size_t>(k)]);
    if (sum < smallestSum) sum = 1;
    std::vector<double> out;
    for (int k = 0; k < n; ++k)
        out.push_back(static_cast<double>(values[static_cast<std::size_t>(k)]) * 100.0 / sum);
    return out;
}

std::vector<double> Positions(int n) {
    // Class k is drawn at height k, matching the 1-based Class that GraphTable recognises.
    std::vector<double> y;
    for (int k = 1; k <= n; ++k)
        y.push_back(k);
    return y;
}

// Upper limit of the last frequency class, the end of the maximum-amplitude graph.
double LastFrequencyLimit(const ClassLimits& freq) {
    const int n = ClassCount(freq, MaxClasses);
    // An unset or non-positive last limit falls back to the top of the limits, and to at least 1,
    // so the axis end stays positive.
    const double upper = n > 0 ? freq.Upper(n) : 0;
    return upper > 0 ? upper : std::max<double>(freq.Top(), 1);
}

struct KindText {
    const char* title;
    const char* left;
    const char* bottom;
};

const KindText& TextOf(GraphKind kind) {
    static const KindText texts[GraphKindCount] = {
        {"Amplitude classes", "Amplitude (p-p) [µm]", "Cycles per year"},
        {"Frequency classes", "Frequency [Hz]", "Cycles per year"},
        {"Wind array", "Wind velocity [m/s]", "Number of entries [%]"},
        {"Temperature array", "Temperature [° C]", "Number of entries [%]"},
        {"Accumulated amplitude cycles", "Amplitude (p-p) [µm]", "Cycles per year"},
        {"Maximum amplitude", "Amplitude (p-p) [µm]", "Frequency [Hz]"},
        {"Damage per amplitude class", "Amplitude (p-p) [µm]", "Damage [%]"},
        {"Damage per frequency class", "Frequency [Hz]", "Damage [%]"},
        {"Damage per wind class", "Wind velocity [m/s]", "Damage [%]"},
    };
    // An index outside the kinds is clamped, so it takes the first or last texts instead of
    // reading past the table.
    return texts[std::clamp<int>(kind, 0, GraphKindCount - 1)];
}

const ClassLimits& ClassAxisOf(GraphKind kind, const SettingTyp& setup) {
    // Amplitude limits serve the amplitude, accumulated, maximum-amplitude and
    // damage-per-amplitude graphs.
    switch (kind) {
    case FrequencyClassesGraph:
    case DamagePerFrequencyGraph:
        return setup.FreqClasses;
    case WindArrayGraph:
    case DamagePerWindGraph:
        return setup.WindClasses;
    case TemperatureArrayGraph:
        return setup.TemprClasses;
    default:
        return setup.AmpliClasses;
    }
}

int MostClasses(GraphKind kind) {
    return kind == WindArrayGraph || kind == DamagePerWindGraph ? MaxWindClasses : MaxClasses;
}

// The series starts with one Y position per class; cycle graphs fill Values and get their drawn X
// below, while percentage graphs set X directly and leave Values empty.
void FillSeries(MatrixGraph& g, GraphKind kind, const EvaluationResult& data, int n) {
    const SettingTyp& setup = data.Setup;
    GraphSeries s{QString::fromUtf8(MeasuredSeriesName), {}, Positions(n), {}};
    switch (kind) {
    case AmplitudeClassesGraph:
        for (int k = 0; k < n; ++k)
            s.Values.push_back(CyclesPerYearOfAmplitude(setup, data, k));
        break;
    case FrequencyClassesGraph:
        for (int k = 0; k < n; ++k)
            s.Values.push_back(CyclesPerYearOfFrequency(setup, data, k));
        break;
    case WindArrayGraph:
        s.X = Percentages(data.Counts.WindCounts, n, 1.0);
        break;
    case TemperatureArrayGraph:
        s.X = Percentages(data.Counts.TemprCounts, n, 1.0);
        break;
    case AccumulatedCyclesGraph: {
        s.Values.assign(static_cast<std::size_t>(n), 0.0);
        double running = 0;
        // Summed from the top class down, so class k holds the cycles of classes k and above: 5,
        // 3, 2 become 10, 5, 2.
        for (int k = n - 1; k >= 0; --k) {
            running += CyclesPerYearOfAmplitude(setup, data, k);
            s.Values[static_cast<std::size_t>(k)] = running;
        }
        break;
    }
    // One point per frequency class: X is its upper limit, Y the highest 1-based amplitude class
    // with any count, 0 when there are none. Y is cleared because the positions made for n do not
    // apply.
    case MaximumAmplitudeGraph: {
        const int nF = ClassCount(setup.FreqClasses, MaxClasses);
        const int nA = ClassCount(setup.AmpliClasses, MaxClasses);
        const int nW = WindSlots(setup);
        s.Y.clear();
        for (int f = 0; f < nF; ++f) {
            int highest = 0;
            for (int a = 0; a < nA; ++a)
                for (int w = 0; w < nW; ++w)
                    if (data.Counts.PV[a][f][w] != 0) highest = a + 1;
            // The last point ends at the same limit BuildMatrixGraph uses as the axis end.
            const double upper = f + 1 == nF ? LastFrequencyLimit(setup.FreqClasses)
                                             : setup.FreqClasses.Upper(f + 1);
            s.X.push_back(upper);
            s.Y.push_back(highest);
        }
        break;
    }
    case DamagePerAmplitudeGraph:
        s.X = Percentages(data.DamageByAmplitude, n, Tiny);
        break;
    case DamagePerFrequencyGraph:
        s.X = Percentages(data.DamageByFrequency, n, Tiny);
        break;
    case DamagePerWindGraph:
        s.X = Percentages(data.DamageByWind, n, Tiny);
        break;
    }
    // On the logarithmic axes nothing is drawn at 1, left of the axis start.
    if (!s.Values.empty())
        for (double value : s.Values)
            s.X.push_back(AtLeastOne(value));
    g.Series.push_back(std::move(s));

    // The allowed-cycles curve needs damage results; its values below Tiny are kept as 0, while
    // the drawn point sits at 1.
    if (kind == AccumulatedCyclesGraph && HasDamage(data)) {
        GraphSeries allowed{QStringLiteral("Allowed (S-N curve)"), {}, Positions(n), {}};
        for (int k = 0; k < n; ++k) {
            const double cycles = data.AllowedCycles[static_cast<std::size_t>(k)];
            allowed.Values.push_back(cycles < Tiny ? 0.0 : cycles);
            allowed.X.push_back(AtLeastOne(cycles));
        }
        g.Series.push_back(std::move(allowed));
        // Two curves of one colour scheme: which is which must be readable on paper too.
        g.Legend = {g.Series[0].Name, g.Series[1].Name};
    }
}

} // namespace

bool HasFactor(const EvaluationResult& data) {
    return data.Conductor.Factor > 0;
}

bool HasDamage(const EvaluationResult& data) {
    // Damage graphs need both a positive factor and a computable evaluation.
    return HasFactor(data) && data.Status.Computable;
}

PageList BuildPageList(const EvaluationResult& data) {
    const SettingTyp& setup = data.Setup;
    PageList list;
    const bool damage = HasDamage(data);
    // Entries follow the GraphKind order of TextOf: the wind graphs need a wind sensor, the
    // temperature graph a temperature sensor, the damage graphs damage results.
    const std::array<bool, GraphKindCount> available = {
        true, true,   setup.HasWind, setup.HasTempr,         true,
        true, damage, damage,        setup.HasWind && damage};
    for (int kind = 0; kind < GraphKindCount; ++kind)
        if (available[static_cast<std::size_t>(kind)]) list.Kinds.append(kind);
    return list;
}

QStringList MakeClassLabels(const ClassLimits& limits, LabelForm form, double scale) {
    const int n = ClassCount(limits, MaxClasses);
    std::vector<double> uppers;
    for (int k = 1; k <= n; ++k)
        uppers.push_back(limits.Upper(k));
    return MakeClassLabels(uppers, form, scale);
}

QStringList MakeClassLabels(std::span<const double> uppers, LabelForm form, double scale) {
    const int n = static_cast<int>(uppers.size());
    QStringList labels;
    for (int k = 1; k <= n; ++k) {
        const double value = uppers[static_cast<std::size_t>(k - 1)] * scale;
        // Whole labels are rounded to integers; stress labels keep one decimal.
        labels.append(form == LabelForm::Whole ? QString::number(std::llround(value))
                                               : FormatFloat(QStringLiteral("####0.0"), value));
    }
    return labels;
}

// Contiguous ranges: lowest 0 with uppers 10 and 20 give 0–10 and 10–20.
std::vector<ClassRange> MakeClassRanges(double lowest, std::span<const double> uppers) {
    std::vector<ClassRange> ranges;
    double lower = lowest;
    for (double upper : uppers) {
        ranges.push_back({lower, upper});
        lower = upper;
    }
    return ranges;
}

// Takes the drawn X from the real values of every series that has them. The axis end comes from
// the first series only: a largest value of 3.7e6 gives a step of 1e6 and an end of 4e6.
MatrixGraph WithLinearValueAxis(MatrixGraph g) {
    if (!g.LogX) return g;
    g.LogX = false;
    // The axis is made for the measured values; a comparison curve may run beyond it.
    double most = 0;
    if (!g.Series.empty())
        for (std::size_t i = 0; i < g.Series.front().X.size(); ++i)
            most = std::max(most, g.Series.front().ValueAt(i));
    for (GraphSeries& series : g.Series)
        if (!series.Values.empty()) series.X = series.Values;
    const double step = RoundTickStep(most > 0 ? most : 1, 5);
    g.XMin = 0;
    g.XMax = std::max(step, std::ceil(most / step - 1e-9) * step);
    g.XTick = step;
    return g;
}

double RoundTickStep(double span, int steps) {
    // The smallest of 1, 2, 5 or 10 times a power of ten not below span/steps: span 10 in 5 steps
    // gives 2, span 3.7e6 in 5 gives 1e6. A non-positive or NaN span gives 1.
    if (!(span > 0) || steps < 1) return 1;
    const double raw = span / steps;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * decade >= raw * (1 - 1e-9)) return factor * decade;
    return 10 * decade;
}

QString GraphTitle(GraphKind kind) {
    return QString::fromUtf8(TextOf(kind).title);
}

MatrixGraph BuildMatrixGraph(GraphKind shown, const EvaluationResult& data, MeasurementKey key) {
    const SettingTyp& setup = data.Setup;
    const GraphKind kind = GraphKindOfPage(shown);
    MatrixGraph g;
    g.Kind = kind;
    const KindText& text = TextOf(kind);
    g.Title = QString::fromUtf8(text.title);
    g.LeftTitle = QString::fromUtf8(text.left);
    g.BottomTitle = QString::fromUtf8(text.bottom);

    const ClassLimits& classes = ClassAxisOf(kind, setup);
    const int n = ClassCount(classes, MostClasses(kind));
    g.ClassLabels = MakeClassLabels(classes, LabelForm::Whole, 1.0);
    std::vector<double> uppers;
    for (int k = 1; k <= n; ++k)
        uppers.push_back(classes.Upper(k));
    g.ClassRanges = MakeClassRanges(classes.Lowest(), uppers);

    switch (kind) {
    case AmplitudeClassesGraph:
    case FrequencyClassesGraph:
    case AccumulatedCyclesGraph:
        g.LogX = true;
        g.XMin = 100;
        g.XMax = 1e10;
        g.XTick = 10;
        break;
    case MaximumAmplitudeGraph:
        g.XMin = 0;
        g.XMax = LastFrequencyLimit(setup.FreqClasses);
        g.XTick = RoundTickStep(g.XMax - g.XMin);
        break;
    default:
        g.XMin = 0;
        g.XMax = 100;
        g.XTick = 10;
        break;
    }
    g.Plot = kind == AccumulatedCyclesGraph || kind == MaximumAmplitudeGraph ? PlotForm::Lines
                                                                             : PlotForm::Bars;

    FillSeries(g, kind, data, n);
    const int pointCount = static_cast<int>(g.Series.front().X.size());
    // The maximum-amplitude graph's vertical axis holds amplitude classes, not the frequency
    // classes its points come from.
    const int classCount =
        kind == MaximumAmplitudeGraph ? ClassCount(setup.AmpliClasses, MaxClasses) : n;
    g.YMin = 0;
    g.YMax = classCount + 1;
    // Half the spacing of the points: 10 classes and 10 points give 11 / 10 × 0.5 = 0.55.
    g.BarThickness = pointCount > 0 ? (g.YMax - g.YMin) / pointCount * 0.5 : 0.5;

    if (kind == AmplitudeClassesGraph || kind == AccumulatedCyclesGraph ||
        kind == MaximumAmplitudeGraph) {
        g.RightAxis = true;
        if (HasFactor(data)) {
            g.RightTitle = QStringLiteral("Bending stress [N/mm^2]");
            // The factor over 1000 turns each amplitude limit into a bending-stress label.
            g.StressLabels = MakeClassLabels(setup.AmpliClasses, LabelForm::Stress,
                                             data.Conductor.Factor / 1000.0);
        }
    }

    g.RecorderText = QStringLiteral("Recorder No.: %1").arg(key.SerialNo);
    g.MeasurementText = QStringLiteral("Measurement No.: %1").arg(key.MeasNo);
    g.NameStem = QStringLiteral("%1-%2").arg(key.SerialNo).arg(key.MeasNo);
    // A non-computable evaluation shows its reason; otherwise a missing factor sets only
    // ScreenNotice.
    if (!data.Status.Computable)
        g.Notice = data.Status.Reason;
    else if (!HasFactor(data))
        g.ScreenNotice = QStringLiteral("Evaluation \"None\": ") + NoFactorHint();
    return g;
}

} // namespace talvero
