// Writes the second program's demonstration files into one folder: its four tables, a
// measurement with bundle data (00010001.VDT) whose corrected matrix differs visibly
// from the measured one, and a time history (00010002.THS). Run by the build.
//
//   talvero_make_demodata_zk3 <output folder>

#include "data/DateTimeText.h"
#include "data/MeasurementKey.h"
#include "database/DataModule.h"
#include "database/SqlHelpers.h"
#include "edition_zk3/Zk3Correction.h"
#include "edition_zk3/Zk3EvalTables.h"
#include "edition_zk3/Zk3MeasurementFile.h"
#include "edition_zk3/Zk3Tables.h"
#include "edition_zk3/Zk3TimeHistoryFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace talvero::zk3 {
namespace {

// Limits the recorder's codes give back exactly: amplitude codes of 2.4 mm, frequency
// limits of whole 250/n Hz.
void BuildSetup(SettingTyp& setup) {
    setup.SetupCode = QStringLiteral("0301010001");
    zk3::ApplySetupCode(setup);
    // Sixteen amplitude classes: index 1 holds the lower limit 0, indices 3 to 18 the upper
    // limits, and index 2 is filled last from Upper(16) of the list as the loop left it.
    setup.AmpliClasses.n = 16;
    setup.AmpliClasses[1] = 0;
    for (int k = 1; k <= 16; ++k)
        setup.AmpliClasses[k + 2] = 9.6 * k;
    setup.AmpliClasses[2] = setup.AmpliClasses.Upper(16);
    const double hz[] = {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0};
    // Ten frequency classes laid out the same way: 0.2 Hz at index 1, 0.5 to 5.0 Hz at indices 3
    // to 12, index 2 from Upper(10).
    setup.FreqClasses.n = 10;
    setup.FreqClasses[1] = 0.2;
    for (int k = 1; k <= 10; ++k)
        setup.FreqClasses[k + 2] = hz[k - 1];
    setup.FreqClasses[2] = setup.FreqClasses.Upper(10);
    setup.Duration = 10;
    setup.CycleTime = 600;
    setup.HistDuration = 5;
    setup.Hysteresis = 5;
    setup.TimeHistHyst = 50;
    setup.LowPassFilter = true;
    setup.FilterShift = {2, 3, 4};
    setup.BeginDate = *DateTimeFromFields(2004, 1, 12, 12);
    setup.EndDate = *DateTimeFromFields(2004, 3, 1, 12);
}

// Subspan oscillation at its first two modes: most cycles small, fewer large ones.
void BuildCounts(MeasurementData& data) {
    // Eight amplitude rows by ten frequency columns; each count is 4000 times the column's peak,
    // shrinking by e^-0.8 per row: row 0 of column 2 holds 12000, row 1 of it 5392, row 7 of
    // column 0 holds 15.
    for (int a = 0; a < 8; ++a)
        for (int f = 0; f < 10; ++f) {
            // Columns 2 and 5 stand for the two modes, with three and two times the counts of the
            // other columns.
            const double modePeak = f == 2 ? 3.0 : f == 5 ? 2.0 : 1.0;
            data.PV[a][f] =
                static_cast<std::uint32_t>(std::lround(4000.0 * modePeak * std::exp(-0.8 * a)));
        }
    data.MeasCount = 6912;
    data.SpareCount = 0;
    data.FirstMeas = *DateTimeFromFields(2004, 1, 12, 12);
    data.LastMeas = *DateTimeFromFields(2004, 2, 29, 23, 50);
}

// A decaying subspan oscillation of 1.3 Hz sampled 512 times over its 5 s, 16 bits a
// sample (low byte first), counts of 2.4 mm around the middle of the range.
void BuildTimeHistory(TimeHistoryData& th) {
    for (int i = 0; i < 512; ++i) {
        // t runs from 0 to 4.990 s in steps of 5/512, about 0.00977 s, never reaching 5 s itself.
        const double t = 5.0 * i / 512;
        // An envelope of 120 mm at t = 0, falling to about 44 mm at t = 4 s (120·e^-1).
        const double mm = 120.0 * std::exp(-0.25 * t) * std::sin(2 * std::numbers::pi * 1.3 * t);
        // The middle is 200 counts; 120 mm over 2.4 mm gives at most 50 counts either side, so
        // samples stay within 150 to 250.
        const auto sample = static_cast<std::uint16_t>(std::lround(200 + mm / 2.4));
        // Low byte first: a sample of 250 is stored as 0xFA, then 0x00.
        th.Samples[std::size_t(2 * i)] = static_cast<std::uint8_t>(sample & 0xFF);
        th.Samples[std::size_t(2 * i + 1)] = static_cast<std::uint8_t>(sample >> 8);
    }
    th.DateTime = *DateTimeFromFields(2004, 2, 3, 14, 20, 5);
    th.PeakValue = 50;
}

void Make(const QString& outDir) {
    QDir().mkpath(outDir);
    // The tables and the two data files of an earlier run are removed, so the store starts without
    // their rows and files; the names it hands out are checked after storing.
    for (const TableDef& def : Zk3Tables())
        QFile::remove(QDir(outDir).filePath(def.FileName));
    for (const char* name : {"00010001.VDT", "00010002.THS"})
        QFile::remove(QDir(outDir).filePath(QString::fromLatin1(name)));

    auto setup = std::make_unique<SettingTyp>();
    auto data = std::make_unique<MeasurementData>();
    BuildSetup(*setup);
    BuildCounts(*data);
    auto th = std::make_unique<TimeHistoryData>();
    BuildTimeHistory(*th);

    TDataModule1 dm;
    const OpenStatus status = dm.open(outDir, Zk3Tables());
    if (!status.ok()) throw DatabaseError(status.message() + u' ' + status.Detail);
    const RecorderFacts recorder{setup->SerialNo, zk3::ModelText(*setup), false, false};
    // The file content comes from a callback that reads setup and data by reference; true marks
    // the measurement, the time history below passes false.
    const AddedRow measurement =
        dm.StoreDataFile(recorder, true, data->FirstMeas, data->LastMeas,
                         [&] { return zk3::MeasurementFileContent(*setup, *data); });
    const AddedRow history = dm.StoreDataFile(
        recorder, false, th->DateTime, 0, [&] { return zk3::TimeHistoryFileContent(*setup, *th); });
    // The names given at the head of this file are verified; any other numbering throws, naming
    // both files.
    if (measurement.FileName != QLatin1String("00010001.VDT") ||
        history.FileName != QLatin1String("00010002.THS"))
        throw DatabaseError(QStringLiteral("the demonstration files got other names: %1, %2")
                                .arg(measurement.FileName, history.FileName));

    const QSqlDatabase db = dm.database();
    // The description updates and the evaluation row are written in one transaction, committed
    // after the row.
    Transaction transaction(db);
    RunSql(db, QStringLiteral("UPDATE \"DEVICES\" SET \"DESC\" = ? WHERE \"SERIALNO\" = ?"),
           {QStringLiteral("Demonstration recorder"), setup->SerialNo});
    RunSql(
        db,
        QStringLiteral(
            "UPDATE \"MATRICES\" SET \"DESC\" = ? WHERE \"SERIALNO\" = ? AND \"MEASNO\" = ?"),
        {QStringLiteral("Subspan oscillation, winter 2004"), setup->SerialNo, measurement.MeasNo});
    RunSql(db,
           QStringLiteral(
               "UPDATE \"TIMEHISTS\" SET \"DESC\" = ? WHERE \"SERIALNO\" = ? AND \"MEASNO\" = ?"),
           {QStringLiteral("Gust on 3 February"), setup->SerialNo, history.MeasNo});
    // Gives the row of this measurement's evaluation number, existing or new; its fields are set
    // and written back.
    EvalsRow row = zk3::FindOrAppendEvalsRow(db, EvalNoOf(setup->SerialNo, measurement.MeasNo));
    row.Line = QStringLiteral("Demonstration line 380 kV");
    row.Volt = QStringLiteral("380");
    row.Conductor = QStringLiteral("4 x ACSR 265/35");
    row.Location = QStringLiteral("Span 17-18, phase L2");
    row.Company = QStringLiteral("Line engineering");
    row.Engineer = QStringLiteral("Demonstration");
    row.Terrain = QStringLiteral("Open field");
    row.Damper = QStringLiteral("Spacer damper, 6 per span");
    row.Span = 380;
    row.Dist = 10;
    row.Weight = 1.6;
    row.Force = 40000;
    row.Subspan = 60;
    row.Bundle = 0.4;
    row.BundleTyp = QStringLiteral("Quad");
    zk3::WriteEvalsRow(db, row);
    transaction.commit();

    // The corrected matrix must differ from the measured one, or the demonstration shows
    // nothing of the correction.
    zk3::TakeBundleData(row, *data);
    zk3::CorrectSubspanMatrix(*setup, *data);
    // !(ModeFrequency > 0) also rejects a NaN, which fails every comparison.
    if (!(data->ModeFrequency > 0) || data->CorrectedPV == data->PV)
        throw DatabaseError(QStringLiteral("the demonstration measurement is not corrected"));
    std::printf("second program's demonstration data: first mode %.3f Hz\n", data->ModeFrequency);
}

} // namespace
} // namespace talvero::zk3

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Exactly one argument, the output folder; any other count prints the usage and returns 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: talvero_make_demodata_zk3 <output folder>\n");
        return 2;
    }
    try {
        // The argument is decoded with the local 8-bit encoding; a ConvertError ends the run with
        // exit code 1.
        talvero::zk3::Make(QString::fromLocal8Bit(argv[1]));
    } catch (const talvero::ConvertError& e) {
        std::fprintf(stderr, "talvero_make_demodata_zk3: %s\n", e.what());
        return 1;
    }
    return 0;
}
