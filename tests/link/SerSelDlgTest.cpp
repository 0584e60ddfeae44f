// The port selection dialog and the command around it, with ports that are
// pseudo-terminals named in the settings file.

#include "LinkFixture.h"
#include "ScriptedInteraction.h"

#include "link/ByteTransport.h"
#include "link/SerSelDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

namespace {
// The links here shift no dates.
const talvero::SummerTimeTable NoSummerTime;
} // namespace

using namespace talvero;
using namespace talvero::test;

namespace {

// Each test starts with a settings file in a temporary folder whose stored number is 2. Numbers 2,
// 3 and 4 are given the two pseudo-terminals and a path that does not exist, and the link is
// already open on number 2.
class PortSelection : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QString error;
        ASSERT_TRUE(lineA.open(error)) << error;
        ASSERT_TRUE(lineB.open(error)) << error;
        // Only a path inside the temporary folder is built; no file is made there, so a port given
        // this path cannot open.
        missing = dir.filePath(QStringLiteral("ttyGone"));
        settings.setValue(QStringLiteral("COM/Number"), QStringLiteral("2"));
        settings.setValue(QStringLiteral("COM/Device2"), lineA.devicePath());
        settings.setValue(QStringLiteral("COM/Device3"), lineB.devicePath());
        settings.setValue(QStringLiteral("COM/Device4"), missing);
        // The settings must be loaded before OpenPort, which opens the device of the stored
        // number: 2 here, hence lineA.
        link.LoadPortSettings(settings);
        ASSERT_TRUE(link.OpenPort());
        ASSERT_EQ(link.Transport()->name(), lineA.devicePath());
    }

    // Runs the command with a user who clicks `port` (0: none) and then the button.
    bool choose(int port, bool ok) {
        // Choose hands the dialog to this queued handler. It records what was preselected and
        // whether the line was still open while the dialog was up, then acts as the user and
        // returns the dialog's result.
        ui.dialogs.push_back([this, port, ok](QDialog& d) {
            auto& dialog = static_cast<TSerSelDlg&>(d);
            seenSelected = dialog.SelectedNumber();
            openDuringDialog = link.IsOpen();
            if (port > 0) dialog.PortButton(port)->click();
            (ok ? dialog.OkButton() : dialog.CancelButton())->click();
            return dialog.result();
        });
        const bool accepted = TSerSelDlg::Choose(ui, link, settings);
        // Fails when the command did not show the dialog and left the handler unused.
        EXPECT_TRUE(ui.allUsed());
        return accepted;
    }
    // Syncs first and then reads a fresh QSettings from the file, so the value checked is what
    // reached the disk.
    QString storedNumber() {
        settings.sync();
        return QSettings(path(), QSettings::IniFormat)
            .value(QStringLiteral("COM/Number"))
            .toString();
    }
    QString path() const { return dir.filePath(QStringLiteral("TALVERO.ini")); }

    // Members are built in declaration order: dir before settings, whose file path needs it, and
    // user before link, which is given it.
    QTemporaryDir dir;
    QSettings settings{path(), QSettings::IniFormat};
    RecorderSimulator simulator;
    PtyRecorderServer lineA{simulator, false};
    PtyRecorderServer lineB{simulator, false};
    QString missing;
    ScriptedInteraction ui;
    ScriptedLinkUser user;
    RecorderLink link{user, NoSummerTime};
    // Start values that the handler must overwrite, so an unchanged one shows that the dialog
    // never ran.
    int seenSelected = -1;
    bool openDuringDialog = true;
};

} // namespace

TEST_F(PortSelection, OpensOnTheStoredPortAndNamesEachPortsDevice) {
    // A device path that does not exist, so number 1 reads as not present.
    settings.setValue(QStringLiteral("COM/Device1"), missing + QStringLiteral("1"));
    // The dialog is built directly from the number that LoadPortSettings returns, without going
    // through the command.
    TSerSelDlg dialog(link.LoadPortSettings(settings), settings);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Setup serial interface"));
    EXPECT_EQ(dialog.SelectedNumber(), 2);
    EXPECT_TRUE(dialog.PortButton(2)->isChecked());
    EXPECT_TRUE(dialog.OkButton()->isDefault());
    const QStringList captions = {dialog.PortButton(1)->text(), dialog.PortButton(2)->text(),
                                  dialog.PortButton(3)->text(), dialog.PortButton(4)->text()};
    EXPECT_EQ(captions, (QStringList{"COM 1", "COM 2", "COM 3", "COM 4"}));
    EXPECT_EQ(dialog.ChosenDevice(2), lineA.devicePath());
    EXPECT_EQ(dialog.DeviceBox(2)->currentText(), lineA.devicePath());
    EXPECT_EQ(dialog.StateLabel(2)->text(), QStringLiteral("present"));
    EXPECT_EQ(dialog.ChosenDevice(3), lineB.devicePath());
    EXPECT_EQ(dialog.ChosenDevice(4), missing);
    EXPECT_EQ(dialog.StateLabel(4)->text(), QStringLiteral("not present"));
    EXPECT_EQ(dialog.StateLabel(1)->text(), QStringLiteral("not present"));
}

// Each number can be given a device: typed in, or one the system lists; "automatic" gives
// the number back to the mapping. Only what was changed is written, and only with OK.
TEST_F(PortSelection, ADeviceGivenToANumberIsStoredWithIt) {
    // Reads the key back from the file after a sync; an absent key gives an invalid QVariant.
    const auto device = [this](int n) {
        settings.sync();
        return QSettings(path(), QSettings::IniFormat).value(QStringLiteral("COM/Device%1").arg(n));
    };
    ui.dialogs.push_back([this](QDialog& d) {
        auto& dialog = static_cast<TSerSelDlg&>(d);
        // Every box offers the automatic choice first, then the ports the system lists.
        EXPECT_TRUE(dialog.DeviceBox(1)->itemText(0).startsWith(QStringLiteral("automatic")));
        dialog.DeviceBox(1)->setEditText(lineB.devicePath()); // typed
        dialog.DeviceBox(3)->setCurrentIndex(0);              // automatic
        // The state label follows the edit text at once, before OK is pressed.
        EXPECT_EQ(dialog.StateLabel(1)->text(), QStringLiteral("present"));
        dialog.PortButton(1)->click();
        dialog.OkButton()->click();
        return dialog.result();
    });
    EXPECT_TRUE(TSerSelDlg::Choose(ui, link, settings));
    EXPECT_EQ(device(1).toString(), lineB.devicePath());
    EXPECT_EQ(device(2).toString(), lineA.devicePath()); // untouched
    EXPECT_FALSE(device(3).isValid());                   // automatic again: no key
    EXPECT_EQ(device(4).toString(), missing);
    // OK stored number 1, and the link reopened on the device typed for it.
    EXPECT_EQ(storedNumber(), QStringLiteral("1"));
    ASSERT_TRUE(link.IsOpen());
    EXPECT_EQ(link.Transport()->name(), lineB.devicePath());

    // Cancel writes nothing of what was typed.
    ui.dialogs.push_back([this](QDialog& d) {
        auto& dialog = static_cast<TSerSelDlg&>(d);
        dialog.DeviceBox(2)->setEditText(missing);
        dialog.CancelButton()->click();
        return dialog.result();
    });
    EXPECT_FALSE(TSerSelDlg::Choose(ui, link, settings));
    EXPECT_EQ(device(2).toString(), lineA.devicePath());
}

// Numbers above 4 clamp to 4, so 17 gives 4, and 0 checks no button.
TEST_F(PortSelection, NumbersOutsideTheFourPortsPreselectTheNearestOrNone) {
    const struct {
        int number;
        int selected;
    } cases[] = {{1, 1}, {4, 4}, {5, 4}, {17, 4}, {0, 0}};
    for (const auto& c : cases) {
        const TSerSelDlg dialog(c.number, settings);
        EXPECT_EQ(dialog.SelectedNumber(), c.selected) << c.number;
    }
}

TEST_F(PortSelection, OkStoresTheChosenPortAndReopensOnItsDevice) {
    EXPECT_TRUE(choose(3, true));
    // The dialog preselected the number stored before, and the line was closed while the dialog
    // was shown.
    EXPECT_EQ(seenSelected, 2);
    EXPECT_FALSE(openDuringDialog);
    EXPECT_EQ(storedNumber(), QStringLiteral("3"));
    EXPECT_EQ(link.Port().Number, 3);
    ASSERT_TRUE(link.IsOpen());
    EXPECT_EQ(link.Transport()->name(), lineB.devicePath());
    EXPECT_TRUE(user.warnings.isEmpty());
}

TEST_F(PortSelection, CancelReopensTheUnchangedPort) {
    // Cancel keeps number 2 on disk and reopens lineA.
    EXPECT_FALSE(choose(3, false));
    EXPECT_FALSE(openDuringDialog);
    EXPECT_EQ(storedNumber(), QStringLiteral("2"));
    ASSERT_TRUE(link.IsOpen());
    EXPECT_EQ(link.Transport()->name(), lineA.devicePath());
    EXPECT_TRUE(user.warnings.isEmpty());
}

TEST_F(PortSelection, APortThatDoesNotOpenIsStoredAndWarnedAbout) {
    // Number 4 maps to the missing path, yet it is stored anyway; the link stays closed and the
    // user gets one warning.
    EXPECT_TRUE(choose(4, true));
    EXPECT_EQ(storedNumber(), QStringLiteral("4"));
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(user.warnings, QStringList{"Cannot open serial interface COM4\rUse Edit/serial "
                                         "interface to select a proper interface"});

    // The next choice of a working port brings the line back.
    user.warnings.clear();
    EXPECT_TRUE(choose(2, true));
    ASSERT_TRUE(link.IsOpen());
    EXPECT_EQ(link.Transport()->name(), lineA.devicePath());
    EXPECT_TRUE(user.warnings.isEmpty());
}
