// The menu, toolbar and status line of the main window, and the enabling of commands.

#include "database/ArchiveStoreDlg.h"
#include "shell/MainWindow.h"
#include "shell/ToolIcons.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace talvero {

namespace {

QAction* Item(QMenu* menu, const char* caption) {
    return menu->addAction(QString::fromUtf8(caption));
}

} // namespace

void TfrmMain::CreateMenus() {
    QMenuBar* bar = menuBar();

    QMenu* data = bar->addMenu(QStringLiteral("&Data"));
    ReadAction = Item(data, "&Read");
    ClearAction = Item(data, "&Clear...");
    data->addSeparator();
    OpenAction = Item(data, "&Open...");
    ImportAction = Item(data, "&Import...");
    ExportAction = Item(data, "E&xport...");
    DeleteAction = Item(data, "Delete...");
    data->addSeparator();
    PrintAction = Item(data, "&Print...");
    DumpSeparator = data->addSeparator();
    ImportDumpAction = Item(data, "Import dump file...");
    ReadDumpAction = Item(data, "Read and d&ump recorder data...");
    if (!edition_.DumpCommands) // a recorder without a memory dump: the items do not exist
        for (QAction* dump : {DumpSeparator, ImportDumpAction, ReadDumpAction})
            data->removeAction(dump);
    data->addSeparator();
    EditAction = Item(data, "&Edit...");
    data->addSeparator();
    ExitAction = Item(data, "E&xit");
    ExitAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(ExitAction, &QAction::triggered, this, &QWidget::close);
    connect(OpenAction, &QAction::triggered, this, &TfrmMain::OpenClick);
    connect(ImportAction, &QAction::triggered, this, &TfrmMain::ImportClick);
    connect(ExportAction, &QAction::triggered, this, &TfrmMain::ExportClick);
    connect(DeleteAction, &QAction::triggered, this, &TfrmMain::DeleteClick);
    connect(PrintAction, &QAction::triggered, this, &TfrmMain::PrintClick);
    connect(EditAction, &QAction::triggered, this, &TfrmMain::EditClick);

    QMenu* setup = bar->addMenu(QStringLiteral("&Setup"));
    DisplayInfoAction = Item(setup, "&Display info...");
    SingleMeasurementAction = Item(setup, "Single &measurement...");
    setup->addSeparator();
    RecorderParametersAction = Item(setup, "&Recorder parameters...");
    RecorderDateTimeAction = Item(setup, "Recorder &date/time...");
    setup->addSeparator();
    // Only a recorder with a strain sensor balances its bridge on request.
    NullBalanceAction = new QAction(QStringLiteral("&Null balance..."), this);
    if (edition_.NullBalanceCommand) setup->addAction(NullBalanceAction);
    ResetRecorderAction = Item(setup, "Re&set recorder....");
    setup->addSeparator();
    RecorderDescriptionAction = Item(setup, "Recorder Description...");
    MeasurementDescriptionAction = Item(setup, "Measurement Description...");
    setup->addSeparator();
    SerialInterfaceAction = Item(setup, "Serial &interface...");

    EvaluationMenu = bar->addMenu(QStringLiteral("&Evaluation"));
    EvaluationSetupAction = Item(EvaluationMenu, "&Setup...");
    ReportAction = Item(EvaluationMenu, "&Report...");
    connect(EvaluationSetupAction, &QAction::triggered, this, &TfrmMain::EvaluationSetupClick);
    connect(ReportAction, &QAction::triggered, this, &TfrmMain::ReportClick);

    QMenu* histories = bar->addMenu(QStringLiteral("&Time histories"));
    ReadTimeHistoryAction = Item(histories, "&Read");
    ReadAllTimeHistoriesAction = Item(histories, "Read &all");
    histories->addSeparator();
    OpenTimeHistoryAction = Item(histories, "&Open...");
    ImportTimeHistoryAction = Item(histories, "&Import...");
    ExportTimeHistoryAction = Item(histories, "&Export...");
    FftSeparator = histories->addSeparator();
    FftWindowMenu = histories->addMenu(QStringLiteral("&FFT-Window"));
    auto* windowKinds = new QActionGroup(this);
    windowKinds->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    int kind = 0;
    for (QAction** item :
         {&NoWindowAction, &ParzenAction, &HanningAction, &WelchAction, &HammingAction}) {
        static const char* const captions[] = {"&None", "&Parzen", "&Hanning", "&Welch",
                                               "Ha&mming"};
        *item = Item(FftWindowMenu, captions[kind]);
        (*item)->setCheckable(true);
        windowKinds->addAction(*item);
        connect(*item, &QAction::triggered, this, [this, kind] {
            SetWindowType(kind);
            RedrawAllPages();
        });
        ++kind;
    }
    histories->addSeparator();
    DeleteTimeHistoryAction = Item(histories, "&Delete...");
    ConnectTimeHistoryMenu();

    WindowsMenu = bar->addMenu(QStringLiteral("&Windows"));
    TileVerticalAction = Item(WindowsMenu, "Tile &vertical");
    TileHorizontalAction = Item(WindowsMenu, "Tile &horizontal");
    CascadeAction = Item(WindowsMenu, "&Cascade");
    ArrangeIconsAction = Item(WindowsMenu, "&Arrange icons");
    WindowsMenu->addSeparator();
    CloseAllAction = Item(WindowsMenu, "&Close all");
    connect(TileVerticalAction, &QAction::triggered, this, &TfrmMain::TileVerticalClick);
    connect(TileHorizontalAction, &QAction::triggered, this, &TfrmMain::TileHorizontalClick);
    connect(CascadeAction, &QAction::triggered, this, &TfrmMain::CascadeClick);
    connect(ArrangeIconsAction, &QAction::triggered, this, &TfrmMain::ArrangeIconsClick);
    connect(CloseAllAction, &QAction::triggered, this, &TfrmMain::CloseAllClick);
    connect(WindowsMenu, &QMenu::aboutToShow, this, &TfrmMain::FillWindowList);
    // Ctrl+F4 closes the active child window, as in the MDI programs the users know. The
    // platform's own key for it (Ctrl+W on Linux) stays; where the platform takes Ctrl+F4
    // itself, the child window's own menu answers it.
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    if (!QKeySequence::keyBindings(QKeySequence::Close).contains(ctrlF4)) {
        CloseWindowAction = new QAction(QStringLiteral("Close window"), this);
        CloseWindowAction->setShortcut(ctrlF4);
        connect(CloseWindowAction, &QAction::triggered, MDIClient, &QMdiArea::closeActiveSubWindow);
        addAction(CloseWindowAction);
    }

    QMenu* extras = bar->addMenu(QStringLiteral("E&xtras"));
    TerminalAction = Item(extras, "&Terminal...");
    // Every user may choose where the tables are; it takes effect at the next start.
    connect(Item(extras, "&Archive store..."), &QAction::triggered, this,
            [this] { RunCommand([this] { ShowArchiveStoreDialog(settingsFile_, ui_, this); }); });

    QMenu* info = bar->addMenu(QStringLiteral("&Info"));
    AboutAction = Item(info, "&About...");
    connect(AboutAction, &QAction::triggered, this, &TfrmMain::AboutClick);

    for (QMenu* menu : {data, setup, EvaluationMenu, histories, extras})
        connect(menu, &QMenu::aboutToShow, this, &TfrmMain::AppIdle);
}

void TfrmMain::CreateToolbar() {
    QToolBar* toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("Toolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->toggleViewAction()->setVisible(false);
    toolbar->setFixedHeight(41);
    toolbar->setIconSize(QSize(22, 22));

    auto button = [toolbar](ToolIcon icon, const char* hint) {
        auto* b = new QToolButton(toolbar);
        b->setIcon(MakeToolIcon(icon));
        b->setToolTip(QString::fromUtf8(hint));
        b->setStatusTip(QString::fromUtf8(hint));
        b->setFixedSize(25, 25);
        b->setAutoRaise(true);
        toolbar->addWidget(b);
        return b;
    };
    ReadRecorderButton = button(ToolIcon::ReadRecorder, "Read data from recorder");
    OpenDataButton = button(ToolIcon::OpenData, "Open data");
    PrintGraphButton = button(ToolIcon::PrintGraph, "Print graph");
    ReportButton = button(ToolIcon::Report, "Generate Report");
    RecorderSetupButton = button(ToolIcon::RecorderSetup, "Setup recorder parameters");
    connect(OpenDataButton, &QToolButton::clicked, this, &TfrmMain::OpenClick);
    connect(PrintGraphButton, &QToolButton::clicked, this, &TfrmMain::PrintGraphClick);
    connect(ReportButton, &QToolButton::clicked, this, &TfrmMain::ReportClick);
}

void TfrmMain::CreateStatusLine() {
    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    // At least as wide as it always was, and as wide as its text: the link's longest
    // texts ("Receiving peak valley matrix from recorder...") are never cut.
    StatusLine->setMinimumWidth(256);
    StatusLine->setFrameShape(QFrame::Panel);
    StatusLine->setFrameShadow(QFrame::Sunken);
    StatusLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    statusBar()->addWidget(StatusLine);
    statusBar()->setSizeGripEnabled(true);
}

void TfrmMain::AppIdle() {
    const bool anyChild = !MDIClient->subWindowList().isEmpty();
    const bool matrixActive = anyChild && ActiveGraphWindow() != nullptr;
    EditAction->setEnabled(matrixActive);
    EvaluationMenu->menuAction()->setEnabled(matrixActive);
    EvaluationMenu->setEnabled(matrixActive);
    PrintGraphButton->setEnabled(anyChild);
    ReportButton->setEnabled(anyChild);
    PrintAction->setEnabled(anyChild);
}

void TfrmMain::TakeOver(EditionCommand item, std::function<void()> command) {
    const struct {
        EditionCommand item;
        QAction* action;
        QToolButton* button;
    } items[] = {
        {EditionCommand::Open, OpenAction, OpenDataButton},
        {EditionCommand::Import, ImportAction, nullptr},
        {EditionCommand::Edit, EditAction, nullptr},
        {EditionCommand::DisplayInfo, DisplayInfoAction, nullptr},
        {EditionCommand::RecorderParameters, RecorderParametersAction, RecorderSetupButton},
        {EditionCommand::NullBalance, NullBalanceAction, nullptr},
        {EditionCommand::EvaluationSetup, EvaluationSetupAction, nullptr},
        {EditionCommand::Report, ReportAction, ReportButton},
        {EditionCommand::OpenTimeHistory, OpenTimeHistoryAction, nullptr},
        {EditionCommand::ImportTimeHistory, ImportTimeHistoryAction, nullptr}};
    for (const auto& i : items) {
        if (i.item != item) continue;
        QObject::disconnect(i.action, &QAction::triggered, nullptr, nullptr);
        connect(i.action, &QAction::triggered, this, command);
        if (i.button) {
            QObject::disconnect(i.button, &QToolButton::clicked, nullptr, nullptr);
            connect(i.button, &QToolButton::clicked, i.action, &QAction::trigger);
        }
    }
}

void TfrmMain::FillWindowList() {
    for (QAction* action : windowListActions_) {
        WindowsMenu->removeAction(action);
        action->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> children = Children();
    if (children.isEmpty()) return;
    windowListActions_ << WindowsMenu->addSeparator();
    QMdiSubWindow* current = MDIClient->currentSubWindow();
    int number = 1;
    for (QMdiSubWindow* child : children) {
        const QString caption = number < 10 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2");
        QAction* item = WindowsMenu->addAction(caption.arg(number).arg(child->windowTitle()));
        item->setCheckable(true);
        item->setChecked(child == current);
        connect(item, &QAction::triggered, this, [this, child] {
            if (MDIClient->subWindowList().contains(child)) MDIClient->setActiveSubWindow(child);
        });
        windowListActions_ << item;
        ++number;
    }
}

void TfrmMain::SetWindowType(int type) {
    windowType_ = type;
    QAction* const items[] = {NoWindowAction, ParzenAction, HanningAction, WelchAction,
                              HammingAction};
    for (int i = 0; i < 5; ++i)
        items[i]->setChecked(i == type);
}

} // namespace talvero
