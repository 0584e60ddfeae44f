/*
 * Tests for TfrmSetupParas, the setup dialog that edits a SettingTyp in place. The dialog shows
 * the timing values in spin boxes and the class limits in grids of eight cells per row, with one
 * tab per kind of class. On accept it reads the cells up to the first empty one, checks the timing
 * rules and the rising order of the limits, and writes the result into the record. A refused
 * accept shows one warning, switches to the faulty tab and keeps the dialog open. Limits and
 * Recorder build the records, and Cell and SetCell reach a grid cell by its 1-based class number.
 */
#include "setup/SetupParas.h"
#include "ScriptedInteraction.h"
#include "data/DateTimeText.h"

#include <QDateEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <gtest/gtest.h>

using namespace talvero;
using namespace talvero::test;

namespace {

// Packs a ClassLimits: the count goes in slot 0, the lowest limit in slot 1, the uppers from slot
// 3 on, and the last upper is copied into slot 2. For example, Limits({5, 10, 20, 40}) gives 4, 0,
// 40, 5, 10, 20, 40.
ClassLimits Limits(std::initializer_list<int> uppers, int lowest = 0) {
    ClassLimits l;
    l[0] = static_cast<int>(uppers.size());
    l[1] = lowest;
    int k = 3;
    for (int u : uppers)
        l[k++] = u;
    l[2] = l[k - 1];
    return l;
}

// Version 42 turns on the date/time page and the trigger field, while 41 and 39 do not, as the
// page test below shows. Each class list has fewer than eight uppers, so each fits in one grid
// row.
SettingTyp Recorder(int swVersion) {
    SettingTyp s;
    s.SerialNo = 123;
    s.SWVersion = static_cast<std::uint16_t>(swVersion);
    s.HasWind = true;
    s.HasTempr = true;
    s.AmpliClasses = Limits({50, 75, 100, 125, 150}, 25);
    s.FreqClasses = Limits({5, 10, 20, 40});
    s.WindClasses = Limits({2, 4, 8});
    s.TemprClasses = Limits({-10, 0, 10, 20}, -20);
    s.CycleTime = 600;
    s.Duration = 10;
    s.HistDuration = 5;
    s.Hysteresis = 30;
    s.TimeHistHyst = 500;
    s.BeginDate = *DateTimeFromFields(2026, 3, 2, 8, 14, 31); // rounds up to 08:15
    s.EndDate = *DateTimeFromFields(2026, 5, 31, 23, 45, 10);
    return s;
}

// Class q sits in row (q-1)/8 and column (q-1)%8+1, because column 0 holds the row label. For
// example, q=7 is row 0, column 7, and q=9 is row 1, column 1, in the row labelled "  9-16".
QString Cell(TfrmSetupParas& d, TfrmSetupParas::Page page, int q) {
    return d.Grid(page)->item((q - 1) / 8, (q - 1) % 8 + 1)->text();
}
void SetCell(TfrmSetupParas& d, TfrmSetupParas::Page page, int q, const QString& text) {
    d.Grid(page)->item((q - 1) / 8, (q - 1) % 8 + 1)->setText(text);
}

} // namespace

// The begin time 08:14:31 is shown as 08:15, so seconds round up here, unlike in the clock dialog.
// Cell 6 is empty because only five amplitude uppers exist, and three wind classes take one row.
TEST(TfrmSetupParas, ShowsTheRecordInItsFieldsAndGrids) {
    ScriptedInteraction ui;
    SettingTyp s = Recorder(42);
    TfrmSetupParas d(s, ui);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Setup Parameters"));
    EXPECT_EQ(d.LowestField(TfrmSetupParas::AmplitudePage)->value(), 25);
    EXPECT_EQ(d.LowestField(TfrmSetupParas::TemperaturePage)->value(), -20);
    EXPECT_EQ(d.FilterField()->value(), 30);
    EXPECT_EQ(d.TriggerField()->value(), 500);
    EXPECT_EQ(Cell(d, TfrmSetupParas::AmplitudePage, 5), QStringLiteral("150"));
    EXPECT_EQ(Cell(d, TfrmSetupParas::AmplitudePage, 6), QString());
    EXPECT_EQ(d.Grid(TfrmSetupParas::AmplitudePage)->item(1, 0)->text(), QStringLiteral("  9-16"));
    EXPECT_EQ(d.Grid(TfrmSetupParas::WindPage)->rowCount(), 1);
    EXPECT_EQ(d.BeginTimeField()->time(), QTime(8, 15));
    EXPECT_EQ(d.EndTimeField()->time(), QTime(23, 45));
    EXPECT_EQ(d.EndDateField()->date(), QDate(2026, 5, 31));
    EXPECT_EQ(d.Pages()->tabText(4), QStringLiteral("&Date/time"));
}

// Each case sets the software version and the sensors. The wind and temperature tabs follow the
// sensors, and the date/time tab and the trigger field follow the version.
TEST(TfrmSetupParas, PagesFollowTheRecordersSensorsAndVersion) {
    struct Case {
        int sw;
        bool wind, tempr;
        bool dateTimeEnabled, triggerVisible;
    };
    for (const Case c : {Case{41, false, true, false, false}, Case{42, true, false, true, true},
                         Case{39, false, false, false, false}}) {
        ScriptedInteraction ui;
        SettingTyp s = Recorder(c.sw);
        s.HasWind = c.wind;
        s.HasTempr = c.tempr;
        TfrmSetupParas d(s, ui);
        d.EnablePagesFor(s);
        d.show();
        SCOPED_TRACE(c.sw);
        EXPECT_EQ(d.Pages()->isTabEnabled(TfrmSetupParas::WindPage), c.wind);
        EXPECT_EQ(d.Pages()->isTabEnabled(TfrmSetupParas::TemperaturePage), c.tempr);
        EXPECT_EQ(d.Pages()->isTabEnabled(TfrmSetupParas::DateTimePage), c.dateTimeEnabled);
        EXPECT_EQ(d.TriggerField()->isVisibleTo(&d), c.triggerVisible);
    }
}

// Amplitude cell 6 is empty, so the 900 in cell 7 is ignored and the count stays 5. Frequency
// cells 1 to 32, four full rows, are read as 5, 10 up to 160.
TEST(TfrmSetupParas, TheFirstEmptyCellEndsTheClassList) {
    ScriptedInteraction ui;
    SettingTyp s = Recorder(42);
    TfrmSetupParas d(s, ui);
    SetCell(d, TfrmSetupParas::AmplitudePage, 7, QStringLiteral("900")); // after the gap
    for (int q = 1; q <= 32; ++q)
        SetCell(d, TfrmSetupParas::FrequencyPage, q, QString::number(q * 5));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.Accepted());
    EXPECT_EQ(s.AmpliClasses.Count(), 5);
    EXPECT_EQ(s.AmpliClasses.Top(), 150);
    EXPECT_EQ(s.FreqClasses.Count(), 32);
    EXPECT_EQ(s.FreqClasses.Top(), 160);
    EXPECT_EQ(s.WindClasses.Count(), 3);
    EXPECT_TRUE(ui.messages.empty());
}

// The trigger field is written to TimeHistHyst, and the begin date and time fields are joined into
// one BeginDate.
TEST(TfrmSetupParas, SendWritesFieldsAndDatesIntoTheRecord) {
    ScriptedInteraction ui;
    SettingTyp s = Recorder(42);
    TfrmSetupParas d(s, ui);
    d.CycleTimeField()->setValue(900);
    d.DurationField()->setValue(20);
    d.HistDurationField()->setValue(20);
    d.TriggerField()->setValue(250);
    d.BeginDateField()->setDate(QDate(2026, 7, 1));
    d.BeginTimeField()->setTime(QTime(6, 30));
    d.LowestField(TfrmSetupParas::WindPage)->setValue(1);
    d.accept();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(s.CycleTime, 900);
    EXPECT_EQ(s.Duration, 20);
    EXPECT_EQ(s.HistDuration, 20);
    EXPECT_EQ(s.TimeHistHyst, 250);
    EXPECT_EQ(s.WindClasses.Lowest(), 1);
    EXPECT_DOUBLE_EQ(s.BeginDate, *DateTimeFromFields(2026, 7, 1, 6, 30));
}

// At version 41 a changed begin date is not written back, while Duration still is.
TEST(TfrmSetupParas, OlderRecordersKeepTheirDatesButTakeTheTimingFields) {
    ScriptedInteraction ui;
    SettingTyp s = Recorder(41);
    const DateTime begin = s.BeginDate;
    TfrmSetupParas d(s, ui);
    d.EnablePagesFor(s);
    d.BeginDateField()->setDate(QDate(2030, 1, 1));
    d.DurationField()->setValue(12);
    d.accept();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(s.BeginDate, begin);
    EXPECT_EQ(s.TimeHistHyst, 500);
    EXPECT_EQ(s.Duration, 12);
}

// Traced rules: a cycle of 13 with a duration of 10 leaves exactly 3 seconds and is refused, while
// 14 passes. A cycle of 0 is accepted even with a duration of 60. A history of 12 against a
// duration of 10 is refused, while 10 is allowed.
TEST(TfrmSetupParas, TimingRulesKeepTheDialogOpen) {
    struct Case {
        int cycle, duration, hist;
        const char* warning; // null: accepted
    };
    const char* tooLong = "Measurement duration must be more than 3 seconds less than the "
                          "measurement cycle time.";
    const char* histLonger =
        "Time-History duration cannot be longer than the measurement duration.";
    for (const Case c :
         {Case{13, 10, 5, tooLong}, Case{14, 10, 5, nullptr}, Case{0, 60, 5, nullptr},
          Case{600, 10, 12, histLonger}, Case{600, 10, 10, nullptr}}) {
        SCOPED_TRACE(testing::Message() << c.cycle << "/" << c.duration << "/" << c.hist);
        ScriptedInteraction ui;
        SettingTyp s = Recorder(42);
        TfrmSetupParas d(s, ui);
        d.show();
        d.CycleTimeField()->setValue(c.cycle);
        d.DurationField()->setValue(c.duration);
        d.HistDurationField()->setValue(c.hist);
        d.accept();
        if (c.warning) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
            EXPECT_EQ(ui.messages[0].text, QString::fromLatin1(c.warning));
            EXPECT_TRUE(d.isVisible());
            // The refused values are in the record all the same.
            EXPECT_EQ(s.CycleTime, c.cycle);
        } else {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
    }
}

// Each case breaks one rule: 60 below the 75 before it, 25 equal to the lowest limit of 25, 5
// equal to the frequency class before it, and "1O" with a letter O. The dialog must switch to the
// page of the bad cell, so Page values equal tab indexes.
TEST(TfrmSetupParas, LimitsThatDoNotRiseOrAreNoNumbersAreRefusedNamingTheCell) {
    struct Case {
        TfrmSetupParas::Page page;
        int cell;
        const char* text;
        MessageKind kind;
        const char* named;
    };
    for (const Case c :
         {Case{TfrmSetupParas::AmplitudePage, 3, "60", MessageKind::Warning,
               "amplitude class 3 (row \"1- 8\", column 3)"},
          Case{TfrmSetupParas::AmplitudePage, 1, "25", MessageKind::Warning, "amplitude class 1"},
          Case{TfrmSetupParas::FrequencyPage, 2, "5", MessageKind::Warning, "frequency class 2"},
          Case{TfrmSetupParas::TemperaturePage, 4, "1O", MessageKind::Warning,
               "Page \"Temperature classes\": \"1O\" is no whole number (temperature class 4"}}) {
        SCOPED_TRACE(c.named);
        ScriptedInteraction ui;
        SettingTyp s = Recorder(42);
        TfrmSetupParas d(s, ui);
        d.EnablePagesFor(s);
        d.show();
        SetCell(d, c.page, c.cell, QString::fromLatin1(c.text));
        d.accept();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].kind, c.kind);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromLatin1(c.named)))
            << ui.messages[0].text.toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Pages()->currentIndex(), c.page);
    }
}

// The record compares equal to its copy, so grid and field edits reach the record only through
// accept.
TEST(TfrmSetupParas, CancelLeavesTheRecordAsItWas) {
    ScriptedInteraction ui;
    SettingTyp s = Recorder(42);
    const SettingTyp before = s;
    TfrmSetupParas d(s, ui);
    d.CycleTimeField()->setValue(7);
    SetCell(d, TfrmSetupParas::AmplitudePage, 2, QStringLiteral("1"));
    d.reject();
    EXPECT_FALSE(d.Accepted());
    EXPECT_EQ(s, before);
    EXPECT_TRUE(ui.messages.empty());
}
