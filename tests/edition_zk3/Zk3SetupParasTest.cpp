/*
 * Drives the TfrmSetupParas dialog over a SettingTyp owned by the test, with ScriptedInteraction
 * answering message boxes and file dialogs. The dialog shows amplitude and frequency upper limits
 * in grids of eight classes per row after a label column. Timing sits on a Date/time page, and the
 * filter fields are shown only when the third constructor argument is true. Grid refusals and
 * Cancel leave the record as it was. Loading or saving a setup file changes only the fields, and
 * the loaded values reach the record when the dialog is accepted.
 */
#include "edition_zk3/Zk3SetupParas.h"
#include "ScriptedInteraction.h"
#include "data/DateTimeText.h"
#include "edition_zk3/Zk3SetupFile.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace zk3 = talvero::zk3;
using talvero::DateTimeFromFields;
using talvero::MessageKind;
using talvero::test::ScriptedInteraction;
using talvero::zk3::RealClassLimits;
using talvero::zk3::SettingTyp;
using talvero::zk3::TfrmSetupParas;

namespace {

// These Page values double as tab indices: the tests compare them with the tab widget's
// currentIndex.
constexpr auto Amplitude = TfrmSetupParas::AmplitudePage;
constexpr auto Frequency = TfrmSetupParas::FrequencyPage;

// Index 1 holds the lowest value, indices 3 on hold the upper limits, and index 2 repeats the top
// one. For example, Limits({9.6, 12}, 2.4) sets n = 2, [1] = 2.4, [3] = 9.6, [4] = 12 and [2] =
// 12.
RealClassLimits Limits(std::initializer_list<double> uppers, double lowest) {
    RealClassLimits l;
    l.n = static_cast<std::uint8_t>(uppers.size());
    l[1] = lowest;
    int k = 3;
    for (double u : uppers)
        l[k++] = u;
    l[2] = l[k - 1];
    return l;
}

// Eight amplitude classes and five frequency classes, so the grids have empty cells to test, with
// filter and trigger values that differ from a default record.
SettingTyp Recorder() {
    SettingTyp s;
    s.SerialNo = 4711;
    s.SWVersion = 42;
    s.SetupCode = QStringLiteral("4201010471");
    s.AmpliClasses = Limits({9.6, 12, 19.2, 28.8, 38.4, 48, 57.6, 67.2}, 2.4);
    s.FreqClasses = Limits({2.5, 5, 10, 20.8, 50}, 0.5);
    s.CycleTime = 600;
    s.Duration = 10;
    s.HistDuration = 5;
    s.Hysteresis = 7;
    s.TimeHistHyst = 24;
    s.LowPassFilter = true;
    s.FilterShift = {1, 2, 3};
    s.BeginDate = *DateTimeFromFields(2026, 3, 2, 8, 14, 31); // rounds up to 08:15
    s.EndDate = *DateTimeFromFields(2026, 5, 31, 23, 45, 10);
    return s;
}

// Class q, counted from 1, sits in row (q - 1) / 8 and column (q - 1) % 8 + 1, because column 0
// holds the row label. For example, q = 20 is row 2, column 4.
QString Cell(const TfrmSetupParas& d, TfrmSetupParas::Page page, int q) {
    return d.Grid(page)->item((q - 1) / 8, (q - 1) % 8 + 1)->text();
}
void SetCell(TfrmSetupParas& d, TfrmSetupParas::Page page, int q, const QString& text) {
    d.Grid(page)->item((q - 1) / 8, (q - 1) % 8 + 1)->setText(text);
}
QStringList Cells(const TfrmSetupParas& d, TfrmSetupParas::Page page) {
    QStringList texts;
    // Four rows of eight give the 32 cells of a grid.
    for (int q = 1; q <= 32; ++q)
        texts << Cell(d, page, q);
    return texts;
}

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    // A file that cannot be opened fails here, but the calling test goes on without the content.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(Zk3SetupParas, ShowsTheRecordWithLimitsToOneDecimal) {
    ScriptedInteraction ui;
    SettingTyp s = Recorder();
    TfrmSetupParas d(s, ui, true);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Setup Parameters"));
    ASSERT_EQ(d.Pages()->count(), 3);
    EXPECT_EQ(d.Pages()->tabText(0), QStringLiteral("&Amplitude classes"));
    EXPECT_EQ(d.Pages()->tabText(1), QStringLiteral("&Frequency classes"));
    EXPECT_EQ(d.Pages()->tabText(2), QStringLiteral("&Date/time"));
    EXPECT_DOUBLE_EQ(d.LowestField(Amplitude)->value(), 2.4);
    EXPECT_DOUBLE_EQ(d.LowestField(Frequency)->value(), 0.5);
    EXPECT_EQ(d.FilterField()->value(), 7);
    EXPECT_EQ(d.TriggerField()->value(), 24);
    EXPECT_TRUE(d.LowPassBox()->isChecked());
    EXPECT_EQ(d.ShiftField(2)->value(), 3);
    EXPECT_EQ(Cell(d, Amplitude, 1), QStringLiteral("9.6"));
    // Whole values are shown with one decimal, so 12 reads "12.0".
    EXPECT_EQ(Cell(d, Amplitude, 2), QStringLiteral("12.0"));
    EXPECT_EQ(Cell(d, Amplitude, 9), QString());
    EXPECT_EQ(Cell(d, Frequency, 4), QStringLiteral("20.8"));
    // Row 3's label names classes 25 to 32, with a leading space.
    EXPECT_EQ(d.Grid(Frequency)->item(3, 0)->text(), QStringLiteral(" 25-32"));
    EXPECT_EQ(d.Timing().CycleTime->value(), 600);
    // The stored 08:14:31 shows as 08:15, so the time field drops the seconds by rounding up.
    EXPECT_EQ(d.Timing().BeginTime->time(), QTime(8, 15));
    EXPECT_EQ(d.Timing().EndDate->date(), QDate(2026, 5, 31));
    EXPECT_EQ(d.Timing().EndTime->time(), QTime(23, 45));
}

TEST(Zk3SetupParas, FilterAndSetupFileControlsOnlyForTheAdministrator) {
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin);
        ScriptedInteraction ui;
        SettingTyp s = Recorder();
        TfrmSetupParas d(s, ui, admin);
        d.show();
        EXPECT_EQ(d.SaveToFileButton()->isVisible(), admin);
        EXPECT_EQ(d.LoadFromFileButton()->isVisible(), admin);
        EXPECT_EQ(d.SendAsDefaultButton()->isVisible(), admin);
        QWidget* frequencyPage = d.Pages()->widget(Frequency);
        // isVisibleTo checks the controls on the frequency tab even while another tab is shown.
        EXPECT_EQ(d.LowPassBox()->isVisibleTo(frequencyPage), admin);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d.ShiftField(i)->isVisibleTo(frequencyPage), admin);
        EXPECT_TRUE(d.SendButton()->isVisible());
        EXPECT_TRUE(d.CancelButton()->isVisible());
        EXPECT_TRUE(d.SendButton()->isDefault());
        // Hidden controls keep the recorder's filter as it was.
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(s.LowPassFilter);
        EXPECT_EQ(s.FilterShift, (std::array<std::uint8_t, 3>{1, 2, 3}));
    }
}

TEST(Zk3SetupParas, TheFirstEmptyCellEndsEachGrid) {
    ScriptedInteraction ui;
    SettingTyp s = Recorder();
    TfrmSetupParas d(s, ui, false);
    // The empty cell 6 ends the amplitude list at five classes, with top 38.4 (class 5). The 900
    // in cell 20 lies after the gap and is not read.
    SetCell(d, Amplitude, 6, QString());
    SetCell(d, Amplitude, 20, QStringLiteral("900")); // beyond the gap: ignored
    for (int q = 1; q <= 32; ++q)
        SetCell(d, Frequency, q, QString::number(q * 1.5));
    SetCell(d, Frequency, 32, QStringLiteral("49,5")); // a decimal comma is a number too
    d.accept();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(s.AmpliClasses.Count(), 5);
    EXPECT_DOUBLE_EQ(s.AmpliClasses.Top(), 38.4);
    EXPECT_DOUBLE_EQ(s.AmpliClasses.Lowest(), 2.4);
    EXPECT_EQ(s.FreqClasses.Count(), 32);
    EXPECT_DOUBLE_EQ(s.FreqClasses.Upper(31), 46.5);
    EXPECT_DOUBLE_EQ(s.FreqClasses.Top(), 49.5);
}

TEST(Zk3SetupParas, GridsTheRecorderWouldMisreadAreRefusedNamingTheCell) {
    struct Case {
        TfrmSetupParas::Page page;
        int cell;
        const char* text;
        const char* named;
    };
    // 11.9 is not above class 2's 12. 2.4 equals the lowest value. 2.5 repeats class 1's 2.5.
    // "2O.8" is no number. An empty class 1 leaves no classes at all.
    for (const Case c : {
             Case{Amplitude, 3, "11.9", "amplitude class 3 (row \"1- 8\", column 3)"},
             Case{Amplitude, 1, "2.4", "amplitude class 1"}, // not above the lowest value
             Case{Frequency, 2, "2.5", "frequency class 2"},
             Case{Frequency, 4, "2O.8",
                  "Page \"Frequency classes\": \"2O.8\" is no number (frequency class 4"},
             Case{Amplitude, 1, "",
                  "Page \"Amplitude classes\": the upper limit of amplitude "
                  "class 1"},
         }) {
        SCOPED_TRACE(c.named);
        ScriptedInteraction ui;
        SettingTyp s = Recorder();
        const SettingTyp before = s;
        TfrmSetupParas d(s, ui, false);
        d.show();
        SetCell(d, c.page, c.cell, QString::fromLatin1(c.text));
        d.accept();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromLatin1(c.named)))
            << ui.messages[0].text.toStdString();
        // On refusal the dialog stays open, switches to the grid's page and selects the named
        // cell, and the record keeps every value.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Pages()->currentIndex(), c.page);
        EXPECT_EQ(d.Grid(c.page)->currentItem(),
                  d.Grid(c.page)->item((c.cell - 1) / 8, (c.cell - 1) % 8 + 1));
        EXPECT_EQ(s, before);
    }
}

TEST(Zk3SetupParas, TimingRulesHoldForBothWaysOfSending) {
    struct Case {
        bool asDefault;
        int cycle, duration, hist;
        const char* warning; // null: accepted
    };
    const char* tooLong = "Measurement duration must be more than 3 seconds less than the "
                          "measurement cycle time.";
    const char* histLonger =
        "Time-History duration cannot be longer than the measurement duration.";
    // Cycle 13 minus duration 10 is only 3 seconds, so it is refused with either button, while 14
    // passes. A cycle time of 0 passes even with a 60-second duration. A history of 12 seconds
    // exceeds the 10-second duration.
    for (const Case c : {Case{false, 13, 10, 5, tooLong}, Case{true, 13, 10, 5, tooLong},
                         Case{true, 14, 10, 5, nullptr}, Case{false, 0, 60, 5, nullptr},
                         Case{true, 600, 10, 12, histLonger}}) {
        SCOPED_TRACE(testing::Message()
                     << c.asDefault << " " << c.cycle << "/" << c.duration << "/" << c.hist);
        ScriptedInteraction ui;
        SettingTyp s = Recorder();
        TfrmSetupParas d(s, ui, true);
        d.show();
        d.Timing().CycleTime->setValue(c.cycle);
        d.Timing().Duration->setValue(c.duration);
        d.Timing().HistDuration->setValue(c.hist);
        (c.asDefault ? d.SendAsDefaultButton() : d.SendButton())->click();
        if (c.warning) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, QString::fromLatin1(c.warning));
            EXPECT_TRUE(d.isVisible());
            // Timing warnings always bring the Date/time page forward.
            EXPECT_EQ(d.Pages()->currentIndex(), TfrmSetupParas::DateTimePage);
        } else {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(d.AsDefault(), c.asDefault);
        }
        EXPECT_EQ(s.CycleTime, c.cycle);
    }
}

TEST(Zk3SetupParas, AsDefaultTellsWhichButtonClosedTheDialog) {
    // "as default" pressed and refused, then the plain button: not as default.
    ScriptedInteraction ui;
    SettingTyp s = Recorder();
    TfrmSetupParas d(s, ui, true);
    d.show();
    // Cycle 5 with duration 10 is refused, so the dialog stays open and the plain Send that
    // follows decides AsDefault.
    d.Timing().CycleTime->setValue(5);
    d.SendAsDefaultButton()->click();
    ASSERT_TRUE(d.isVisible());
    d.Timing().CycleTime->setValue(600);
    d.SendButton()->click();
    EXPECT_TRUE(d.Accepted());
    EXPECT_FALSE(d.AsDefault());

    // "as default" accepted, also with the dates and trigger written into the record.
    TfrmSetupParas again(s, ui, true);
    again.show();
    again.Timing().BeginDate->setDate(QDate(2026, 7, 1));
    again.Timing().BeginTime->setTime(QTime(6, 30));
    again.TriggerField()->setValue(48);
    again.SendAsDefaultButton()->click();
    EXPECT_TRUE(again.Accepted());
    EXPECT_TRUE(again.AsDefault());
    // The begin date and time are combined into one value and written on acceptance.
    EXPECT_DOUBLE_EQ(s.BeginDate, *DateTimeFromFields(2026, 7, 1, 6, 30));
    EXPECT_EQ(s.TimeHistHyst, 48);

    // Cancel: neither, and the record as it was.
    const SettingTyp before = s;
    TfrmSetupParas cancelled(s, ui, true);
    cancelled.show();
    cancelled.Timing().CycleTime->setValue(7);
    // Cancel writes nothing, not even the cycle time changed in the field.
    cancelled.CancelButton()->click();
    EXPECT_FALSE(cancelled.Accepted());
    EXPECT_FALSE(cancelled.AsDefault());
    EXPECT_EQ(s, before);
}

TEST(Zk3SetupParas, LoadingASetupFileFillsItsClassesAndClearsTheRest) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SHORT.QMS"));
    SettingTyp file;
    // The file has three amplitude classes from 0 and four frequency classes from 0.2, all fewer
    // than the recorder's.
    file.AmpliClasses = Limits({4.8, 9.6, 14.4}, 0);
    file.FreqClasses = Limits({1.5, 3, 6, 12}, 0.2);
    file.CycleTime = 900;
    file.Duration = 20;
    file.HistDuration = 15;
    file.Hysteresis = 3;
    file.LowPassFilter = false;
    file.FilterShift = {6, 0, 4};
    zk3::SaveSetupFile(path, file);

    ScriptedInteraction ui;
    ui.fileNames = {path};
    SettingTyp s = Recorder();
    TfrmSetupParas d(s, ui, true);
    d.show();
    d.LoadFromFileButton()->click();
    EXPECT_TRUE(ui.messages.empty());
    // The file's three classes replace the recorder's eight, and every cell after them is cleared,
    // not kept.
    EXPECT_EQ(Cells(d, Amplitude).mid(0, 4), (QStringList{"4.8", "9.6", "14.4", QString()}));
    EXPECT_EQ(Cells(d, Amplitude).mid(3), QStringList(29, QString()));
    EXPECT_EQ(Cell(d, Frequency, 4), QStringLiteral("12.0"));
    EXPECT_EQ(Cell(d, Frequency, 5), QString());
    EXPECT_DOUBLE_EQ(d.LowestField(Frequency)->value(), 0.2);
    EXPECT_EQ(d.Timing().CycleTime->value(), 900);
    EXPECT_EQ(d.FilterField()->value(), 3);
    EXPECT_FALSE(d.LowPassBox()->isChecked());
    EXPECT_EQ(d.ShiftField(0)->value(), 6);
    // The file holds no dates and no trigger value: the recorder's stay.
    EXPECT_EQ(d.Timing().BeginTime->time(), QTime(8, 15));
    EXPECT_EQ(d.TriggerField()->value(), 24);
    EXPECT_EQ(s, Recorder()); // loading alone sends nothing into the record

    d.accept();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    // Accepting writes the loaded limits into the record as they were in the file.
    EXPECT_EQ(s.AmpliClasses, file.AmpliClasses);
    EXPECT_EQ(s.FreqClasses, file.FreqClasses);
    EXPECT_EQ(s.Duration, 20);
    // The trigger value is not in the file, so the recorder's 24 survives the load and the accept.
    EXPECT_EQ(s.TimeHistHyst, 24);
}

TEST(Zk3SetupParas, AFileThatIsNoSetupLeavesTheFieldsAsTheyWere) {
    QTemporaryDir dir;
    const QByteArray good = zk3::SetupFileContent(Recorder());
    // Each broken file is built from a valid one: a replaced first line, a version line changed
    // from 203 to 202, or a short file whose seventh line is no number.
    const qsizetype firstLineEnd = good.indexOf("\r\n");
    struct Case {
        const char* name;
        QByteArray content;
        MessageKind kind;
        const char* text; // contained in the message
    };
    const Case cases[] = {
        {"tag", "QM560 560" + good.mid(firstLineEnd), MessageKind::Warning, "Invalid file format"},
        {"version", QByteArray(good).replace("\r\n203\r\n", "\r\n202\r\n"), MessageKind::Warning,
         "Invalid file format"},
        {"count", good.left(firstLineEnd) + "\r\n203\r\n1\r\n0\r\n0\r\n0\r\nmany\r\n",
         MessageKind::Error, "line 7"},
        {"missing", {}, MessageKind::Error, "missing.QMS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".QMS"));
        // The "missing" case writes no file, so loading meets a file that does not exist.
        if (!c.content.isEmpty()) WriteFile(path, c.content);
        ScriptedInteraction ui;
        ui.fileNames = {path};
        SettingTyp s = Recorder();
        TfrmSetupParas d(s, ui, true);
        // Fields are changed before loading so that a failed load can be seen to leave them alone.
        d.Timing().CycleTime->setValue(700);
        SetCell(d, Amplitude, 2, QStringLiteral("11.5"));
        const QStringList cells = Cells(d, Amplitude);
        d.LoadFromFileButton()->click();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].kind, c.kind);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromLatin1(c.text)))
            << ui.messages[0].text.toStdString();
        // Warnings must match their text exactly; errors need only contain the line number or the
        // file name.
        if (c.kind == MessageKind::Warning) {
            EXPECT_EQ(ui.messages[0].text, QString::fromLatin1(c.text));
        }
        EXPECT_EQ(d.Timing().CycleTime->value(), 700);
        EXPECT_EQ(Cells(d, Amplitude), cells);
        EXPECT_TRUE(d.LowPassBox()->isChecked());
    }
}

TEST(Zk3SetupParas, ASavedSetupLoadsBackIntoAnotherDialog) {
    QTemporaryDir dir;
    // The dialog adds the extension to a name typed without one.
    const QString chosen = dir.filePath(QStringLiteral("SPAN12.QMS"));

    ScriptedInteraction ui;
    ui.fileNames = {chosen};
    SettingTyp s = Recorder();
    TfrmSetupParas d(s, ui, true);
    // Class 3 becomes 20.25 and the empty class 4 ends the list at three classes; the other dialog
    // shows it back as "20.3".
    SetCell(d, Amplitude, 3, QStringLiteral("20.25"));
    SetCell(d, Amplitude, 4, QString());
    d.LowestField(Frequency)->setValue(1.5);
    d.LowPassBox()->setChecked(false);
    d.ShiftField(1)->setValue(5);
    d.Timing().Duration->setValue(30);
    // The filter field is saved as Hysteresis, so the file holds 300.
    d.FilterField()->setValue(300);
    d.SaveToFileButton()->click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text.toStdString();
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_EQ(ui.saveDialogs[0].defaultSuffix, QStringLiteral("QMS"));
    // A file name to start from, not a folder's name.
    EXPECT_EQ(ui.saveDialogs[0].path, QStringLiteral("Setup 4711.QMS"));
    const QString path = chosen;
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(s, Recorder()); // saving sends nothing into the record

    SettingTyp saved;
    zk3::LoadSetupFile(path, saved);
    EXPECT_EQ(saved.AmpliClasses, Limits({9.6, 12, 20.25}, 2.4));
    EXPECT_EQ(saved.FreqClasses, Limits({2.5, 5, 10, 20.8, 50}, 1.5));
    EXPECT_FALSE(saved.LowPassFilter);
    EXPECT_EQ(saved.FilterShift, (std::array<std::uint8_t, 3>{1, 5, 3}));
    EXPECT_EQ(saved.Duration, 30);
    // The cycle time was not edited, so the file keeps the record's 600.
    EXPECT_EQ(saved.CycleTime, 600);
    EXPECT_EQ(saved.HistDuration, 5);
    EXPECT_EQ(saved.Hysteresis, 300);

    ScriptedInteraction otherUi;
    otherUi.fileNames = {path};
    SettingTyp other;
    // The second record has ten amplitude classes, so the load must clear the cells after the
    // saved three.
    other.AmpliClasses = Limits({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.5);
    other.Duration = 2;
    TfrmSetupParas loader(other, otherUi, true);
    loader.LoadFromFileButton()->click();
    ASSERT_TRUE(otherUi.messages.empty());
    EXPECT_EQ(Cells(loader, Amplitude).mid(0, 4), (QStringList{"9.6", "12.0", "20.3", ""}));
    EXPECT_EQ(loader.ShiftField(1)->value(), 5);
    EXPECT_EQ(loader.Timing().Duration->value(), 30);
}

TEST(Zk3SetupParas, SavingRefusesBadGridsBeforeAskingAndReportsAFailedWrite) {
    QTemporaryDir dir;
    {
        ScriptedInteraction ui; // no file name scripted: asking for one would fail
        SettingTyp s = Recorder();
        TfrmSetupParas d(s, ui, true);
        // 4 falls below class 2's 5, so the grid is refused before any file name is asked for.
        SetCell(d, Frequency, 3, QStringLiteral("4"));
        d.SaveToFileButton()->click();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("frequency class 3")));
    }
    {
        ScriptedInteraction ui;
        // The folder does not exist, so the write fails: an error names the path and no file is
        // left behind.
        const QString path = dir.filePath(QStringLiteral("no/such/folder/SETUP.QMS"));
        ui.fileNames = {path};
        SettingTyp s = Recorder();
        TfrmSetupParas d(s, ui, true);
        d.SaveToFileButton()->click();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(ui.messages[0].text.contains(path)) << ui.messages[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}
