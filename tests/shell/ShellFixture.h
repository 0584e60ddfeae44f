#pragma once

// A fresh home for the main window: a program folder with demonstration files beside a
// fake program file, and an empty local application-data folder.

#include "MainWindowParts.h"
#include "ScriptedInteraction.h"
#include "data/Records.h"
#include "document/MeasurementDocument.h"
#include "shell/MainWindow.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace talvero::test {

// The records of a measurement a test brings in by hand; large, so on the heap.
struct CurrentRecords {
    SettingTyp setup;
    MeasurementData counts;
};

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Demonstration files in the program folder; each holds its own name as content.
    void writeDemoFiles(const QStringList& names);
    StartOptions options(const QStringList& arguments = {}) const;
    std::unique_ptr<TfrmMain> start(const QStringList& arguments = {});
    QString programDir() const { return root.filePath(QStringLiteral("program")); }
    QString home() const { return root.filePath(QStringLiteral("home")); }
    QString baseDir() const { return home() + QStringLiteral("/TALVERO/"); }
    QString dataDir() const { return baseDir() + QStringLiteral("Data/"); }
    QString settingsPath() const { return baseDir() + QStringLiteral("talvero.ini"); }

    QTemporaryDir root;
    ScriptedInteraction ui;
    QSize screen{1280, 1024};
};

} // namespace talvero::test
