#pragma once

// What the evaluation needs besides the measured matrices: the values of one EVALS row,
// its LAYERS rows and the MATERIAL rows, as a plain record. A thin adapter fills it from
// the tables; tests and the file tool fill it directly.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace talvero {

struct MaterialRow {
    int Id = 0;
    QString Name;
    double E = 0; // modulus of elasticity, N/mm²
};

struct LayerRow {
    int N = 0;    // strands in the layer
    double D = 0; // strand diameter, mm
    int Mat = 0;  // MATERIAL.ID
};

// One EVALS row; the initial values are those of a newly appended row.
struct EvalsRow {
    qint64 EvalNo = 0; // MeasurementKey::EvalNo(); it can pass the 32-bit range
    QString Line, Volt, Conductor, Location, Company, Engineer, Terrain, Damper;
    std::optional<int> Span; // m; empty (NULL) in a new row
    QString Remark;
    double A = 450.0;
    double B = 263.0;
    double Y = -0.2;
    double Z = -0.17;
    double M = 15.6;
    int Mat = 1;
    double Stress = 50.0;
    double Temp = 20.0;
    double Dist = 89.0;
    double Area = 0;
    double EI = 0;
    double Factor = 20.0;
    int Use = 3;
    double Dout = 0;

    int UseCode() const { return Use & 0x0F; }
    bool UseRainflow() const { return (Use & 0x10) != 0; }
};

struct EvaluationInput {
    EvalsRow Evals;
    QList<LayerRow> Layers;       // in index order
    QList<MaterialRow> Materials; // the look-up list
};

// Whether the evaluation could produce a stress/amplitude factor and a lifetime; when it
// could not, Reason says why in words a line engineer understands.
struct EvaluationStatus {
    bool Computable = true;
    QString Reason;

    bool operator==(const EvaluationStatus&) const = default;
};

} // namespace talvero
