// The service commands of the "&Setup" menu and "&Clear...": what the recorder is, a
// single measurement, its parameters and clock, reset and clear, and the descriptions
// of recorders and measurements in the tables. Every command that changes the recorder
// asks first, and a failed step ends the command before the next one (a setup that was
// not sent is never followed by clearing the recorder).

#include "data/Errors.h"
#include "data/SummerTime.h"
#include "database/DataModule.h"
#include "database/EditMeasDesc.h"
#include "database/EditRecDesc.h"
#include "database/SelectMatrix.h"
#include "link/RecorderLink.h"
#include "setup/DispInfo.h"
#include "setup/SetClockDlg.h"
#include "setup/SetupParas.h"
#include "setup/SetupSent.h"
#include "shell/RecorderMenuCommands.h"
#include "shell/Wait.h"
#include "ui/Interaction.h"

#include <QApplication>

namespace talvero {

LinkResult RecorderMenuCommands::UnderWaitWindow(const QString& caption,
                                                 const std::function<LinkResult()>& work) {
    // The wait window lives on the stack. It is shown while work runs synchronously and closes
    // when this function returns, whatever the result.
    TfrmWait wait(caption, c_.Parent);
    wait.show();
    return work();
}

void RecorderMenuCommands::DisplayInfo() {
    Run([this] {
        if (!Connected()) return;
        SettingTyp setup;
        ClearRecorderSetup(setup);
        const LinkResult result = c_.Link->ReadRecorderSetup(setup);
        // Handles the events that queued while the read blocked, before the result is shown.
        QApplication::processEvents();
        if (Failed(result)) return;
        TfrmDispInfo info(c_.Parent);
        info.SetLines(DisplayInfoLines(setup));
        c_.UI->execDialog(info);
    });
}

void RecorderMenuCommands::SingleMeasurement() {
    Run([this] {
        if (!Connected()) return;
        const LinkResult result = UnderWaitWindow(QStringLiteral("Single measurement"), [this] {
            return c_.Link->StartSingleMeasurement();
        });
        if (Failed(result)) return;
        // Reading is offered only after the single measurement succeeded. readAndStore takes the
        // same path as "&Read", including the edition hook when one is set.
        if (c_.UI->confirm(QStringLiteral(
                "Single measurement completed\nWould you like to read\nout the recorded data?")))
            readAndStore();
    });
}

void RecorderMenuCommands::RecorderParameters() {
    Run([this] {
        if (!Connected()) return;
        SettingTyp setup;
        ClearRecorderSetup(setup);
        LinkResult result = c_.Link->ReadRecorderSetup(setup);
        QApplication::processEvents();
        if (Failed(result)) return;
        TfrmSetupParas parameters(setup, *c_.UI, c_.Parent);
        parameters.EnablePagesFor(setup);
        // Cancelling the parameters dialog ends the command before anything is sent.
        if (c_.UI->execDialog(parameters) != QDialog::Accepted) return;
        if (!c_.UI->confirm(QStringLiteral("All recorded data will be cleared,\nwhen sending "
                                           "the setup to the recorder!\nContinue?")))
            return;
        // The unread check comes after the confirmation and before the send. It may offer to read
        // the recorder's measurements before sending clears them. The serial number read with the
        // setup saves asking the recorder for it again.
        if (!checkUnreadMeasurements(&setup.SerialNo)) return;
        result = UnderWaitWindow(QStringLiteral("Send parameters"), [&] {
            const LinkResult sent = c_.Link->SendRecorderSetup(setup);
            // Clearing runs only after the setup was sent. A failed send returns its own result,
            // and the recorder keeps its data.
            return sent != link_result::Ok ? sent : c_.Link->ClearRecordedData();
        });
        if (Failed(result)) return;
        c_.UI->message(MessageKind::Information, SetupSentText(setup.SerialNo, false));
    });
}

void RecorderMenuCommands::RecorderDateTime() {
    Run([this] {
        if (!Connected()) return;
        // Zero is only a starting value. A failed read reports through Failed, and no dialog
        // opens.
        DateTime clock = 0;
        if (Failed(c_.Link->ReadRecorderClock(clock))) return;
        TSetClockDlg dialog(clock, c_.Parent);
        if (c_.UI->execDialog(dialog) != QDialog::Accepted) return;
        // The recorder's clock runs on standard time all year.
        Failed(c_.Link->SetRecorderClock(ToRecorderTime(dialog.Value(), c_.Link->SummerTime())));
    });
}

void RecorderMenuCommands::ResetRecorder() {
    Run([this] {
        if (!c_.UI->confirm(QStringLiteral(
                "Are you sure that you want\nto reset the recorder to\nthe factory defaults?")))
            return;
        // The user is asked before the link is touched, so declining never waits for a connection.
        // With no serial number given, the unread check reads it from the recorder itself.
        if (!Connected() || !checkUnreadMeasurements()) return;
        const LinkResult result = UnderWaitWindow(QStringLiteral("Reset recorder"), [this] {
            const LinkResult reset = c_.Link->ResetRecorder();
            // As with the parameters, data is cleared only after the reset succeeded.
            return reset != link_result::Ok ? reset : c_.Link->ClearRecordedData();
        });
        if (Failed(result)) return;
        c_.UI->message(MessageKind::Information,
                       QStringLiteral("Recorder reset to\nthe factory defaults"));
    });
}

void RecorderMenuCommands::ClearData() {
    Run([this] {
        if (!c_.UI->confirm(
                QStringLiteral("Are you sure that you want\nto clear the recorded data?")))
            return;
        if (!Connected() || !checkUnreadMeasurements()) return;
        const LinkResult result = UnderWaitWindow(QStringLiteral("Clear data"),
                                                  [this] { return c_.Link->ClearRecordedData(); });
        if (Failed(result)) return;
        c_.UI->message(MessageKind::Information, QStringLiteral("Recorded data cleared"));
    });
}

void RecorderMenuCommands::RecorderDescription() {
    Run([this] {
        // Without a data module there are no tables to edit, so the command does nothing.
        if (!c_.DataModule) return;
        TfrmEditRecDesc recorders(*c_.DataModule, c_.UI, c_.Parent);
        recorders.setRecorderListEnabled(true);
        c_.UI->execDialog(recorders);
    });
}

void RecorderMenuCommands::MeasurementDescription() {
    Run([this] {
        if (!c_.DataModule) return;
        TfrmSelectMatrix select(*c_.DataModule, c_.UI, c_.Parent);
        select.setWindowTitle(QStringLiteral("Edit measurement description"));
        if (c_.UI->execDialog(select) != QDialog::Accepted) return;
        // A selection can be accepted for a recorder that has no measurements. The ConvertError is
        // caught by Run and shown in the error box.
        if (!c_.DataModule->CurrentMatrix())
            throw ConvertError(QStringLiteral("The selected recorder has no measurements."));
        TfrmEditMeasDesc description(*c_.DataModule, c_.Parent);
        c_.UI->execDialog(description);
    });
}

} // namespace talvero
