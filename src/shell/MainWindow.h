#pragma once

// TfrmMain: the MDI frame of the program. It owns the program-wide state (folders, start
// switches, the records of the measurement being brought in, the window counter), builds
// the menu and toolbar, and hosts the menu commands that drive the other subsystems.

#include "data/Records.h"
#include "data/TimeHistory.h"
#include "shell/Interaction.h"
#include "shell/LinkResult.h"

#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolButton;

namespace talvero {

class TProgressDlg;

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

enum class DatabaseOpenResult { Opened, CannotCreateIndex, CannotOpen };

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain(const StartOptions& options, Interaction& ui, QWidget* parent = nullptr);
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

    // Opens the tables in DataDir when the window is first shown. Until it is set, there
    // is nothing to open.
    std::function<DatabaseOpenResult(const QString& dataDir)> OpenDatabase;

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

public Q_SLOTS:
    void About1Click();
    void Tilevertical1Click();
    void Tilehorizontal1Click();
    void Cascade1Click();
    void Arrangeicons1Click();
    void Closeall1Click();
    void RedrawAllPages();
    void SetWindowType(int type);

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
    void FillWindowList();
    void ShowSplash();
    void FailStart(const QString& message);
    void Tile(Qt::Orientation direction);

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
};

} // namespace talvero
