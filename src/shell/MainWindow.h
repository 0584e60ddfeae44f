#pragma once

// TfrmMain: the MDI frame of the program. It owns the program-wide state (folders, start
// switches, the records of the measurement being brought in, the window counter), builds
// the menu and toolbar, and hosts the menu commands that drive the other subsystems.

#include "data/Records.h"
#include "data/TimeHistory.h"
#include "shell/Interaction.h"
#include "data/LinkResult.h"

#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QPrinter;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolButton;

namespace talvero {

class TDataModule1;
class TfrmChild2DGraphs;
class TfrmChildTimeHist;
class TProgressDlg;
class RecorderLink;
class TimeHistoryCommands;
struct MainTimeHistories;

struct StartOptions {
    // The program file: its folder holds demodata/ and SZ.TXT, its name (extension
    // replaced by ".ini") names the settings file.
    QString ProgramFile;
    // Where the base folder "TALVERO/" is made; empty: the local application-data folder.
    QString LocalDataPath;
    // The command line without the program name.
    QStringList Arguments;
    // Ticks of 55 ms the start-up splash stays; tests and benchmarks use 0.
    int SplashTicks = 36;
    // Size the settings are clamped to; empty: the primary screen's size.
    QSize ScreenSize;
};

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // The data module lives longer than the window; its tables are opened in DataDir when
    // the window is first shown. Without one there is nothing to open (benchmarks).
    TfrmMain(const StartOptions& options, Interaction& ui, TDataModule1* dataModule,
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    // --- program-wide state
    QString BaseDir;
    QString DataDir;
    bool AdminMode = false;
    bool FilterOn = true;
    int WindowType = 4;
    bool ShowTransferProgress = true;
    double PrintTextScale = 0.9;
    quint16 WindowCounter = 0;
    SettingTyp CurrentSetup;
    MeasurementData CurrentMeasurement;
    TimeHistoryData CachedTimeHistoryList;
    quint16 CachedListSerial = 0;
    TimeHistoryData ImportTimeHistory;
    TProgressDlg* ProgressDialog = nullptr;
    QWidget* CurrentMatrixWindow = nullptr;
    QWidget* CurrentTimeHistWindow = nullptr;

    TDataModule1* DataModule = nullptr;
    // Wind classes of the last evaluation report; 0 before any choice, which the report
    // takes as all wind classes.
    int ReportFirstWind = 0;
    int ReportLastWind = 0;

    // True once start-up failed: the window closes itself and the program ends.
    bool StartFailed() const { return startFailed_; }
    // The path of the settings file (empty when the base folder could not be made).
    QString SettingsFile() const { return settingsFile_; }
    QString ProgramDir() const { return programDir_; }
    Interaction& UI() { return ui_; }

    // Enables the commands that depend on the child windows.
    void AppIdle();
    void DispError(LinkResult code);
    // Left part of the status line: what the recorder link is doing.
    void SetStatusText(const QString& text);

    QMdiArea* MDIClient = nullptr;
    QLabel* StatusLine1 = nullptr;

    // --- menu "&Data"
    QAction *Read1, *Clear1, *Open1, *Import1, *Export1, *Delete1, *Print1, *N7, *ImportDump1,
        *ReadDump1, *Edit1, *Exit1;
    // --- menu "&Setup"
    QAction *DisplayInfo1, *SingleMeasurement1, *RecorderParameters1, *RecorderDateTime1,
        *ResetRecorder1, *RecorderDescription1, *MeasurementDescription1, *SerialInterface1;
    // --- menu "&Evaluation"
    QMenu* Evaluation1 = nullptr;
    QAction *Setup2, *Matrices1;
    // --- menu "&Time histories"
    QAction *ReadTH1, *ReadAllTH1, *OpenTH1, *ImportTH1, *ExportTH1, *N12, *DeleteTH1;
    QMenu* FFTWindow1 = nullptr;
    QAction *None1, *Parzen1, *Hanning1, *Welch1, *Hamming1;
    // --- menu "&Windows"
    QMenu* Windows1 = nullptr;
    QAction *Tilevertical1, *Tilehorizontal1, *Cascade1, *Arrangeicons1, *Closeall1;
    // --- menu "E&xtras", "&Info"
    QAction *Terminal1, *About1;
    // --- toolbar
    QToolButton *SpeedButton2, *SpeedButton3, *SpeedButton5, *SpeedButton14, *SpeedButton1;

    // The child windows in the order they were opened.
    QList<QMdiSubWindow*> Children() const;
    // The child with the focus, or the one that had it last while the frame is inactive.
    QWidget* ActiveChild() const;
    TfrmChild2DGraphs* ActiveMatrixWindow() const;
    TfrmChildTimeHist* ActiveTimeHistWindow() const;

    // The recorder link of the program and the time-history commands that use it.
    RecorderLink& Link();
    TimeHistoryCommands& TimeHistories();
    // A time-history window on copies of the records, in the FFT window kind chosen.
    TfrmChildTimeHist* NewTimeHistoryWindow(const SettingTyp& setup, const TimeHistoryData& th,
                                            const QString& caption);

    // The common end of every command that brings a measurement in: rows, descriptions,
    // file, window. CurrentSetup and CurrentMeasurement hold the measurement.
    void StoreAndShowMeasurement();
    // A matrix graph window on CurrentSetup and CurrentMeasurement, with the measurement's
    // evaluation row (appended with the defaults when it has none).
    TfrmChild2DGraphs* NewMatrixWindow(std::uint16_t serialNo, std::uint16_t measNo);
    // Clears both records before anything is read, opened or imported.
    void PrepareCurrentRecords();

public Q_SLOTS:
    void Open1Click();
    void Import1Click();
    void Export1Click();
    void Delete1Click();
    void Edit1Click();
    void All1Click();
    void Print1Click();
    void Setup2Click();
    void Matrices1Click();
    void ShowNextPage();
    void ShowPreviousPage();
    void ShowFirstPage();
    void ShowLastPage();
    void About1Click();
    void Tilevertical1Click();
    void Tilehorizontal1Click();
    void Cascade1Click();
    void Arrangeicons1Click();
    void Closeall1Click();
    void RedrawAllPages();
    void SetWindowType(int type);
    void ReadTimeHistoryClick();
    void ReadAllTimeHistoriesClick();
    void OpenTimeHistoryClick();
    void ImportTimeHistoryClick();
    void ExportTimeHistoryClick();
    void DeleteTimeHistoryClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(const StartOptions& options);
    void FormShow();
    void FormClose();
    void CreateMenus();
    void CreateToolbar();
    void CreateStatusLine();
    void ConnectTimeHistoryMenu();
    MainTimeHistories& TimeHistoryParts();
    // Opens the port on first use; nothing while another recorder operation runs.
    void RunRecorderCommand(void (TimeHistoryCommands::*command)());
    void FillWindowList();
    void ShowSplash();
    void FailStart(const QString& message);
    void Tile(Qt::Orientation direction);
    // Runs a command; a conversion or table error ends it and is shown in the error box.
    void RunCommand(const std::function<void()>& command);
    // False, after saying so, when the window's measurement was deleted meanwhile.
    bool MeasurementStillStored(const TfrmChild2DGraphs& window);
    // Without an installed printer the page goes into a PDF file; false when cancelled.
    bool PreparePrinter(QPrinter& printer, const QString& caption);

    Interaction& ui_;
    QString programDir_;
    QString settingsFile_;
    int splashTicks_ = 36;
    bool shown_ = false;
    bool closed_ = false;
    bool startFailed_ = false;
    bool settingsRead_ = false;
    QTimer* idleTimer_ = nullptr;
    QList<QAction*> windowListActions_;
    std::unique_ptr<MainTimeHistories> timeHistories_;
};

} // namespace talvero
