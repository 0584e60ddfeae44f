#pragma once

// The second program's tables in an empty temporary data folder, opened by the data
// module as the program opens them.

#include "database/DataModule.h"
#include "edition_zk3/Zk3Tables.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvero::zk3::test {

class Zk3TablesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const OpenStatus status = module.open(dir.path(), Zk3Tables());
        ASSERT_TRUE(status.ok()) << status.Detail.toStdString();
        db = module.database();
    }
    void TearDown() override {
        db = QSqlDatabase();
        module.close();
    }

    QVariant scalar(const QString& sql) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    QTemporaryDir dir;
    TDataModule1 module;
    QSqlDatabase db;
};

} // namespace talvero::zk3::test
