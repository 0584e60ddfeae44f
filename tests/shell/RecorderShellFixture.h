#pragma once

// The main window on a fresh home, its link talking to a simulated recorder in the same
// process with short ticks, so that silence is noticed quickly. The recorder is small
// (8 amplitude and 20 frequency classes, no sensors) and has serial number 1.

#include "PtyRecorderServer.h"
#include "RecorderSimulator.h"
#include "ShellFixture.h"
#include "data/SummerTime.h"
#include "database/DataModule.h"
#include "link/RecorderLink.h"
#include "shell/ProgressDlg.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

namespace talvero::test {

inline SimulatorFaults Silent() {
    SimulatorFaults faults;
    faults.SilentAfter = 0;
    return faults;
}

inline RecorderState SmallRecorder() {
    RecorderShape shape;
    shape.FrequencyClasses = 20;
    shape.WindClasses = 1;
    shape.Wind = false;
    shape.Temperature = false;
    shape.AmplitudeClasses = 8;
    shape.TimeHistories = 0;
    RecorderState state = DemoRecorder(shape);
    state.Setup.SetupCode = state.Setup.SetupCode.left(10) + QStringLiteral("001");
    ApplySetupCode(state.Setup);
    return state;
}

class RecorderShellTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(dataDir()));
        StartOptions o = options({QStringLiteral("/admin")});
        o.RecorderLine = [this] { return ConnectInProcess(simulator); };
        main = std::make_unique<TfrmMain>(o, ui, &data);
        main->Link().SetTiming({2.0, 100}); // an acknowledge waits 18 ms, a block 200 ms
        main->show();
        ASSERT_FALSE(main->StartFailed());
        ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text.toStdString();
        simulator.clearRequests();
    }
    void TearDown() override {
        main.reset();
        data.close();
    }

    // Every description dialog answered with OK.
    void describeWithOk(int dialogs) {
        for (int i = 0; i < dialogs; ++i)
            ui.dialogs.push_back([](QDialog& dialog) {
                dialog.accept();
                return dialog.result();
            });
    }
    // Runs the action once the progress dialog shows at least the given percent.
    static void whenProgressReaches(int percent, std::function<void(TProgressDlg&)> action) {
        auto* poll = new QTimer(qApp);
        poll->setInterval(0);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, percent, action] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<TProgressDlg*>(w);
                if (progress && progress->isVisible() && progress->Progress() >= percent) {
                    poll->deleteLater();
                    poll->stop();
                    action(*progress);
                    return;
                }
            }
        });
        poll->start();
    }
    QStringList storedFiles() const {
        return QDir(dataDir()).entryList({QStringLiteral("*.VDT")}, QDir::Files, QDir::Name);
    }
    bool sent(const QString& prefix) const {
        for (const QString& r : simulator.requests())
            if (r.startsWith(prefix)) return true;
        return false;
    }

    RecorderSimulator simulator{SmallRecorder()};
    TDataModule1 data;
    std::unique_ptr<TfrmMain> main;
};

inline const QString TimeoutText =
    QStringLiteral("Timeout ERROR\nPlease check cables and\npower supply of recorder");
inline const char* const RecorderDescription = "Edit Recorder Description";
inline const char* const MeasurementDescription = "Edit Measurement Description";

} // namespace talvero::test
