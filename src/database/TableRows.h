#pragma once

// Plain copies of one row of DEVICES, MATRICES and TIMEHISTS, as the commands read them.

#include "data/Records.h"

#include <QString>
#include <cstdint>

namespace talvero {

struct DeviceRow {
    std::uint16_t SerialNo = 0;
    QString Model;
    QString Desc;
    bool Wind = false;
    bool Temp = false;
    QString Sw, Hw;
    QString Comments;
    std::uint16_t LastMeas = 0;
};

struct MatrixRow {
    std::uint16_t MeasNo = 0;
    DateTime Begin = 0;
    DateTime End = 0;
    QString Desc;
    std::uint16_t SerialNo = 0;
    QString FileName;
    bool Continuous = false;
    QString Comments;
};

struct TimeHistRow {
    std::uint16_t SerialNo = 0;
    std::uint16_t MeasNo = 0;
    QString FileName;
    DateTime Date = 0;
    QString Desc;
    QString Comments;
};

// The name an export proposes for a stored file: the recorder, the number and the date,
// as "Recorder 1 measurement 7 2003-07-15.VDT", instead of the stored file's code.
QString ExportFileName(const MatrixRow& row);
QString ExportFileName(const TimeHistRow& row);

// What a new DEVICES row says of a recorder: its number and model, and its sensors.
struct RecorderFacts {
    std::uint16_t SerialNo = 0;
    QString Model;
    bool Wind = false;
    bool Temp = false;
};

// The facts of the first program's recorders, from their setup.
inline RecorderFacts RecorderFactsOf(const SettingTyp& setup) {
    return {setup.SerialNo, ModelText(setup), setup.HasWind, setup.HasTempr};
}

// What a data file says of itself for its row: its recorder, and the dates the row keeps
// (a measurement's first and last; a time history's date as Begin).
struct DataFileFacts {
    RecorderFacts Recorder;
    DateTime Begin = 0;
    DateTime End = 0;
};

// What AddMeasurementToDatabase / AddTimeHistoryToDatabase did.
struct AddedRow {
    bool RecorderAdded = false; // a DEVICES row was created for this recorder
    std::uint16_t SerialNo = 0;
    std::uint16_t MeasNo = 0;
    QString FileName; // plain name in the data folder, still to be written by the caller
};

} // namespace talvero
