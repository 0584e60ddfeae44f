#pragma once

// The texts that describe a measuring point, as the evaluation rows of both programs hold
// them under the same names: the dialog edits them and the report prints them.

#include <QString>
#include <optional>

namespace talvero {

struct EvalDescription {
    QString Line, Volt, Conductor, Location, Company, Engineer, Terrain;
    QString Damper;          // type and number (the second program's spacer)
    std::optional<int> Span; // m; none while nobody entered one
    QString Remark;
};

// The description of an evaluation row of either program.
template <class EvalsRow> EvalDescription DescriptionOf(const EvalsRow& row) {
    return {row.Line,     row.Volt,    row.Conductor, row.Location, row.Company,
            row.Engineer, row.Terrain, row.Damper,    row.Span,     row.Remark};
}

// Writes the description into an evaluation row of either program.
template <class EvalsRow> void TakeDescription(const EvalDescription& description, EvalsRow& row) {
    row.Line = description.Line;
    row.Volt = description.Volt;
    row.Conductor = description.Conductor;
    row.Location = description.Location;
    row.Company = description.Company;
    row.Engineer = description.Engineer;
    row.Terrain = description.Terrain;
    row.Damper = description.Damper;
    row.Span = description.Span;
    row.Remark = description.Remark;
}

} // namespace talvero
