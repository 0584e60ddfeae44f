#include "edition_zk3/Zk3Tables.h"

namespace talvero::zk3 {

namespace {

// The field forms of the first program's tables: SQLite keeps no sizes or word ranges by
// itself, so the CHECKs hold them.
QString Word(const char* name) {
    return QStringLiteral("\"%1\" INTEGER CHECK (\"%1\" IS NULL OR \"%1\" BETWEEN 0 AND 65535)")
        .arg(QLatin1String(name));
}
QString Text(const char* name, int size) {
    return QStringLiteral("\"%1\" VARCHAR(%2) CHECK (\"%1\" IS NULL OR length(\"%1\") <= %2)")
        .arg(QLatin1String(name))
        .arg(size);
}
QString Real(const char* name) {
    return QStringLiteral("\"%1\" REAL").arg(QLatin1String(name));
}

TableDef EvalsTable() {
    const QString schema = QStringLiteral("evals");
    const QStringList columns{QStringLiteral("\"EVALNO\" INTEGER NOT NULL"),
                              Text("LINE", 80),
                              Text("VOLT", 20),
                              Text("CONDUCTOR", 40),
                              Text("LOCATION", 80),
                              Text("COMPANY", 80),
                              Text("ENGINEER", 80),
                              Text("TERRAIN", 80),
                              Text("DAMPER", 40),
                              Word("SPAN"),
                              QStringLiteral("\"REMARK\" TEXT"),
                              Real("DIST"),
                              Real("WEIGHT"),
                              Real("FORCE"),
                              Real("SUBSPAN"),
                              Real("BUNDLE"),
                              Text("BUNDLETYP", 20),
                              QStringLiteral("PRIMARY KEY (EVALNO)")};
    return {QStringLiteral("EVALS"),
            QStringLiteral("evals.ff2"),
            schema,
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1.EVALS (\n  %2\n)")
                .arg(schema, columns.join(QStringLiteral(",\n  "))),
            {"EVALNO", "LINE", "VOLT", "CONDUCTOR", "LOCATION", "COMPANY", "ENGINEER", "TERRAIN",
             "DAMPER", "SPAN", "REMARK", "DIST", "WEIGHT", "FORCE", "SUBSPAN", "BUNDLE",
             "BUNDLETYP"},
            {{QStringLiteral("EVALNO"),
              QStringLiteral("CREATE INDEX IF NOT EXISTS %1.EVALNO ON EVALS (EVALNO)").arg(schema),
              false}}};
}

QList<TableDef> MakeTables() {
    return {TableByName(QStringLiteral("DEVICES")), TableByName(QStringLiteral("MATRICES")),
            TableByName(QStringLiteral("TIMEHISTS")), EvalsTable()};
}

} // namespace

const QList<TableDef>& Zk3Tables() {
    static const QList<TableDef> tables = MakeTables();
    return tables;
}

} // namespace talvero::zk3
