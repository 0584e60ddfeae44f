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
    // A setup that writes a small, complete data file: its code names the recorder; two
    // amplitude and two frequency classes, one wind and one temperature class.
    static SettingTyp fileSetup(std::uint16_t serialNo) {
        SettingTyp setup = recorder(serialNo);
        setup.SetupCode = QStringLiteral("4203010101") + QString::number(serialNo);
        ApplySetupCode(setup);
        setup.AmpliClasses[0] = 2;
        setup.FreqClasses[0] = 2;
        setup.WindClasses[0] = 1;
        setup.TemprClasses[0] = 1;
        return setup;
    }
    // A day's measurement from firstDay with `count` cycles in class 2/2.
    static MeasurementData fileMeasurement(std::uint32_t count = 4711,
                                           DateTime firstDay = 45000.5) {
        MeasurementData data = period(firstDay, firstDay + 1);
        data.PV[1][1][0] = count;
        return data;
    }

    QTemporaryDir dir;
    TDataModule1 dm;
};

} // namespace talvero::test
