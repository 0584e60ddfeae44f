#pragma once

// How every program reads one of its data files for the file's row: a measurement gives
// its first and last measurement, a time history its date, and the setup read with
// either gives the recorder's facts. The program's own records and their readers
// (LoadMeasurementFile, LoadTimeHistoryFile, ApplySetupCode) are found in the namespace
// of its SettingTyp.

#include "data/TimeHistory.h"
#include "database/TableRows.h"

#include <QString>
#include <memory>

namespace talvero {

// Throws ConvertError when the file does not read.
template <class Setup, class Data>
DataFileFacts ReadDataFileFactsOf(const QString& path, bool measurement,
                                  RecorderFacts (*recorderFacts)(const Setup&)) {
    Setup setup{};
    DataFileFacts facts;
    if (measurement) {
        auto data = std::make_unique<Data>(); // the matrices are too large for the stack
        LoadMeasurementFile(path, setup, *data);
        facts.Begin = data->FirstMeas;
        facts.End = data->LastMeas;
    } else {
        auto th = std::make_unique<TimeHistoryData>();
        LoadTimeHistoryFile(path, setup, *th);
        ApplySetupCode(setup);
        facts.Begin = th->DateTime;
    }
    facts.Recorder = recorderFacts(setup);
    return facts;
}

} // namespace talvero
