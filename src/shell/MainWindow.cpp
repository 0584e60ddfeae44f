#include "shell/MainWindow.h"

#include "data/Errors.h"
#include "data/SummerTime.h"
#include "database/DataModule.h"
#include "shell/AboutBox.h"
#include "shell/DispError.h"
#include "shell/MainSettings.h"
#include "shell/MainTimeHistories.h"
#include "shell/ProgramFolders.h"
#include "shell/StartSwitches.h"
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
#include <QToolButton>

namespace talvero {

TfrmMain::TfrmMain(const StartOptions& options, Interaction& ui, TDataModule1* dataModule,
                   QWidget* parent)
    : QMainWindow(parent), DataModule(dataModule), ui_(ui) {
    MDIClient = new QMdiArea(this);
    MDIClient->setBackground(palette().color(QPalette::Dark));
    setCentralWidget(MDIClient);
    CreateMenus();
    CreateToolbar();
    CreateStatusLine();
    FormCreate(options);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FormCreate(const StartOptions& options) {
    const StartSwitches switches = ParseStartSwitches(options.Arguments);
    AdminMode = switches.AdminMode;
    FilterOn = switches.FilterOn;
    for (QAction* adminOnly : {Terminal1, ImportDump1, ReadDump1, N7, N12})
        adminOnly->setVisible(AdminMode);
    FFTWindow1->menuAction()->setVisible(AdminMode);

    setWindowTitle(ProgramVersion().ProductName);
    WindowCounter = 0;
    splashTicks_ = options.SplashTicks;
    programDir_ = QFileInfo(options.ProgramFile).absolutePath();

    QSize screen = options.ScreenSize;
    if (screen.isEmpty()) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        screen = primary ? primary->size() : QSize(1024, 768);
    }
    resize(screen.width() / 10 * 9, screen.height() / 10 * 9);

    const QString localData =
        options.LocalDataPath.isEmpty() ? GetLocalDataPath() : options.LocalDataPath;
    const FolderResult folders = ResolveProgramFolders(localData, programDir_);
    BaseDir = folders.BaseDir;
    DataDir = folders.DataDir;
    if (!folders.ok()) {
        // The rest of start-up needs the folders; the database step reports its own failure.
        ui_.message(MessageKind::Error, QStringLiteral("Cannot create ") +
                                            QDir::toNativeSeparators(folders.FailedFolder));
        return;
    }
    QDir::setCurrent(BaseDir);

    settingsFile_ = SettingsFilePath(BaseDir, options.ProgramFile);
    const MainSettings settings = ReadMainSettings(settingsFile_, screen, AdminMode);
    resize(settings.Geometry.size());
    move(settings.Geometry.topLeft());
    WindowType = settings.WindowType;
    settingsRead_ = true;

    PrintTextScale = 0.9;
    try {
        LoadSummerTimeTable(QDir(programDir_).filePath(QStringLiteral("SZ.TXT")));
    } catch (const ConvertError& error) {
        // A damaged table is worth knowing about, but the program can run without it.
        ui_.message(MessageKind::Error, error.text());
    }

    idleTimer_ = new QTimer(this);
    idleTimer_->setInterval(250);
    connect(idleTimer_, &QTimer::timeout, this, &TfrmMain::AppIdle);
    idleTimer_->start();
    connect(MDIClient, &QMdiArea::subWindowActivated, this, &TfrmMain::AppIdle);
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmMain::FailStart(const QString& message) {
    startFailed_ = true;
    ui_.message(MessageKind::Error, message);
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TfrmMain::FormShow() {
    if (DataDir.isEmpty() || !QDir(DataDir).exists()) {
        FailStart(QStringLiteral("Cannot open Databases."));
        return;
    }
    if (DataModule) {
        const OpenStatus status = DataModule->open(DataDir);
        if (!status.ok()) {
            qWarning("%s", qPrintable(status.Detail));
            // The detail names the file, so that a damaged one can be found and restored.
            FailStart(status.Detail.isEmpty()
                          ? status.message()
                          : status.message() + QLatin1Char('\n') + status.Detail.left(300));
            return;
        }
    }
    ShowSplash();
    ClearTimeHistoryData(CachedTimeHistoryList);
    CachedListSerial = 0;
    ShowTransferProgress = true;
    SetWindowType(WindowType);
    AppIdle();
}

void TfrmMain::ShowSplash() {
    if (splashTicks_ <= 0) return;
    TAboutBox splash(this);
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
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    for (QMdiSubWindow* child : MDIClient->subWindowList())
        child->close();
    event->accept();
}

void TfrmMain::FormClose() {
    if (idleTimer_) idleTimer_->stop();
    if (settingsFile_.isEmpty()) return;
    MainSettings settings;
    settings.Geometry = QRect(pos(), size());
    settings.WindowType = WindowType;
    WriteMainSettings(settingsFile_, settings, AdminMode);
}

void TfrmMain::DispError(LinkResult code) {
    talvero::DispError(ui_, code);
}

void TfrmMain::SetStatusText(const QString& text) {
    StatusLine1->setText(text);
}

void TfrmMain::About1Click() {
    TAboutBox about(this);
    ui_.execDialog(about);
}

QList<QMdiSubWindow*> TfrmMain::Children() const {
    return MDIClient->subWindowList(QMdiArea::CreationOrder);
}

QWidget* TfrmMain::ActiveChild() const {
    QMdiSubWindow* sub = MDIClient->currentSubWindow();
    if (!sub && !MDIClient->subWindowList().isEmpty())
        sub = MDIClient->subWindowList(QMdiArea::ActivationHistoryOrder).last();
    return sub ? sub->widget() : nullptr;
}

void TfrmMain::RunCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const ConvertError& error) {
        ui_.message(MessageKind::Error, error.text());
    }
}

void TfrmMain::PrepareCurrentRecords() {
    ClearMeasurementData(CurrentMeasurement);
    CurrentMeasurement.DiscardImplausible = FilterOn;
    ClearRecorderSetup(CurrentSetup);
}

} // namespace talvero
