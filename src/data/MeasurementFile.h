#pragma once

// The measurement data file (.VDT) with its writer and reader, and the reader of the
// older recorder's matrix files (.MTX). Both readers fill records that the caller has
// cleared and raise ConvertError naming the file and line on anything they cannot
// take; the records then keep what was read so far.

#include "data/Records.h"

#include <QByteArray>
#include <QString>

namespace talvero {

class TextLineReader;
class TextLineWriter;

// Tag on the first line of a .VDT file (read back without being tested).
inline constexpr const char* MeasurementFileTag = "QM560 560";

// Creates or overwrites the file (temporary name, then rename). Throws ConvertError
// when the setup's class counts do not fit the records or the file cannot be written;
// nothing is written then.
void SaveMeasurementFile(const QString& path, const SettingTyp& setup, const MeasurementData& data);
// The file's content, as SaveMeasurementFile writes it.
QByteArray MeasurementFileContent(const SettingTyp& setup, const MeasurementData& data);

void LoadMeasurementFile(const QString& path, SettingTyp& setup, MeasurementData& data);
void ReadMeasurementFile(TextLineReader& lines, SettingTyp& setup, MeasurementData& data);

void LoadMatrixFile(const QString& path, SettingTyp& setup, MeasurementData& data);
void ReadMatrixFile(TextLineReader& lines, SettingTyp& setup, MeasurementData& data);

// The four timing and filter lines every recorder setup in a file carries, in this order:
// Duration, CycleTime, HistDuration, Hysteresis.
void AddTimingLines(TextLineWriter& out, const RecordingTiming& timing);
// Sets those four fields only. A time-history duration line that is no whole number (some
// recorder versions leave it empty) gives 0; every other line must hold a whole number in
// range.
void ReadTimingLines(TextLineReader& lines, RecordingTiming& timing);

// The lines every measurement file ends its counts with: MeasCount, SpareCount,
// FirstMeas, LastMeas.
void AddCountLines(TextLineWriter& out, const MeasurementCounts& counts);
void ReadCountLines(TextLineReader& lines, MeasurementCounts& counts);

// Class count limits of the records: 32 classes, 8 for wind.
int MaxClassCount(ClassKind kind);

} // namespace talvero
