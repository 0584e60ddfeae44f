#include "edition_zk3/Zk3Tables.h"

namespace talvero::zk3 {

namespace {

// The second program's EVALS: the description of the first program's, and in place of
// its S-N and conductor columns the bundle data. A new row starts with every number 0.
TableDef EvalsTable() {
    return {QStringLiteral("EVALS"),
            QStringLiteral("evals.ff2"),
            {IntegerField("EVALNO", true), TextField("LINE", 80), TextField("VOLT", 20),
             TextField("CONDUCTOR", 40), TextField("LOCATION", 80), TextField("COMPANY", 80),
             TextField("ENGINEER", 80), TextField("TERRAIN", 80), TextField("DAMPER", 40),
             WordField("SPAN"), MemoField("REMARK"), RealField("DIST"), RealField("WEIGHT"),
             RealField("FORCE"), RealField("SUBSPAN"), RealField("BUNDLE"),
             TextField("BUNDLETYP", 20)},
            {QStringLiteral("EVALNO")},
            {Index("EVALNO", {QStringLiteral("EVALNO")})}};
}

TableSet MakeTables() {
    return {TableByName(QStringLiteral("DEVICES")), TableByName(QStringLiteral("MATRICES")),
            TableByName(QStringLiteral("TIMEHISTS")), EvalsTable()};
}

} // namespace

const TableSet& Zk3Tables() {
    static const TableSet tables = MakeTables();
    return tables;
}

} // namespace talvero::zk3
