/*
 * Tests the main window's shell: the menus, turned into text and compared whole in normal and
 * admin mode; toolbar order and hints; status line width; a program's own replacement commands;
 * idle enabling from the open child windows; and the Windows menu with tiling and Close all. Each
 * test starts a window through ShellFixture. Enabling is refreshed by AppIdle, and deferred
 * deletions are run by hand so closed children are really gone before the checks.
 */
#include "ShellFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace talvero::test {
namespace {

// The visible menu as text: "caption|caption|-|..." per menu, sub-menus in brackets.
QString Describe(const QMenu* menu) {
    QStringList items;
    for (const QAction* action : menu->actions()) {
        // Hidden actions are skipped, so admin items that exist but are hidden in normal mode
        // don't appear; an empty sub-menu shows as "[]".
        if (!action->isVisible()) continue;
        if (action->isSeparator()) {
            items << QStringLiteral("-");
        } else if (action->menu()) {
            items << action->text() + QStringLiteral("[") + Describe(action->menu()) +
                         QStringLiteral("]");
        } else {
            items << action->text();
        }
    }
    return items.join(u'|');
}

QStringList DescribeMenuBar(TfrmMain& main) {
    QStringList menus;
    // Each top-level menu becomes "caption: items"; each menu-bar action here is expected to carry
    // a menu.
    for (const QAction* action : main.menuBar()->actions())
        menus << action->text() + QStringLiteral(": ") + Describe(action->menu());
    return menus;
}

using MainWindow = ShellFixture;

TEST_F(MainWindow, MenuHoldsEveryItemAndAdminItemsOnlyInAdminMode) {
    const QStringList normal{
        "&Data: &Read|&Clear...|-|&Open...|Recen&t "
        "measurements[]|&Import...|E&xport...|Delete...|-|&Print...|-|"
        "&Edit...|-|E&xit",
        "&Setup: &Display info...|Single &measurement...|-|&Recorder parameters...|"
        "Recorder &date/time...|-|Re&set recorder....|-|Recorder Description...|"
        "Measurement Description...|-|Serial &interface...",
        "&Evaluation: &Setup...|&Report...|-|&Campaign summary...",
        "&Graph: Export &page...|Export &data...|-|&Copy page|Print as &shown|-|&Reset axes|"
        "Count axis &logarithmic / linear",
        "&Time histories: &Read|Read &all|-|&Open...|&Import...|&Export...|-|&Delete...",
        "&Windows: Tile &vertical|Tile &horizontal|&Cascade|&Arrange icons|-|&Close all|"
        "Close &window",
        "E&xtras: &Archive store...",
        "&Info: &Help...|&About...",
    };
    const QStringList admin{
        "&Data: &Read|&Clear...|-|&Open...|Recen&t "
        "measurements[]|&Import...|E&xport...|Delete...|-|&Print...|-|"
        "Import dump file...|Read and d&ump recorder data...|-|&Edit...|-|E&xit",
        normal[1],
        normal[2],
        normal[3],
        "&Time histories: &Read|Read &all|-|&Open...|&Import...|&Export...|-|"
        "&FFT-Window[&None|&Parzen|&Hanning|&Welch|Ha&mming]|-|&Delete...",
        normal[5],
        "E&xtras: &Terminal...|&Archive store...",
        normal[7],
    };
    EXPECT_EQ(DescribeMenuBar(*start()), normal);
    // "/ADMIN" here and "/admin" in the settings tests both start admin mode. It adds the dump
    // items to Data, the FFT-Window sub-menu to Time histories and Terminal to Extras.
    EXPECT_EQ(DescribeMenuBar(*start({"/ADMIN"})), admin);
}

TEST_F(MainWindow, ExitClosesWithAltF4AndToolbarButtonsCarryTheirHints) {
    auto main = start();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("TALVERO"));
    EXPECT_EQ(main->Action(CommandId::Exit)->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
    const QList<QToolButton*> buttons = ToolButtons(*main);
    QStringList hints;
    int lastX = -1;
    // Each button must be 25 × 25 and lie strictly to the right of the previous one, so the hint
    // list is in left-to-right order.
    for (const QToolButton* b : buttons) {
        hints << b->toolTip();
        EXPECT_EQ(b->size(), QSize(25, 25));
        EXPECT_GT(b->mapTo(main.get(), QPoint()).x(), lastX) << "left to right";
        lastX = b->mapTo(main.get(), QPoint()).x();
    }
    EXPECT_EQ(hints,
              (QStringList{"Read data from recorder", "Open data", "Print graph", "Export page",
                           "Export data", "Generate Report", "Setup recorder parameters"}));
    // The status line starts 256 pixels wide.
    EXPECT_EQ(StatusLine(*main)->width(), 256);
    main->Trigger(CommandId::Exit);
    EXPECT_FALSE(main->isVisible());
}

// The recorder link's longest texts stand whole in the status line.
TEST_F(MainWindow, TheStatusLineIsWideEnoughForTheLinksTexts) {
    auto main = start();
    for (const char* text :
         {"Waiting for connection...", "Receiving time history list from recorder...",
          "Receiving peak valley matrix from recorder..."}) {
        main->SetStatusText(QString::fromLatin1(text));
        // Processing events lets the label take the new text before it is measured. The content
        // rectangle must hold the text's full advance, so nothing is cut off, and the width never
        // falls below 256.
        QApplication::processEvents();
        QLabel& line = *StatusLine(*main);
        EXPECT_GE(line.contentsRect().width(),
                  line.fontMetrics().horizontalAdvance(QString::fromLatin1(text)))
            << text;
        EXPECT_GE(line.width(), 256);
    }
}

TEST_F(MainWindow, AProgramsOwnCommandRunsForTheItemAndButtonOfItsIdAndNoOtherChanges) {
    int made = 0;
    int opened = 0;
    QString settingsWhenMade;
    StartOptions o = options();
    // The edition's command factory runs exactly once while the window is built, when the settings
    // file path is already known; it replaces only Open.
    o.Edition.Commands = [&](EditionHost& host) {
        ++made;
        settingsWhenMade = host.SettingsFile(); // the window's state is there already
        EditionCommands own;
        own.Replacements[CommandId::Open] = [&] { ++opened; };
        return own;
    };
    TfrmMain main(o, ui, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(settingsWhenMade, settingsPath());

    // The menu command and the "Open data" button both reach the replacement, so opened counts 2
    // and the shell's own open dialog never appears.
    main.Trigger(CommandId::Open);
    ToolButtonWithHint(main, QStringLiteral("Open data"))->click();
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(ui.dialogTitles.isEmpty()); // the shell's selection never opened

    // An item the program left alone runs the shell's command.
    ui.dialogs.push_back([](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    // About is not replaced, so the shell's dialog opens and uses up the scripted rejection, and
    // opened stays at 2.
    main.Trigger(CommandId::About);
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(opened, 2);
}

// Enabled flags of Edit, Evaluation setup, the print-graph button, the report button and Print;
// the defaulted == lets EXPECT_EQ compare whole sets.
struct Enabling {
    bool edit, evaluation, printGraph, report, print;
    bool operator==(const Enabling&) const = default;
};

Enabling EnablingOf(TfrmMain& main) {
    // Enabling is updated on the idle pass, so that pass runs before anything is read.
    main.AppIdle();
    return {main.Action(CommandId::Edit)->isEnabled(),
            main.Action(CommandId::EvaluationSetup)->isEnabled(),
            ToolButtonWithHint(main, QStringLiteral("Print graph"))->isEnabled(),
            ToolButtonWithHint(main, QStringLiteral("Generate Report"))->isEnabled(),
            main.Action(CommandId::Print)->isEnabled()};
}

TEST_F(MainWindow, IdleEnablingFollowsTheChildWindows) {
    auto main = start();
    EXPECT_EQ(EnablingOf(*main), (Enabling{false, false, false, false, false}));

    // A child that is not a matrix graph window, as a time-history window.
    auto* other = MdiArea(*main).addSubWindow(new QWidget);
    other->show();
    // Any child enables printing and the report, but Edit and Evaluation setup stay off for a
    // child that is not a matrix graph window.
    EXPECT_EQ(EnablingOf(*main), (Enabling{false, false, true, true, true}));

    other->close();
    // Processing events lets the closed sub-window leave the area before enabling is read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(EnablingOf(*main), (Enabling{false, false, false, false, false}));
}

TEST_F(MainWindow, CloseAllClosesEveryChildLastFirstAndTheWindowMenuListsThem) {
    auto main = start();
    QStringList closed;
    for (const char* title : {"first", "second", "third"}) {
        auto* widget = new QWidget;
        widget->setWindowTitle(QString::fromUtf8(title));
        // WA_DeleteOnClose makes closing destroy the widget, and the destroyed signal records the
        // order.
        widget->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(widget, &QObject::destroyed,
                         [&closed, title] { closed << QString::fromUtf8(title); });
        MdiArea(*main).addSubWindow(widget)->show();
    }
    QMenu* windows = MenuNamed(*main, QStringLiteral("&Windows"));
    ASSERT_TRUE(windows);
    // Emitting aboutToShow rebuilds the window list; its checkable entries are the children,
    // numbered in opening order.
    Q_EMIT windows->aboutToShow();
    QStringList listed;
    for (const QAction* action : windows->actions())
        if (action->isCheckable()) listed << action->text();
    EXPECT_EQ(listed, (QStringList{"&1 first", "&2 second", "&3 third"}));

    // Tiling side by side gives each child the full height and a third of the width.
    main->Trigger(CommandId::TileVertical);
    const QList<QMdiSubWindow*> children = main->Children();
    const int height = MdiArea(*main).viewport()->height();
    for (const QMdiSubWindow* child : children)
        EXPECT_EQ(child->height(), height);
    EXPECT_LT(children[0]->x(), children[1]->x());
    EXPECT_LT(children[1]->x(), children[2]->x());

    main->Trigger(CommandId::CloseAll);
    // Closed widgets are deleted later, so the posted deletions are run here so that destroyed has
    // fired for all three.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(closed, (QStringList{"third", "second", "first"}));
    EXPECT_TRUE(main->Children().isEmpty());
    // Rebuilt with no children, the menu has no checkable entries left.
    Q_EMIT windows->aboutToShow();
    for (const QAction* action : windows->actions())
        EXPECT_FALSE(action->isCheckable());
}

} // namespace
} // namespace talvero::test
