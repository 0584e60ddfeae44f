#pragma once

// The second program's tables in an empty temporary data folder: each table in its own
// file, attached to one connection as the data module does.

#include "database/SqlHelpers.h"
#include "edition_zk3/Zk3Tables.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvero::zk3::test {

class Zk3TablesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        const QList<TableDef>& tables = Zk3Tables();
        db.setDatabaseName(QDir(dir.path()).filePath(tables.front().FileName));
        ASSERT_TRUE(db.open());
        for (const TableDef& def : tables) {
            if (def.Schema != QLatin1String("main"))
                RunSql(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(def.Schema),
                       {QDir(dir.path()).filePath(def.FileName)});
            RunSql(db, def.CreateSql);
            for (const IndexDef& index : def.Indexes)
                RunSql(db, index.Sql);
        }
    }
    void TearDown() override {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }

    QVariant scalar(const QString& sql) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    QTemporaryDir dir;
    const QString connection = QStringLiteral("zk3.tables.test");
    QSqlDatabase db;
};

} // namespace talvero::zk3::test
