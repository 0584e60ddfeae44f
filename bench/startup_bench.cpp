// Start-up of the main window on a fresh home, from construction to the window shown,
// without the splash wait. Target: under 300 ms.

#include "data/ProgramFolders.h"
#include "database/DataModule.h"
#include "shell/MainWindow.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Answers every question with no, every dialog with 0 and every file prompt with nothing, so
// start-up never waits on a user; messages are still written to stderr so that any shown during
// start-up can be seen.
class SilentInteraction : public talvero::Interaction {
public:
    void message(talvero::MessageKind, const QString& text) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    bool confirm(const QString&) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    int execDialog(QDialog&) override { return 0; }
    bool openUrl(const QUrl&) override { return false; }
    void notice(const QString&, const QString&) override {}
};

// Times one start-up in a new temporary home: construction of the data module and the main window,
// showing it and one pass of the event loop. The window is then closed and the temporary home
// removed on return. With firstRun false the TALVERO/Data folder exists beforehand, so the home
// looks like that of the later run named in the label printed by main.
double StartOnce(const QString& programDir, bool firstRun) {
    QTemporaryDir home;
    if (!firstRun) QDir().mkpath(home.path() + QStringLiteral("/TALVERO/Data"));
    SilentInteraction ui;
    talvero::StartOptions options;
    options.ProgramFile = programDir + QStringLiteral("/talvero");
    options.LocalDataPath = home.path();
    // No splash wait, so the time is the window's own.
    options.SplashTicks = 0;
    QElapsedTimer timer;
    timer.start();
    talvero::TDataModule1 data;
    talvero::TfrmMain main(options, ui, &data);
    main.show();
    // Lets the queued show and paint events run, so the time covers the window actually shown and
    // not only its construction.
    QCoreApplication::processEvents();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    main.close();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program folder of the build: demodata/ and SZ.TXT beside the program.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    // Without devices.ff2 the first-run rounds still run, but they time a start-up that copies no
    // demonstration data.
    if (!QFile::exists(program + QStringLiteral("/demodata/devices.ff2")))
        std::printf("(no demonstration data in %s: the first run copies nothing)\n",
                    qPrintable(program));
    for (const bool firstRun : {true, false}) {
        std::vector<double> times;
        // Fifteen runs each, so after sorting index 7 is the true median.
        for (int i = 0; i < 15; ++i)
            times.push_back(StartOnce(program, firstRun));
        std::sort(times.begin(), times.end());
        std::printf("start-up to main window shown (%s): median %.1f ms, best %.1f ms, "
                    "worst %.1f ms (target < 300 ms)\n",
                    firstRun ? "first run, demonstration data copied" : "later run",
                    times[times.size() / 2], times.front(), times.back());
    }
    return 0;
}
