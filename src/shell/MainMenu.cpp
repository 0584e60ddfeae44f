// The menu, toolbar and status line of the main window, and the enabling of commands.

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
    Read1 = Item(data, "&Read");
    Clear1 = Item(data, "&Clear...");
    data->addSeparator();
    Open1 = Item(data, "&Open...");
    Import1 = Item(data, "&Import...");
    Export1 = Item(data, "E&xport...");
    Delete1 = Item(data, "Delete...");
    data->addSeparator();
    Print1 = Item(data, "&Print...");
    N7 = data->addSeparator();
    ImportDump1 = Item(data, "Import dump file...");
    ReadDump1 = Item(data, "Read and d&ump recorder data...");
    data->addSeparator();
    Edit1 = Item(data, "&Edit...");
    data->addSeparator();
    Exit1 = Item(data, "E&xit");
    Exit1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    connect(Open1, &QAction::triggered, this, &TfrmMain::Open1Click);
    connect(Import1, &QAction::triggered, this, &TfrmMain::Import1Click);
    connect(Export1, &QAction::triggered, this, &TfrmMain::Export1Click);
    connect(Delete1, &QAction::triggered, this, &TfrmMain::Delete1Click);
    connect(Print1, &QAction::triggered, this, &TfrmMain::Print1Click);
    connect(Edit1, &QAction::triggered, this, &TfrmMain::Edit1Click);

    QMenu* setup = bar->addMenu(QStringLiteral("&Setup"));
    DisplayInfo1 = Item(setup, "&Display info...");
    SingleMeasurement1 = Item(setup, "Single &measurement...");
    setup->addSeparator();
    RecorderParameters1 = Item(setup, "&Recorder parameters...");
    RecorderDateTime1 = Item(setup, "Recorder &date/time...");
    setup->addSeparator();
    ResetRecorder1 = Item(setup, "Re&set recorder....");
    setup->addSeparator();
    RecorderDescription1 = Item(setup, "Recorder Description...");
    MeasurementDescription1 = Item(setup, "Measurement Description...");
    setup->addSeparator();
    SerialInterface1 = Item(setup, "Serial &interface...");

    Evaluation1 = bar->addMenu(QStringLiteral("&Evaluation"));
    Setup2 = Item(Evaluation1, "&Setup...");
    Matrices1 = Item(Evaluation1, "&Report...");
    connect(Setup2, &QAction::triggered, this, &TfrmMain::Setup2Click);
    connect(Matrices1, &QAction::triggered, this, &TfrmMain::Matrices1Click);

    QMenu* histories = bar->addMenu(QStringLiteral("&Time histories"));
    ReadTH1 = Item(histories, "&Read");
    ReadAllTH1 = Item(histories, "Read &all");
    histories->addSeparator();
    OpenTH1 = Item(histories, "&Open...");
    ImportTH1 = Item(histories, "&Import...");
    ExportTH1 = Item(histories, "&Export...");
    N12 = histories->addSeparator();
    FFTWindow1 = histories->addMenu(QStringLiteral("&FFT-Window"));
    auto* windowKinds = new QActionGroup(this);
    windowKinds->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    int kind = 0;
    for (QAction** item : {&None1, &Parzen1, &Hanning1, &Welch1, &Hamming1}) {
        static const char* const captions[] = {"&None", "&Parzen", "&Hanning", "&Welch",
                                               "Ha&mming"};
        *item = Item(FFTWindow1, captions[kind]);
        (*item)->setCheckable(true);
        windowKinds->addAction(*item);
        connect(*item, &QAction::triggered, this, [this, kind] {
            SetWindowType(kind);
            RedrawAllPages();
        });
        ++kind;
    }
    histories->addSeparator();
    DeleteTH1 = Item(histories, "&Delete...");
    ConnectTimeHistoryMenu();

    Windows1 = bar->addMenu(QStringLiteral("&Windows"));
    Tilevertical1 = Item(Windows1, "Tile &vertical");
    Tilehorizontal1 = Item(Windows1, "Tile &horizontal");
    Cascade1 = Item(Windows1, "&Cascade");
    Arrangeicons1 = Item(Windows1, "&Arrange icons");
    Windows1->addSeparator();
    Closeall1 = Item(Windows1, "&Close all");
    connect(Tilevertical1, &QAction::triggered, this, &TfrmMain::Tilevertical1Click);
    connect(Tilehorizontal1, &QAction::triggered, this, &TfrmMain::Tilehorizontal1Click);
    connect(Cascade1, &QAction::triggered, this, &TfrmMain::Cascade1Click);
    connect(Arrangeicons1, &QAction::triggered, this, &TfrmMain::Arrangeicons1Click);
    connect(Closeall1, &QAction::triggered, this, &TfrmMain::Closeall1Click);
    connect(Windows1, &QMenu::aboutToShow, this, &TfrmMain::FillWindowList);

    QMenu* extras = bar->addMenu(QStringLiteral("E&xtras"));
    Terminal1 = Item(extras, "&Terminal...");

    QMenu* info = bar->addMenu(QStringLiteral("&Info"));
    About1 = Item(info, "&About...");
    connect(About1, &QAction::triggered, this, &TfrmMain::About1Click);

    for (QMenu* menu : {data, setup, Evaluation1, histories, extras})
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
    SpeedButton2 = button(ToolIcon::ReadRecorder, "Read data from recorder");
    SpeedButton3 = button(ToolIcon::OpenData, "Open data");
    SpeedButton5 = button(ToolIcon::PrintGraph, "Print graph");
    SpeedButton14 = button(ToolIcon::Report, "Generate Report");
    SpeedButton1 = button(ToolIcon::RecorderSetup, "Setup recorder parameters");
    connect(SpeedButton3, &QToolButton::clicked, this, &TfrmMain::Open1Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TfrmMain::All1Click);
    connect(SpeedButton14, &QToolButton::clicked, this, &TfrmMain::Matrices1Click);
}

void TfrmMain::CreateStatusLine() {
    StatusLine1 = new QLabel(this);
    StatusLine1->setObjectName(QStringLiteral("StatusLine1"));
    StatusLine1->setFixedWidth(256);
    StatusLine1->setFrameShape(QFrame::Panel);
    StatusLine1->setFrameShadow(QFrame::Sunken);
    StatusLine1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    statusBar()->addWidget(StatusLine1);
    statusBar()->setSizeGripEnabled(true);
}

void TfrmMain::AppIdle() {
    const bool anyChild = !MDIClient->subWindowList().isEmpty();
    const bool matrixActive = anyChild && ActiveMatrixWindow() != nullptr;
    Edit1->setEnabled(matrixActive);
    Evaluation1->menuAction()->setEnabled(matrixActive);
    Evaluation1->setEnabled(matrixActive);
    SpeedButton5->setEnabled(anyChild);
    SpeedButton14->setEnabled(anyChild);
    Print1->setEnabled(anyChild);
}

void TfrmMain::FillWindowList() {
    for (QAction* action : windowListActions_) {
        Windows1->removeAction(action);
        action->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> children = Children();
    if (children.isEmpty()) return;
    windowListActions_ << Windows1->addSeparator();
    QMdiSubWindow* current = MDIClient->currentSubWindow();
    int number = 1;
    for (QMdiSubWindow* child : children) {
        const QString caption = number < 10 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2");
        QAction* item = Windows1->addAction(caption.arg(number).arg(child->windowTitle()));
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
    WindowType = type;
    QAction* const items[] = {None1, Parzen1, Hanning1, Welch1, Hamming1};
    for (int i = 0; i < 5; ++i)
        items[i]->setChecked(i == type);
}

} // namespace talvero
