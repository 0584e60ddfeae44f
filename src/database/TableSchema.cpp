#include "database/TableSchema.h"

#include <stdexcept>

namespace talvero {

namespace {

// SQLite keeps no sizes or word ranges by itself; the CHECKs hold the table's promises so
// that a row the rest of the program reads back always fits its fields.
QString Word(const char* name, bool required = false) {
    return QStringLiteral("\"%1\" INTEGER%2 CHECK (\"%1\" IS NULL OR \"%1\" BETWEEN 0 AND 65535)")
        .arg(QLatin1String(name), required ? QStringLiteral(" NOT NULL") : QString());
}
QString Text(const char* name, int size, bool required = false) {
    return QStringLiteral("\"%1\" VARCHAR(%2)%3 CHECK (\"%1\" IS NULL OR length(\"%1\") <= %2)")
        .arg(QLatin1String(name))
        .arg(size)
        .arg(required ? QStringLiteral(" NOT NULL") : QString());
}
QString Flag(const char* name) {
    return QStringLiteral("\"%1\" BOOLEAN CHECK (\"%1\" IS NULL OR \"%1\" IN (0, 1))")
        .arg(QLatin1String(name));
}

QString Create(const QString& schema, const QString& table, const QStringList& columns) {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2 (\n  %3\n)")
        .arg(schema, table, columns.join(QStringLiteral(",\n  ")));
}

IndexDef Index(const QString& schema, const QString& table, const char* name, const char* fields,
               bool unique = false, bool addedAtStartup = false) {
    return {QLatin1String(name),
            QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2.%3 ON %4 (%5)")
                .arg(unique ? QStringLiteral("UNIQUE ") : QString(), schema, QLatin1String(name),
                     table, QLatin1String(fields)),
            addedAtStartup};
}

QList<TableDef> MakeTables() {
    QList<TableDef> tables;

    // The recorder table is the main file of the connection; the others are attached to it.
    const QString dev = QStringLiteral("main");
    tables.append(
        {QStringLiteral("DEVICES"),
         QStringLiteral("devices.ff2"),
         dev,
         Create(dev, QStringLiteral("DEVICES"),
                {Word("SERIALNO", true), Text("MODEL", 9), Text("DESC", 80), Flag("WIND"),
                 Flag("TEMP"), Text("SW", 5), Text("HW", 5), QStringLiteral("\"COMMENTS\" TEXT"),
                 Word("LASTMEAS") + QStringLiteral(" DEFAULT 0"),
                 QStringLiteral("PRIMARY KEY (SERIALNO)")}),
         {"SERIALNO", "MODEL", "DESC", "WIND", "TEMP", "SW", "HW", "COMMENTS", "LASTMEAS"},
         {Index(dev, QStringLiteral("DEVICES"), "SERIALNO", "SERIALNO", true)}});

    const QString mat = QStringLiteral("matrices");
    tables.append(
        {QStringLiteral("MATRICES"),
         QStringLiteral("matrices.ff2"),
         mat,
         Create(mat, QStringLiteral("MATRICES"),
                {Word("MEASNO", true), QStringLiteral("\"BEGIN\" REAL"),
                 QStringLiteral("\"END\" REAL"), Text("DESC", 80), Word("SERIALNO", true),
                 Text("FILENAME", 260, true), Flag("CONTINUOUS"),
                 QStringLiteral("\"COMMENTS\" TEXT"),
                 QStringLiteral("PRIMARY KEY (SERIALNO, MEASNO)")}),
         {"MEASNO", "BEGIN", "END", "DESC", "SERIALNO", "FILENAME", "CONTINUOUS", "COMMENTS"},
         {Index(mat, QStringLiteral("MATRICES"), "SER_MEAS_DESC", "SERIALNO DESC, MEASNO DESC",
                false, true)}});

    const QString th = QStringLiteral("timehists");
    tables.append({QStringLiteral("TIMEHISTS"),
                   QStringLiteral("timehists.ff2"),
                   th,
                   Create(th, QStringLiteral("TIMEHISTS"),
                          {Word("SERIALNO", true), Word("MEASNO", true),
                           Text("FILENAME", 260, true), QStringLiteral("\"DATE\" REAL"),
                           Text("DESC", 80), QStringLiteral("\"COMMENTS\" TEXT"),
                           QStringLiteral("PRIMARY KEY (SERIALNO, MEASNO)")}),
                   {"SERIALNO", "MEASNO", "FILENAME", "DATE", "DESC", "COMMENTS"},
                   {Index(th, QStringLiteral("TIMEHISTS"), "SERIALNO", "SERIALNO"),
                    Index(th, QStringLiteral("TIMEHISTS"), "MEASNO", "MEASNO"),
                    Index(th, QStringLiteral("TIMEHISTS"), "SER_MEAS", "SERIALNO, MEASNO"),
                    Index(th, QStringLiteral("TIMEHISTS"), "SER_MEAS_DESC",
                          "SERIALNO DESC, MEASNO DESC", false, true)}});

    const QString mtl = QStringLiteral("material");
    tables.append({QStringLiteral("MATERIAL"),
                   QStringLiteral("material.ff2"),
                   mtl,
                   Create(mtl, QStringLiteral("MATERIAL"),
                          {Text("NAME", 80), Word("ID", true), QStringLiteral("\"E\" REAL"),
                           QStringLiteral("PRIMARY KEY (ID)")}),
                   {"NAME", "ID", "E"},
                   {Index(mtl, QStringLiteral("MATERIAL"), "ID", "ID")}});

    // The defaults are those of a newly appended evaluation row, so that a row added
    // through any path (dialog model or code) starts the same way.
    const QString ev = QStringLiteral("evals");
    tables.append({QStringLiteral("EVALS"),
                   QStringLiteral("evals.ff2"),
                   ev,
                   Create(ev, QStringLiteral("EVALS"),
                          {QStringLiteral("\"EVALNO\" INTEGER NOT NULL"),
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
                           QStringLiteral("\"A\" REAL DEFAULT 450.0"),
                           QStringLiteral("\"B\" REAL DEFAULT 263.0"),
                           QStringLiteral("\"Y\" REAL DEFAULT -0.2"),
                           QStringLiteral("\"Z\" REAL DEFAULT -0.17"),
                           QStringLiteral("\"M\" REAL DEFAULT 15.6"),
                           Word("MAT") + QStringLiteral(" DEFAULT 1"),
                           QStringLiteral("\"STRESS\" REAL DEFAULT 50.0"),
                           QStringLiteral("\"TEMP\" REAL DEFAULT 20.0"),
                           QStringLiteral("\"DIST\" REAL DEFAULT 89.0"),
                           QStringLiteral("\"AREA\" REAL"),
                           QStringLiteral("\"EI\" REAL"),
                           QStringLiteral("\"FACTOR\" REAL DEFAULT 20.0"),
                           Word("USE") + QStringLiteral(" DEFAULT 3"),
                           QStringLiteral("\"DOUT\" REAL"),
                           QStringLiteral("PRIMARY KEY (EVALNO)")}),
                   {"EVALNO",  "LINE",   "VOLT", "CONDUCTOR", "LOCATION", "COMPANY", "ENGINEER",
                    "TERRAIN", "DAMPER", "SPAN", "REMARK",    "A",        "B",       "Y",
                    "Z",       "M",      "MAT",  "STRESS",    "TEMP",     "DIST",    "AREA",
                    "EI",      "FACTOR", "USE",  "DOUT"},
                   {Index(ev, QStringLiteral("EVALS"), "EVALNO", "EVALNO")}});

    // LAYERNO gives each layer its own key: two identical layers of one conductor must
    // stay two rows when one of them is edited or deleted. It also keeps the entry order.
    const QString lay = QStringLiteral("layers");
    tables.append(
        {QStringLiteral("LAYERS"),
         QStringLiteral("layers.ff2"),
         lay,
         Create(lay, QStringLiteral("LAYERS"),
                {QStringLiteral("\"EVALID\" INTEGER"), Word("N"), QStringLiteral("\"D\" REAL"),
                 Word("MAT"), QStringLiteral("\"LAYERNO\" INTEGER PRIMARY KEY")}),
         {"EVALID", "N", "D", "MAT", "LAYERNO"},
         {Index(lay, QStringLiteral("LAYERS"), "EVALID", "EVALID, LAYERNO")}});
    return tables;
}

} // namespace

const QList<TableDef>& AllTables() {
    static const QList<TableDef> tables = MakeTables();
    return tables;
}

const TableDef& TableByName(const QString& table) {
    for (const TableDef& def : AllTables()) {
        if (def.Table == table) return def;
    }
    throw std::invalid_argument("unknown table");
}

} // namespace talvero
