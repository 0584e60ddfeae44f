#pragma once

// A data module opened on an empty temporary data folder, with small helpers to look
// into the tables the way an engineer would with an SQL prompt.

#include "database/DataModule.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace talvero::test {

class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        dm.setBusyTimeout(50);
        const OpenStatus status = dm.open(dir.path());
        ASSERT_TRUE(status.ok()) << status.Detail.toStdString();
    }

    QVariant scalar(const QString& sql) {
        QSqlQuery q(dm.database());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
    int count(const QString& table) {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    void exec(const QString& sql) {
        QSqlQuery q(dm.database());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }

    static SettingTyp recorder(std::uint16_t serialNo, std::uint16_t swVersion = 42,
                               bool wind = true, bool tempr = true) {
        SettingTyp setup;
        setup.SerialNo = serialNo;
        setup.SWVersion = swVersion;
        setup.HasWind = wind;
        setup.HasTempr = tempr;
        return setup;
    }
    static MeasurementData period(DateTime first, DateTime last) {
        MeasurementData data;
        data.FirstMeas = first;
        data.LastMeas = last;
        return data;
    }

    QTemporaryDir dir;
    TDataModule1 dm;
};

} // namespace talvero::test
