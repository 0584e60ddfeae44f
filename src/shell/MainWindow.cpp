/*
 * Builds and runs the MDI frame. The constructor parses the start switches, sizes the window,
 * resolves the folders and settings and starts a 250 ms idle timer, then builds the menus and
 * toolbar from a command map that an edition may partly replace. The first show opens the archive,
 * the recorder port, the splash and the FFT window check; a missing data folder or a failed
 * archive is reported, and the window closes itself. The first close saves the geometry and window
 * type to the settings file. Child windows enter through ShowChild, and commands run through
 * RunCommand, which shows a ConvertError in the error box.
 */
#include "shell/MainWindow.h"

#include "data/Errors.h"
#include "data/MainSettings.h"
#include "data/ProgramFolders.h"
#include "data/RecentMeasurements.h"
#include "data/StartSwitches.h"
#include "data/SummerTime.h"
#include "database/ArchiveSettings.h"
#include "database/ArchiveStart.h"
#include "database/DataFolderStart.h"
#include "database/DataModule.h"
#include "graphics/GraphPage.h"
#include "link/RecorderLink.h"
#include "shell/AboutBox.h"
#include "shell/DispError.h"
#include "shell/GraphWindowSize.h"
#include "shell/HelpKey.h"
#include "shell/MainTimeHistories.h"
#include "shell/RecorderMenuCommands.h"
#include "shell/ShellLinkUser.h"
#include "shell/StartHint.h"
#include "shell/Version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace talvero {

TfrmMain::TfrmMain(const StartOptions& options, Interaction& ui, TDataModule1* dataModule,
                   QWidget* parent)
    : QMainWindow(parent), edition_(options.Edition), ui_(ui), dataModule_(dataModule) {
    if (dataModule_) dataModule_->setRecorderModelShown(edition_.RecorderModelColumn);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setBackground(palette().color(QPalette::Dark));
    setCentralWidget(mdiArea_);
    CreateStatusLine();
    // Made with an empty path so that a list exists even when FormCreate returns early on a folder
    // failure; it is replaced once the settings file is known.
    recent_ = std::make_unique<RecentMeasurements>(QString());
    FormCreate(options);
    CreateRecorderLink(options);
    // The program's own commands are made once, with the link they use; every item and
    // button is then built with the one command it runs.
    CommandMap commands = StandardCommands();
    // The default for opening a stored measurement; an edition's own OpenStored takes its place
    // below.
    openStored_ = [this](const MatrixRow& row) { OpenStoredMeasurement(row); };
    if (edition_.Commands) {
        EditionCommands own = edition_.Commands(*this);
        // A replacement overwrites the standard command of its id; ids the edition does not name
        // keep the standard command.
        for (auto& [id, command] : own.Replacements)
            commands[id] = std::move(command);
        if (own.OpenStored) openStored_ = std::move(own.OpenStored);
        recorderCommands_->SetEditionHooks(std::move(own.Recorder));
        // Kept until TimeHistories() first builds the commands, which hands them these hooks.
        timeHistoryHooks_ = std::move(own.TimeHistories);
    }
    BuildMenus(commands);
    BuildToolbar(commands);
    StartHint::Actions first;
    first.OpenDemonstration = [this] { OpenDemonstrationMeasurement(); };
    first.ReadRecorder = [this] { Trigger(CommandId::Read); };
    first.Manual = [this] { Trigger(CommandId::Help); };
    startHint_ = new StartHint(mdiArea_, std::move(first));
    new HelpKey(ui_, this);
}

TfrmMain::~TfrmMain() {
    // Closing the child windows activates others; the menus need no updating any more.
    disconnect(mdiArea_, nullptr, this, nullptr);
}

void TfrmMain::FormCreate(const StartOptions& options) {
    const StartSwitches switches = ParseStartSwitches(options.Arguments);
    adminMode_ = switches.AdminMode;
    // An edition without the filter switch always filters; one with it filters only when the start
    // switch asks.
    filterOn_ = !edition_.FilterSwitch || switches.FilterOn;
    setWindowTitle(edition_.Title);
    SetPrintJobTitle(edition_.Title);
    windowCounter_ = 0;
    splashTicks_ = options.SplashTicks;
    programDir_ = CompanionFolder(QFileInfo(options.ProgramFile).absolutePath());

    QSize screen = options.ScreenSize;
    if (screen.isEmpty()) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        screen = primary ? primary->size() : QSize(1024, 768);
    }
    // Integer division comes first: a 1920×1080 screen gives 1728×972, and a 1366-wide one gives
    // 136×9 = 1224. The settings geometry read below replaces this size.
    resize(screen.width() / 10 * 9, screen.height() / 10 * 9);

    const QString localData =
        options.LocalDataPath.isEmpty() ? GetLocalDataPath() : options.LocalDataPath;
    const FolderResult folders = ResolveProgramFolders(
        localData, programDir_, {edition_.BaseFolder, edition_.DemoFolder, edition_.DemoFiles});
    baseDir_ = folders.BaseDir;
    dataDir_ = folders.DataDir;
    if (!folders.ok()) {
        // The rest of start-up needs the folders; the database step reports its own failure.
        ui_.message(MessageKind::Error, QStringLiteral("Cannot create ") +
                                            QDir::toNativeSeparators(folders.FailedFolder));
        // Returning here leaves settingsFile_ empty and idleTimer_ null, so FormClose writes no
        // settings and stops no timer.
        return;
    }
    // Relative paths used after this resolve against the base folder.
    QDir::setCurrent(baseDir_);

    settingsFile_ = SettingsFilePath(baseDir_, options.ProgramFile);
    const MainSettings settings =
        ReadMainSettings(settingsFile_, screen, adminMode_ || edition_.FftMenuAlways);
    resize(settings.Geometry.size());
    move(settings.Geometry.topLeft());
    windowType_ = settings.WindowType;
    settingsRead_ = true;
    recent_ = std::make_unique<RecentMeasurements>(settingsFile_);

    try {
        summerTime_.load(QDir(programDir_).filePath(QStringLiteral("SZ.TXT")));
    } catch (const ConvertError& error) {
        // A damaged table is worth knowing about, but the program can run without it.
        ui_.message(MessageKind::Error, error.text());
    }

    idleTimer_ = new QTimer(this);
    idleTimer_->setInterval(250);
    connect(idleTimer_, &QTimer::timeout, this, &TfrmMain::AppIdle);
    idleTimer_->start();
    // Enabling also follows each change of the active child at once, not only the next timer tick.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TfrmMain::AppIdle);
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show starts up; a later show, after a restore for instance, skips FormShow.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmMain::FailStart(const QString& message) {
    startFailed_ = true;
    ui_.message(MessageKind::Error, message);
    // Queued, so the close runs after showEvent has returned rather than while the window is still
    // being shown.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TfrmMain::FormShow() {
    // dataDir_ is empty when the folders could not be resolved in FormCreate.
    if (dataDir_.isEmpty() || !QDir(dataDir_).exists()) {
        FailStart(QStringLiteral("Cannot open Databases."));
        return;
    }
    if (dataModule_) {
        // The schema on a server is the program's own, as its folder is.
        const OpenStatus status =
            OpenArchiveAtStart(*dataModule_, settingsFile_, dataDir_,
                               ArchiveSchemaOf(edition_.BaseFolder), ui_, this, edition_.Tables);
        if (!status.ok()) {
            qWarning("%s", qPrintable(status.Detail));
            // The detail names the file, so that a damaged one can be found and restored.
            FailStart(status.Detail.isEmpty()
                          ? status.message()
                          : status.message() + QLatin1Char('\n') + status.Detail.left(300));
            return;
        }
        // A folder that cannot be written, and data files a cut-off store left without rows.
        CheckDataFolderAtStart(*dataModule_, edition_.ReadDataFileFacts, ui_);
    }
    OpenRecorderPort();
    ShowSplash();
    CheckWindowType();
    AppIdle();
}

void TfrmMain::ShowSplash() {
    if (splashTicks_ <= 0) return;
    TAboutBox splash(this);
    // The splash cannot be confirmed; it ends when the ticks run out or the main window is hidden.
    // For example, 36 ticks of 55 ms keep it about 2 s.
    splash.OKButton->setEnabled(false);
    splash.show();
    for (int tick = 0; tick < splashTicks_ && isVisible(); ++tick) {
        QEventLoop wait;
        QTimer::singleShot(55, &wait, &QEventLoop::quit);
        if (wait.exec() != 0) break; // the application is quitting
    }
    splash.close();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // A close can arrive more than once, for example FailStart's queued close and the user's, so
    // settings are saved only once. The children are closed and the event accepted every time.
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    for (QMdiSubWindow* child : mdiArea_->subWindowList())
        child->close();
    event->accept();
}

void TfrmMain::FormClose() {
    if (idleTimer_) idleTimer_->stop();
    CloseRecorderPort();
    // No settings file exists when the base folder could not be made, so nothing is written.
    if (settingsFile_.isEmpty()) return;
    MainSettings settings;
    settings.Geometry = QRect(pos(), size());
    settings.WindowType = windowType_;
    WriteMainSettings(settingsFile_, settings, adminMode_ || edition_.FftMenuAlways);
}

void TfrmMain::DispError(LinkResult code) {
    talvero::DispError(ui_, code);
}

void TfrmMain::SetStatusText(const QString& text) {
    statusLine_->setText(text);
}

void TfrmMain::AboutClick() {
    TAboutBox about(this);
    ui_.execDialog(about);
}

QList<QMdiSubWindow*> TfrmMain::Children() const {
    return mdiArea_->subWindowList(QMdiArea::CreationOrder);
}

QWidget* TfrmMain::ActiveChild() const {
    QMdiSubWindow* sub = mdiArea_->currentSubWindow();
    // While the frame is inactive there is no current sub-window, so the last one in activation
    // history, the one most recently active, is used.
    if (!sub && !mdiArea_->subWindowList().isEmpty())
        sub = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder).last();
    return sub ? sub->widget() : nullptr;
}

void TfrmMain::ShowChild(QWidget* window) {
    QMdiSubWindow* sub = mdiArea_->addSubWindow(window);
    // The child's own menu takes keys of the platform (Ctrl+W, Ctrl+F4) that items of the
    // frame have; a key two actions claim runs neither, so the frame's item keeps it.
    if (QMenu* own = sub->systemMenu()) {
        QList<QKeySequence> taken;
        // Every shortcut of the frame's menu items, gathered by id.
        for (const auto& [id, item] : items_)
            taken << item->shortcuts();
        for (QAction* action : own->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            // Only the clashing keys are removed; the child menu keeps the rest.
            keys.removeIf([&taken](const QKeySequence& key) { return taken.contains(key); });
            action->setShortcuts(keys);
        }
    }
    sub->show();
    // Sized after show, from the settings file.
    FitNewGraphWindow(*sub, settingsFile_);
    window->setFocus();
    // Updates the enabled commands at once for the new child.
    AppIdle();
}

void TfrmMain::RunCommand(const std::function<void()>& command) {
    // Only a ConvertError is caught and shown; any other exception passes on to the caller.
    try {
        command();
    } catch (const ConvertError& error) {
        ui_.message(MessageKind::Error, error.text());
    }
}

} // namespace talvero
