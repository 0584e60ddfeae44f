/*
 * Tests for the recorder clock dialog and the setup info dialog. TSetClockDlg takes a DateTime
 * counted in days, where 0 shows as 30 Dec 1899, and shows it in a date field and a time field.
 * Value gives the edited time, cut to the minute, after OK, or the value it was given after
 * Cancel. DisplayInfoLines turns a SettingTyp into four text lines, and TfrmDispInfo only shows
 * the lines it is handed through SetLines.
 */
#include "data/DateTimeText.h"
#include "setup/DispInfo.h"
#include "setup/SetClockDlg.h"

#include <QDateEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

using namespace talvero;

// The 50 seconds are dropped, not rounded up to 14:38. Value therefore comes back as 14:37:00, not
// as the value the dialog was given.
TEST(TSetClockDlg, ShowsTheClockToTheMinuteWithoutRounding) {
    TSetClockDlg d(*DateTimeFromFields(2026, 7, 15, 14, 37, 50));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Recorder date/time"));
    EXPECT_EQ(d.DateField()->date(), QDate(2026, 7, 15));
    EXPECT_EQ(d.TimeField()->time(), QTime(14, 37));
    d.accept();
    EXPECT_TRUE(d.Accepted());
    EXPECT_DOUBLE_EQ(d.Value(), *DateTimeFromFields(2026, 7, 15, 14, 37));
}

// 1.0 / 1440 is one minute in days. The chosen time has its seconds cut to zero, so it can lie up
// to a minute before the wall time read just before the click.
TEST(TSetClockDlg, NoConnectionShowsTheEpochAndPcClockReplacesIt) {
    TSetClockDlg d(0);
    EXPECT_EQ(d.DateField()->date(), QDate(1899, 12, 30));
    const DateTime before = CurrentWallTime();
    d.ReadPcClockButton()->click();
    d.OkButton()->click();
    const DateTime after = CurrentWallTime();
    const DateTime chosen = d.Value();
    EXPECT_EQ(ToQTime(chosen).second(), 0);
    EXPECT_GE(chosen + 1.0 / 1440, before);
    EXPECT_LE(chosen, after);
}

// Edits to the fields are thrown away on reject, and Value still holds the value from the
// constructor.
TEST(TSetClockDlg, CancelKeepsTheValue) {
    const DateTime value = *DateTimeFromFields(2026, 1, 2, 3, 4, 5);
    TSetClockDlg d(value);
    d.DateField()->setDate(QDate(2030, 1, 1));
    d.reject();
    EXPECT_FALSE(d.Accepted());
    EXPECT_DOUBLE_EQ(d.Value(), value);
}

// Return in the time field sets the clock, also after the focus passed "Read PC's clock".
TEST(TSetClockDlg, ReturnPressesOkAfterTheFocusPassedAnotherButton) {
    const DateTime value = *DateTimeFromFields(2026, 1, 2, 3, 4);
    TSetClockDlg d(value);
    d.show();
    d.activateWindow();
    // Waits up to 100 rounds of 10 ms for the dialog to become the active window, because focus
    // changes and key events only act in the active window.
    for (int i = 0; i < 100 && QApplication::activeWindow() != &d; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(QApplication::activeWindow(), &d);
    d.ReadPcClockButton()->setFocus();
    d.TimeField()->setFocus();
    d.TimeField()->setTime(QTime(5, 6));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The Return key goes to the time field after the focus has passed the other button. It must
    // still accept the dialog with the newly set time.
    QApplication::sendEvent(d.TimeField(), &enter);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(d.Value(), *DateTimeFromFields(2026, 1, 2, 5, 6));
}

// The fourth line names the sensor differently for each state: "External sensor NOT present" when
// HasExt is false, but "Bridge Amplifier present" when it is true.
TEST(TfrmDispInfo, FourLinesFromTheSetup) {
    SettingTyp s;
    s.SerialNo = 4711;
    EXPECT_EQ(DisplayInfoLines(s), (QStringList{QStringLiteral("Recorder serial no.: 4711"),
                                                QStringLiteral("Wind sensor NOT present"),
                                                QStringLiteral("Temperature sensor NOT present"),
                                                QStringLiteral("External sensor NOT present")}));
    s.HasWind = s.HasTempr = s.HasExt = true;
    TfrmDispInfo d;
    d.SetLines(DisplayInfoLines(s));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Setup Display info"));
    EXPECT_EQ(d.Lines(), (QStringList{QStringLiteral("Recorder serial no.: 4711"),
                                      QStringLiteral("Wind sensor present"),
                                      QStringLiteral("Temperature sensor present"),
                                      QStringLiteral("Bridge Amplifier present")}));
}
