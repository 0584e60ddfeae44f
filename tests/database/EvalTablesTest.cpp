#include "database/EvalTables.h"
#include "DatabaseFixture.h"

namespace talvero::test {
namespace {

using EvalTables = DatabaseFixture;

void ExpectNewRowDefaults(const EvalsRow& row) {
    EXPECT_EQ(row.A, 450.0);
    EXPECT_EQ(row.B, 263.0);
    EXPECT_EQ(row.Y, -0.2);
    EXPECT_EQ(row.Z, -0.17);
    EXPECT_EQ(row.M, 15.6);
    EXPECT_EQ(row.Mat, 1);
    EXPECT_EQ(row.Stress, 50.0);
    EXPECT_EQ(row.Temp, 20.0);
    EXPECT_EQ(row.Dist, 89.0);
    EXPECT_EQ(row.Factor, 20.0);
    EXPECT_EQ(row.Use, 3);
    EXPECT_EQ(row.Area, 0.0);
    EXPECT_EQ(row.EI, 0.0);
    EXPECT_EQ(row.Dout, 0.0);
    EXPECT_FALSE(row.Span.has_value());
    EXPECT_TRUE(row.Line.isEmpty());
    EXPECT_TRUE(row.Remark.isEmpty());
}

TEST_F(EvalTables, NewRowGetsTheDefaults) {
    const qint64 evalNo = EvalNoOf(4711, 1);
    bool appended = false;
    const EvalsRow row = FindOrAppendEvalsRow(dm.database(), evalNo, &appended);
    EXPECT_TRUE(appended);
    EXPECT_EQ(row.EvalNo, evalNo);
    ExpectNewRowDefaults(row);
    // The unfilled fields are really empty in the table, not zero or "".
    EXPECT_TRUE(scalar(QStringLiteral("SELECT LINE FROM EVALS")).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT AREA FROM EVALS")).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT SPAN FROM EVALS")).isNull());

    FindOrAppendEvalsRow(dm.database(), evalNo, &appended);
    EXPECT_FALSE(appended);
    EXPECT_EQ(count(QStringLiteral("EVALS")), 1);
}

TEST_F(EvalTables, SpanNobodyEnteredStaysEmptyAndAStoredOneStays) {
    const qint64 evalNo = EvalNoOf(4711, 1);
    EvalsRow row = FindOrAppendEvalsRow(dm.database(), evalNo);
    row.Line = QStringLiteral("Line 4");
    WriteEvalsRow(dm.database(), row);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT SPAN FROM EVALS")).isNull());
    EXPECT_FALSE(ReadEvalsRow(dm.database(), evalNo)->Span.has_value());
    for (const int span : {0, 412}) {
        row.Span = span;
        WriteEvalsRow(dm.database(), row);
        EXPECT_EQ(scalar(QStringLiteral("SELECT SPAN FROM EVALS")).toInt(), span);
        EXPECT_EQ(ReadEvalsRow(dm.database(), evalNo)->Span, span);
    }
    row.Span.reset();
    WriteEvalsRow(dm.database(), row);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT SPAN FROM EVALS")).isNull());
}

TEST_F(EvalTables, RowAppendedByAnyPathGetsTheDefaults) {
    // A dialog's table model appends with only the key set.
    exec(QStringLiteral("INSERT INTO EVALS (EVALNO) VALUES (65536)"));
    ExpectNewRowDefaults(*ReadEvalsRow(dm.database(), 65536));
}

TEST_F(EvalTables, InputRoundTripKeepsLayerOrderAndMaterials) {
    exec(QStringLiteral("INSERT INTO MATERIAL (ID, NAME, E) VALUES (2, 'Steel', 206000), "
                        "(1, 'Aluminium', 69000)"));
    EvaluationInput input;
    input.Evals.EvalNo = EvalNoOf(1000, 40000); // beyond 32 bits signed
    input.Evals.Line = QStringLiteral("Line 4 Nord");
    input.Evals.Use = 16;
    input.Evals.Dout = 3.45;
    input.Evals.Stress = 55.5;
    // Two identical layers must stay two layers.
    input.Layers = {{1, 2.68, 2}, {6, 2.68, 2}, {10, 3.45, 1}, {16, 3.45, 1}, {16, 3.45, 1}};
    SaveEvaluationInput(dm.database(), input);

    const EvaluationInput back = LoadEvaluationInput(dm.database(), input.Evals.EvalNo);
    EXPECT_EQ(back.Evals.EvalNo, input.Evals.EvalNo);
    EXPECT_EQ(back.Evals.Line, input.Evals.Line);
    EXPECT_EQ(back.Evals.Use, 16);
    EXPECT_EQ(back.Evals.Dout, 3.45);
    EXPECT_EQ(back.Evals.Stress, 55.5);
    ASSERT_EQ(back.Layers.size(), 5);
    for (qsizetype i = 0; i < back.Layers.size(); ++i) {
        EXPECT_EQ(back.Layers[i].N, input.Layers[i].N) << i;
        EXPECT_EQ(back.Layers[i].D, input.Layers[i].D) << i;
        EXPECT_EQ(back.Layers[i].Mat, input.Layers[i].Mat) << i;
    }
    ASSERT_EQ(back.Materials.size(), 2);
    EXPECT_EQ(back.Materials[0].Id, 1);
    EXPECT_EQ(back.Materials[0].E, 69000.0);
    EXPECT_EQ(back.Materials[1].Name, QStringLiteral("Steel"));

    input.Layers = {{7, 3.0, 1}};
    SaveEvaluationInput(dm.database(), input);
    EXPECT_EQ(LoadEvaluationInput(dm.database(), input.Evals.EvalNo).Layers.size(), 1);
}

TEST_F(EvalTables, MissingRowIsAnError) {
    EXPECT_THROW(LoadEvaluationInput(dm.database(), 65536), DatabaseError);
    EvalsRow row;
    row.EvalNo = 65536;
    EXPECT_THROW(WriteEvalsRow(dm.database(), row), DatabaseError);
}

TEST_F(EvalTables, OversizedTextIsRefusedByTheTable) {
    EvaluationInput input;
    input.Evals.EvalNo = 65536;
    input.Evals.Volt = QString(21, u'4'); // VOLT holds 20 characters
    EXPECT_THROW(SaveEvaluationInput(dm.database(), input), DatabaseError);
    EXPECT_EQ(count(QStringLiteral("EVALS")), 0);
}

} // namespace
} // namespace talvero::test
