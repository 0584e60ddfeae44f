#pragma once

// TfrmMain: the MDI frame of the program. It owns the program-wide state (folders, start
// switches, the records of the measurement being brought in, the window counter), builds
// its menus and toolbar from the command table (with the commands a program hands it by
// id), and hosts the shell's commands that drive the other subsystems.

#include "data/LinkResult.h"
#include "data/MeasurementKey.h"
#include "data/Records.h"
#include "data/SummerTime.h"
#include "data/TimeHistory.h"
#include "database/TableRows.h"
#include "edition/CommandId.h"
#include "edition/EditionDescription.h"
#include "edition/EditionHost.h"
#include "shell/CommandTable.h"
#include "ui/Interaction.h"

#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QPrinter;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolButton;

namespace talvero {

class ByteTransport;
class RecentMeasurements;
class RecorderLink;
class RecorderMenuCommands;
class ShellLinkUser;
class TDataModule1;
class MeasurementDocument;
class TfrmChild2DGraphs;
class PagedGraphWindow;
class GraphPage;
class GraphWindow;
class TfrmChildTimeHist;
class TProgressDlg;
class RecorderLink;
class NoticeLine;
class StartHint;
class TerminalWindow;
class TimeHistoryCommands;
struct MainTimeHistories;

struct StartOptions {
    // The program file: its folder or an installed share/talvero/ (CompanionFolder) holds
    // demodata/ and SZ.TXT; its name (extension replaced by ".ini") names the settings file.
    QString ProgramFile;
    // Where the base folder "TALVERO/" is made; empty: the local application-data folder.
    QString LocalDataPath;
    // The command line without the program name.
    QStringList Arguments;
    // Ticks of 55 ms the start-up splash stays; tests and benchmarks use 0.
    int SplashTicks = 36;
    // Size the settings are clamped to; empty: the primary screen's size.
    QSize ScreenSize;
    // The line to the recorder; none: the serial port of the settings file.
    std::function<std::unique_ptr<ByteTransport>()> RecorderLine;
    // Which program the window is.
    EditionDescription Edition = FirstEdition();
};

class TfrmMain : public QMainWindow, public EditionHost {
    Q_OBJECT
public:
    // The data module lives longer than the window; its tables are opened in DataDir when
    // the window is first shown. Without one there is nothing to open (benchmarks).
    TfrmMain(const StartOptions& options, Interaction& ui, TDataModule1* dataModule,
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    // --- program-wide state, read by the commands and the tests
    const EditionDescription& Edition() const override { return edition_; }
    const QString& BaseDir() const { return baseDir_; }
    const QString& DataDir() const { return dataDir_; }
    bool AdminMode() const override { return adminMode_; }
    bool FilterOn() const { return filterOn_; }
    FftWindow WindowType() const override { return FftWindowFromInt(windowType_); }
    quint16 WindowCounter() const { return windowCounter_; }
    TDataModule1* DataModule() const override { return dataModule_; }
    // Wind classes of the last evaluation report; 0 before any choice, which the report
    // takes as all wind classes.
    int ReportFirstWind() const { return reportFirstWind_; }
    int ReportLastWind() const { return reportLastWind_; }

    // True once start-up failed: the window closes itself and the program ends.
    bool StartFailed() const { return startFailed_; }
    // The path of the settings file (empty when the base folder could not be made).
    QString SettingsFile() const override { return settingsFile_; }
    QString ProgramDir() const { return programDir_; } // CompanionFolder of the program
    // SZ.TXT beside the program, for everything that exchanges dates with the recorder.
    const SummerTimeTable& SummerTime() const { return summerTime_; }
    // Replaces the table read from SZ.TXT at start-up; the link shifts with it at once.
    void SetSummerTime(const SummerTimeTable& table) { summerTime_ = table; }
    Interaction& UI() override { return ui_; }
    // The one recorder link of the run.
    RecorderLink& Link() override;
    // The progress dialog a recorder transfer runs under; none between transfers.
    TProgressDlg* ProgressDialog() const;

    // Enables the commands that depend on the child windows.
    void AppIdle();
    void DispError(LinkResult code);
    // Left part of the status line: what the recorder link is doing.
    void SetStatusText(const QString& text);
    // Right part of the status line: the port, its device and the recorder's last answer.
    QString LinkStateShown() const;
    // The part of the status line that says what the last action wrote where.
    NoticeLine* Notice() const { return notice_; }
    // What to do first, shown in the empty workspace.
    StartHint* FirstSteps() const { return startHint_; }
    // Opens the measurement that came with the program, if it is still stored.
    void OpenDemonstrationMeasurement();

    // The menu item of a command; none where this program has no such item (a command of
    // the toolbar alone, or one the program lacks).
    QAction* Action(CommandId id) const;
    // Runs a command as the user does: through its menu item, or its toolbar button when
    // it has no item; nothing while that is disabled.
    void Trigger(CommandId id);

    // The child windows in the order they were opened.
    QList<QMdiSubWindow*> Children() const;
    // The child with the focus, or the one that had it last while the frame is inactive.
    QWidget* ActiveChild() const override;
    TfrmChild2DGraphs* ActiveMatrixWindow() const;
    // The active matrix graphs window of either program (paging, printing).
    PagedGraphWindow* ActiveGraphWindow() const;
    TfrmChildTimeHist* ActiveTimeHistWindow() const;
    // The page the active graph or time-history window shows; none without one.
    GraphPage* ActiveGraphPage() const;
    // The active child when it shows graph pages (matrix or time history).
    GraphWindow* ActiveGraph() const;

    // --- what another program's commands get of the main window
    RecorderCommandFrame& RecorderCommands() override;
    QWidget* DialogParent() override { return this; }
    // The recorder link of the program and the time-history commands that use it.
    TimeHistoryCommands& TimeHistories();
    // A time-history window on copies of the records, in the FFT window kind chosen.
    TfrmChildTimeHist* NewTimeHistoryWindow(const SettingTyp& setup, const TimeHistoryData& th,
                                            const QString& caption);

    // A child window: the number the next one gets, and showing one in the MDI area.
    int NextWindowNumber() override { return ++windowCounter_; }
    void ShowChild(QWidget* window) override;
    void MeasurementOpened(MeasurementKey key) override;
    // The measurements opened last, newest first.
    std::vector<MeasurementKey> RecentKeys() const;
    // Opens a recent measurement as "&Open..." does; one that is no longer stored is said
    // to be gone and leaves the list.
    void OpenRecent(MeasurementKey key);
    // Runs a command; a conversion or table error ends it and is shown in the error box.
    void RunCommand(const std::function<void()>& command) override;

    // The common end of every command that brings a measurement in (import, the recorder
    // read): rows, descriptions, file, window.
    void StoreAndShowMeasurement(MeasurementDocument document);
    // A matrix graph window on the document stored under key, evaluated with the
    // measurement's evaluation row (appended with the defaults when it has none).
    TfrmChild2DGraphs* NewMatrixWindow(MeasurementKey key, MeasurementDocument document);
    // The graph window of a stored measurement, read from its row's data file as "&Open..."
    // reads it.
    TfrmChild2DGraphs* OpenStoredMeasurement(const MatrixRow& row);

    // Paging in the active graph or time-history window.
    void ShowNextPage();
    void ShowPreviousPage();
    void ShowFirstPage();
    void ShowLastPage();
    // Every graph window drawn again, time-history windows with the FFT window chosen.
    void RedrawAllPages();
    // The FFT window of new time-history windows, checked in its menu.
    void SetWindowType(FftWindow type);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using CommandMap = std::map<CommandId, std::function<void()>>;

    void FormCreate(const StartOptions& options);
    void FormShow();
    void FormClose();
    // The first program's command of every id.
    CommandMap StandardCommands();
    // Menus and toolbar from the command table, each item and button running the command
    // of its id.
    void BuildMenus(const CommandMap& commands);
    void BuildToolbar(const CommandMap& commands);
    void CreateStatusLine();
    // The menu items and buttons of a rule enabled or disabled.
    void SetEnabled(Enabling rule, bool enabled);
    // Checks the item of the FFT window kept (none for a kind the settings file made up).
    void CheckWindowType();
    MainTimeHistories& TimeHistoryParts();

    // --- the commands of the menus and buttons
    void OpenClick();
    void ImportClick();
    void ExportClick();
    void DeleteClick();
    void EditClick();
    void PrintGraphClick();
    // "Print as shown": the page shown with its axes as they are (zoomed, moved, linear).
    void PrintAsShownClick();
    void PrintActiveGraph(bool asShown);
    void PrintClick();
    void EvaluationSetupClick();
    void ReportClick();
    void CampaignSummaryClick();
    void AboutClick();
    void TileVerticalClick();
    void TileHorizontalClick();
    void CascadeClick();
    void ArrangeIconsClick();
    void CloseAllClick();
    void ReadTimeHistoryClick();
    void ReadAllTimeHistoriesClick();
    void OpenTimeHistoryClick();
    void ImportTimeHistoryClick();
    void ExportTimeHistoryClick();
    void DeleteTimeHistoryClick();
    void SerialInterfaceClick();
    void CloseWindowClick();
    void HelpClick();
    void FillRecentList();
    // Opens the port on first use; nothing while another recorder operation runs.
    void RunRecorderCommand(void (TimeHistoryCommands::*command)());
    void FillWindowList();
    void ShowSplash();
    void FailStart(const QString& message);
    void Tile(Qt::Orientation direction);
    void CreateRecorderLink(const StartOptions& options);
    // The file the port settings are read from, or written to; asked only when needed,
    // since the program's own copy may be made on the first write.
    QString PortSettingsPath(bool forWriting) const;
    void OpenRecorderPort();
    void CloseRecorderPort();
    void SetRecorderCommandsEnabled(bool enabled);
    // False, after saying so, when the window's measurement was deleted meanwhile.
    bool MeasurementStillStored(const TfrmChild2DGraphs& window);

    EditionDescription edition_;
    Interaction& ui_;
    QMdiArea* mdiArea_ = nullptr;
    QLabel* statusLine_ = nullptr;
    QLabel* linkState_ = nullptr;
    NoticeLine* notice_ = nullptr;
    StartHint* startHint_ = nullptr;
    // What the menus and the toolbar were built with, by id.
    std::map<CommandId, QAction*> items_;
    std::map<CommandId, QToolButton*> buttons_;
    // Everything whose enabling follows a rule: an item, a menu (its action and itself),
    // a button.
    struct Ruled {
        Enabling Rule;
        QAction* Item;
        QWidget* Widget;
    };
    std::vector<Ruled> ruled_;
    QMenu* windowsMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    std::unique_ptr<RecentMeasurements> recent_;
    std::function<void(const MatrixRow& row)> openStored_;
    TDataModule1* dataModule_ = nullptr;
    QString baseDir_;
    QString dataDir_;
    bool adminMode_ = false;
    bool filterOn_ = true;
    // As the settings file has it: a kind it made up is kept and written back.
    int windowType_ = 4;
    quint16 windowCounter_ = 0;
    int reportFirstWind_ = 0;
    int reportLastWind_ = 0;
    QString programDir_;
    QString settingsFile_;
    SummerTimeTable summerTime_;
    int splashTicks_ = 36;
    bool shown_ = false;
    bool closed_ = false;
    bool startFailed_ = false;
    bool settingsRead_ = false;
    QTimer* idleTimer_ = nullptr;
    QList<QAction*> windowListActions_;
    // In this order: the commands use the link, the link its user.
    std::unique_ptr<ShellLinkUser> linkUser_;
    std::unique_ptr<RecorderLink> link_;
    std::unique_ptr<RecorderMenuCommands> recorderCommands_;
    std::unique_ptr<MainTimeHistories> timeHistories_;
    TimeHistoryEditionHooks timeHistoryHooks_;
    TerminalWindow* terminal_ = nullptr; // a child window, hidden when closed
};

} // namespace talvero
