// The second program's table set and its evaluation rows: EVALS with the bundle columns
// and no defaults, a new row with every number 0, and rows written and read back whole.
#include "Zk3TablesFixture.h"
#include "database/DataNames.h"
#include "edition_zk3/Zk3EvalTables.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using talvero::DatabaseError;
using talvero::EvalNoOf;
using talvero::TableByName;
using talvero::TableDef;
using namespace talvero::zk3;
using talvero::zk3::test::Zk3TablesFixture;

namespace {

// Gives each of the seventeen EVALS columns a value, with a line break in Remark and fractional
// numbers, so a write followed by a read shows any column that is dropped, cut short or rounded.
// Two calls with the same evalNo give equal rows, and the tests compare against a fresh call.
EvalsRow FilledRow(qint64 evalNo) {
    EvalsRow r;
    r.EvalNo = evalNo;
    r.Line = "Westfield - Harbour 400 kV";
    r.Volt = "400";
    r.Conductor = "4 x ACSR 265/35";
    r.Location = "Span 31-32, middle phase";
    r.Company = "Grid Services";
    r.Engineer = "A. Berger";
    r.Terrain = "river crossing";
    r.Damper = "spacer damper, 6 per span";
    r.Span = 425;
    r.Remark = "Sensor on the upper right subconductor.\nStrong gusts on day 3.";
    r.Dist = 0.45;
    r.Weight = 1.0825;
    r.Force = 27361.5;
    r.Subspan = 61.3;
    r.Bundle = 0.4;
    r.BundleTyp = "quad";
    return r;
}

} // namespace

// Collects the table and file names in Zk3Tables order. For the three tables the two programs
// share, it then compares the field count, field names and key with TableByName, so only EVALS may
// differ.
TEST(Zk3Tables, AreTheFirstProgramsRecorderTablesAndItsOwnEvals) {
    QStringList names, files;
    for (const TableDef& def : Zk3Tables()) {
        names << def.Table;
        files << def.FileName;
    }
    EXPECT_EQ(names, QStringList({"DEVICES", "MATRICES", "TIMEHISTS", "EVALS"}));
    EXPECT_EQ(files, QStringList({"devices.ff2", "matrices.ff2", "timehists.ff2", "evals.ff2"}));
    for (const QString shared : {"DEVICES", "MATRICES", "TIMEHISTS"}) {
        // Indexing Zk3Tables() with a position from names works only because names was filled in
        // the same order.
        const TableDef& mine = Zk3Tables()[names.indexOf(shared)];
        EXPECT_EQ(mine.Fields.size(), TableByName(shared).Fields.size()) << shared.toStdString();
        EXPECT_EQ(mine.FieldNames(), TableByName(shared).FieldNames()) << shared.toStdString();
        EXPECT_EQ(mine.Key, TableByName(shared).Key) << shared.toStdString();
    }
}

TEST_F(Zk3TablesFixture, EvalsHasTheBundleColumnsAndNoDefaults) {
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT name, dflt_value FROM pragma_table_info('EVALS', 'evals')"));
    QStringList columns;
    while (q.next()) {
        columns << q.value(0).toString();
        EXPECT_TRUE(q.value(1).isNull()) << q.value(0).toString().toStdString();
    }
    EXPECT_EQ(columns, QStringList({"EVALNO", "LINE", "VOLT", "CONDUCTOR", "LOCATION", "COMPANY",
                                    "ENGINEER", "TERRAIN", "DAMPER", "SPAN", "REMARK", "DIST",
                                    "WEIGHT", "FORCE", "SUBSPAN", "BUNDLE", "BUNDLETYP"}));
    // Neither the conductor's layers nor the materials exist in this program.
    EXPECT_EQ(
        scalar("SELECT count(*) FROM sqlite_master WHERE name IN ('LAYERS', 'MATERIAL')").toInt(),
        0);
}

TEST_F(Zk3TablesFixture, NewRowHasEveryNumberZeroAndNoText) {
    bool appended = false;
    const EvalsRow row = FindOrAppendEvalsRow(db, EvalNoOf(1, 1), &appended);
    EXPECT_TRUE(appended);
    EvalsRow expected;
    expected.EvalNo = EvalNoOf(1, 1);
    // The new row equals a default-constructed EvalsRow with only EvalNo set, so EvalsRow's
    // defaults must be zeros and empty texts.
    EXPECT_EQ(row, expected);
    // Stored as 0, not left empty: the report prints them as the table's texts.
    EXPECT_EQ(scalar("SELECT SPAN || '/' || DIST || '/' || WEIGHT || '/' || FORCE || '/' || "
                     "SUBSPAN || '/' || BUNDLE FROM EVALS")
                  .toString(),
              "0/0.0/0.0/0.0/0.0/0.0");
    // Text columns of a new row stay NULL, while numbers are stored as 0. SPAN prints as 0 and the
    // others as 0.0, so SPAN holds an integer and the rest hold reals.
    EXPECT_TRUE(scalar("SELECT LINE FROM EVALS").isNull());
}

// Both keys are appended first because WriteEvalsRow needs an existing row. The count of 2 shows
// the write updated in place, and a zero Force on the neighbour shows only the matching row
// changed.
TEST_F(Zk3TablesFixture, RowIsWrittenAndFoundAgainWhole) {
    const qint64 evalNo = EvalNoOf(300, 26);
    FindOrAppendEvalsRow(db, evalNo);
    FindOrAppendEvalsRow(db, EvalNoOf(300, 27)); // a neighbour that must stay untouched
    WriteEvalsRow(db, FilledRow(evalNo));

    // Starts as true so that the expected false proves the out-parameter is also written when a
    // row is found.
    bool appended = true;
    EXPECT_EQ(FindOrAppendEvalsRow(db, evalNo, &appended), FilledRow(evalNo));
    EXPECT_FALSE(appended);
    EXPECT_EQ(ReadEvalsRow(db, evalNo), FilledRow(evalNo));
    EXPECT_EQ(ReadEvalsRow(db, EvalNoOf(300, 27))->Force, 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM EVALS").toInt(), 2);
    // Reading a key that was never appended returns an empty optional and does not create a row.
    EXPECT_FALSE(ReadEvalsRow(db, EvalNoOf(300, 28)).has_value());
}

TEST_F(Zk3TablesFixture, WritesThatTheTableCannotHoldAreRefused) {
    const qint64 evalNo = EvalNoOf(5, 1);
    FindOrAppendEvalsRow(db, evalNo);
    // No row to write to.
    EXPECT_THROW(WriteEvalsRow(db, FilledRow(EvalNoOf(5, 2))), DatabaseError);
    // The refused write created no row for that key.
    EXPECT_FALSE(ReadEvalsRow(db, EvalNoOf(5, 2)).has_value());
    // A bundle type longer than its 20 characters, a span beyond a word.
    EvalsRow longType = FilledRow(evalNo);
    longType.BundleTyp = QString(21, 'x');
    // 21 characters are refused with a throw, not cut down to 20.
    EXPECT_THROW(WriteEvalsRow(db, longType), DatabaseError);
    EvalsRow wideSpan = FilledRow(evalNo);
    // 70000 is larger than 65535.
    wideSpan.Span = 70000;
    EXPECT_THROW(WriteEvalsRow(db, wideSpan), DatabaseError);
    // After three refused writes the row still has no Line text, so no refused write stored any
    // part of FilledRow.
    EXPECT_EQ(ReadEvalsRow(db, evalNo)->Line, QString());
}

// TakeBundleData copies Force, Weight, Dist and Subspan into TensionForce, ConductorWeight,
// SpacerDist and SubspanLength. Presetting ModeFrequency to 3 shows the call leaves that field
// alone.
TEST(Zk3EvalTables, BundleDataGoToTheirOwnInputs) {
    EvalsRow row;
    row.Force = 10000;
    row.Weight = 1.5;
    row.Dist = 12.5;
    row.Subspan = 50;
    row.Bundle = 0.45; // spacing does not enter the correction
    MeasurementData data;
    data.ModeFrequency = 3;
    TakeBundleData(row, data);
    EXPECT_EQ(data.TensionForce, 10000);
    EXPECT_EQ(data.ConductorWeight, 1.5);
    EXPECT_EQ(data.SpacerDist, 12.5);
    EXPECT_EQ(data.SubspanLength, 50);
    EXPECT_EQ(data.ModeFrequency, 3); // computed by the correction, not taken
}
