// Writes the demonstration files into one folder: the six tables from tables.sql and
// sample.vdt from the demonstration measurement. Run by the build.
//
//   talvero_make_demodata <tables.sql> <output folder>

#include "DemoMeasurement.h"
#include "data/MeasurementFile.h"
#include "database/DataModule.h"
#include "database/EvalTables.h"
#include "database/SqlHelpers.h"
#include "database/TableSchema.h"
#include "evaluation/Lifetime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace talvero;

namespace {

// Splits the SQL file into statements. Lines whose trimmed text begins with -- are dropped whole,
// then the text is cut at each semicolon followed by whitespace up to a line end, so a semicolon
// inside a line stays in its statement. Empty pieces are skipped, and a last piece without a
// semicolon is still kept.
QStringList Statements(const QString& path) {
    QFile file(path);
    // An unreadable file throws; since Statements is called inside the transaction below, no
    // statement has run by then.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw DatabaseError(path + QStringLiteral(": ") + file.errorString());
    }
    QString text;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.trimmed().startsWith(QLatin1String("--"))) text += line + u'\n';
    }
    QStringList statements;
    for (const QString& s : text.split(QRegularExpression(QStringLiteral(";\\s*\\n")))) {
        if (!s.trimmed().isEmpty()) statements << s.trimmed();
    }
    return statements;
}

void Make(const QString& sqlPath, const QString& outDir) {
    // Old table files and sample.vdt are removed first, so nothing left from an earlier run
    // reaches the open and the statements below.
    QDir().mkpath(outDir);
    for (const TableDef& def : AllTables())
        QFile::remove(QDir(outDir).filePath(def.FileName));
    QFile::remove(QDir(outDir).filePath(QStringLiteral("sample.vdt")));

    SettingTyp setup;
    MeasurementData data;
    demo::BuildDemoMeasurement(setup, data);
    const QString samplePath = QDir(outDir).filePath(QStringLiteral("sample.vdt"));
    SaveMeasurementFile(samplePath, setup, data);
    // From here on work with what the file holds (its dates carry 15 digits).
    ClearRecorderSetup(setup);
    ClearMeasurementData(data);
    LoadMeasurementFile(samplePath, setup, data);

    TDataModule1 dm;
    const OpenStatus status = dm.open(outDir);
    if (!status.ok()) throw DatabaseError(status.message() + u' ' + status.Detail);
    const QSqlDatabase db = dm.database();
    {
        // The statements and the date update are committed together; commit is reached only when
        // all of them ran without throwing.
        Transaction transaction(db);
        for (const QString& statement : Statements(sqlPath))
            RunSql(db, statement);
        // Sets the begin and end of the sample.vdt row to the dates read back from the file, so
        // the comparison below holds whatever dates tables.sql gives.
        RunSql(db,
               QStringLiteral("UPDATE MATRICES SET \"BEGIN\" = ?, \"END\" = ? "
                              "WHERE SERIALNO = ? AND FILENAME = 'sample.vdt'"),
               {data.FirstMeas, data.LastMeas, setup.SerialNo});
        transaction.commit();
    }

    // The rows must lead to the file and to a lifetime, or the demonstration shows nothing.
    const std::optional<MatrixRow> row = dm.FindMatrix(setup.SerialNo, 1);
    // Begin is compared exactly, which holds because both sides come from the reloaded data.
    if (!row || row->FileName != QLatin1String("sample.vdt") || row->Begin != data.FirstMeas) {
        throw DatabaseError(QStringLiteral("tables.sql has no measurement 1 of recorder %1 "
                                           "with the file sample.vdt")
                                .arg(setup.SerialNo));
    }
    const EvaluationInput input = LoadEvaluationInput(db, EvalNoOf(setup.SerialNo, 1));
    const auto evaluated = std::make_unique<EvaluationResult>(Evaluate(setup, data, input, true));
    const EvaluationResult& result = *evaluated;
    // The negated comparison also fails a NaN lifetime and isfinite fails an infinite one, so only
    // a positive finite lifetime passes.
    if (!result.Status.Computable || !(result.LifetimePV > 0) ||
        !std::isfinite(result.LifetimePV)) {
        throw DatabaseError(QStringLiteral("the demonstration evaluation gives no lifetime: ") +
                            result.Status.Reason);
    }
    std::printf("demonstration data: factor %.2f N/mm² per mm, lifetime %.1f years (PV), "
                "%.1f years (RF), %.3g cycles per year\n",
                result.Conductor.Factor, result.LifetimePV, result.LifetimeRF,
                result.CyclesPerYear);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A wrong argument count exits with 2, a ConvertError while building with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: talvero_make_demodata <tables.sql> <output folder>\n");
        return 2;
    }
    try {
        Make(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const ConvertError& e) {
        std::fprintf(stderr, "talvero_make_demodata: %s\n", e.what());
        return 1;
    }
    return 0;
}
