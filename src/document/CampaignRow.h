#pragma once

// One measurement of a campaign and the row the summary gives for it: which measurement,
// where its counts and its evaluation setup come from, and what its evaluation with that
// setup gave (or why it gave nothing).

#include "data/EvaluationInput.h"
#include "data/MeasurementKey.h"
#include "data/Records.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace talvero {

struct CampaignMeasurement {
    // The stored measurement; none for a data file evaluated outside an archive.
    std::optional<MeasurementKey> Key;
    // The data file's name (archive) or path (files on the command line).
    QString Source;
    // The dates the table row gives; replaced by the file's once it reads.
    DateTime Begin = 0;
    DateTime End = 0;
    // Reads the setup and counts; throws (ConvertError, DatabaseError) when they do not read.
    std::function<void(SettingTyp&, MeasurementData&)> Read;
    // The measurement's evaluation setup; none when it has no stored setup.
    std::function<std::optional<EvaluationInput>()> Setup;
};

enum class CampaignOutcome {
    Lifetime,      // evaluated with a stress/amplitude factor: lifetimes and damage
    NoFactor,      // evaluated with "None": the figures per year only
    NotComputable, // the setup or the counts give no lifetime (the reason says why)
    NoSetup,       // the measurement has no stored evaluation setup
    Unreadable,    // the data file is missing or does not read
};

struct CampaignRow {
    std::optional<MeasurementKey> Key;
    std::uint16_t SerialNo = 0;
    std::uint16_t MeasNo = 0;
    // The recorder is known: from the key, the data file's name or the file's setup.
    bool Identified = false;
    QString Source;
    QString Model; // the recorder model of the data file, once it reads
    DateTime Begin = 0;
    DateTime End = 0;
    CampaignOutcome Outcome = CampaignOutcome::Unreadable;
    QString Reason; // empty for a lifetime

    double MeasuredHours = 0;
    double VibrationHoursPerYear = 0;
    double CyclesPerYear = 0;
    // The highest amplitude class with counts (1-based; 0: no counts at all), its limits
    // in µm and its peak-valley counts over every frequency and wind class evaluated.
    int HighestClass = 0;
    std::int32_t HighestClassLower = 0;
    std::int32_t HighestClassUpper = 0;
    std::uint64_t HighestClassCount = 0;
    double Factor = -1; // stress/amplitude factor; -1 when there is none
    double LifetimePV = 0;
    double LifetimeRF = 0;
    bool HasRainflow = false; // the recorder counted a rainflow matrix
    bool UseRainflow = false; // the setup takes the lifetime from it
    double DamagePerYear = 0;

    bool HasLifetime() const { return Outcome == CampaignOutcome::Lifetime; }
    // The measurement did not read, has no setup or its setup gives nothing: the run that
    // asked for it did not get what it asked for. "None" is a choice, not a failure.
    bool Failed() const {
        return Outcome != CampaignOutcome::Lifetime && Outcome != CampaignOutcome::NoFactor;
    }
    // The lifetime the setup asks for: rainflow where chosen and counted, else peak-valley.
    double Lifetime() const { return UseRainflow && HasRainflow ? LifetimeRF : LifetimePV; }
};

} // namespace talvero
