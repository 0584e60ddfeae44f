// The keys users try first: each shown in its menu, each reaching its command, none taking
// another's place or a menu's access key; F1 in the window and in a dialog.

#include "CommandFixture.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it
#include "link/RecorderLink.h"
#include "shell/AboutBox.h"

#include <QSignalSpy>
#include <QTest>

namespace talvero::test {
namespace {

// Pairs of items with one access key that the menus have always had.
const QStringList OldAccessKeyPairs{QStringLiteral("E&xport.../E&xit"),
                                    QStringLiteral("&Display info.../Recorder &date/time..."),
                                    QStringLiteral("&Cascade/&Close all")};

std::string Clashes(const QMainWindow& window) {
    return KeyClashes(window, OldAccessKeyPairs).join(u'\n').toStdString();
}

using ShortcutMenus = ShellFixture;

TEST_F(ShortcutMenus, EveryKeyIsShownInItsMenuAndNoneClashes) {
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("/ADMIN")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        auto main = start(arguments);
        EXPECT_EQ(Clashes(*main), "");
        const struct {
            CommandId id;
            QList<QKeySequence> keys; // the first is the one the menu shows
        } cases[] = {
            {CommandId::Read, {QKeySequence(QStringLiteral("Ctrl+R"))}},
            {CommandId::Open, {QKeySequence(QStringLiteral("Ctrl+O"))}},
            {CommandId::Print, {QKeySequence(QStringLiteral("Ctrl+P"))}},
            {CommandId::Edit, {QKeySequence(QStringLiteral("Ctrl+E"))}},
            {CommandId::CloseWindow,
             {QKeySequence(QStringLiteral("Ctrl+W")), QKeySequence(QStringLiteral("Ctrl+F4"))}},
            {CommandId::Help, {QKeySequence(QStringLiteral("F1"))}},
            {CommandId::Exit, {QKeySequence(QStringLiteral("Alt+F4"))}},
        };
        for (const auto& c : cases) {
            const QAction* item = main->Action(c.id);
            ASSERT_NE(item, nullptr) << int(c.id);
            EXPECT_EQ(item->shortcuts(), c.keys) << item->text().toStdString();
        }
    }
}

// The check above finds what it is for.
TEST_F(ShortcutMenus, TheClashCheckFindsEachKindOfClash) {
    const struct {
        const char* name;
        std::function<void(QMainWindow&)> spoil;
        QString found;
    } cases[] = {
        {"a second action on a key",
         [](QMainWindow& w) {
             auto* extra = new QAction(QStringLiteral("Extra"), &w);
             extra->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
             w.addAction(extra);
         },
         QStringLiteral("Ctrl+O: &Open... / Extra")},
        {"a key on a menu's access key",
         [](QMainWindow& w) {
             MenuNamed(w, QStringLiteral("&Info"))
                 ->addAction(QStringLiteral("Tools"))
                 ->setShortcut(QKeySequence(QStringLiteral("Alt+D")));
         },
         QStringLiteral("Alt+D of Tools is a menu's access key")},
        {"two items of a menu on one access key",
         [](QMainWindow& w) {
             MenuNamed(w, QStringLiteral("&Info"))->addAction(QStringLiteral("&Hints"));
         },
         QStringLiteral("access key H in &Info: &Help... / &Hints")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto main = start();
        c.spoil(*main);
        EXPECT_EQ(Clashes(*main), c.found.toStdString());
    }
}

using ShortcutKeys = CommandFixture;

// Each key, pressed in the main window as a user does, runs its item's command.
TEST_F(ShortcutKeys, EachKeyReachesItsCommand) {
    main->Link().SetTiming({2.0, 100}); // nobody answers on this line: notice it quickly
    const auto rejectDialog = [this] {
        ui.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    };
    const struct {
        const char* name;
        QKeyCombination key;
        CommandId id;
        std::function<void()> script;
        std::function<void()> check;
    } cases[] = {
        {"Ctrl+O", Qt::CTRL | Qt::Key_O, CommandId::Open, rejectDialog,
         [this] { EXPECT_EQ(ui.dialogTitles.value(0), QStringLiteral("Select measurement")); }},
        {"Ctrl+E", Qt::CTRL | Qt::Key_E, CommandId::Edit, rejectDialog,
         [this] { EXPECT_EQ(ui.dialogTitles.value(0), QStringLiteral("Matrix Edit")); }},
        {"Ctrl+P", Qt::CTRL | Qt::Key_P, CommandId::Print, rejectDialog,
         [this] { EXPECT_EQ(ui.dialogTitles.size(), 1); }},
        {"Ctrl+R", Qt::CTRL | Qt::Key_R, CommandId::Read, [] {},
         [this] {
             // The line is silent: the read ends with the message of no answer.
             ASSERT_EQ(ui.messages.size(), 1u);
             EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
         }},
        {"F1", Qt::Key_F1, CommandId::Help, [] {},
         [this] {
             // The manual built beside the program: its page on the graph windows.
             EXPECT_TRUE(ui.messages.empty());
             ASSERT_EQ(ui.openedUrls.size(), 1);
             EXPECT_TRUE(ui.openedUrls[0].endsWith(QStringLiteral("/manual/graph-windows.html")))
                 << ui.openedUrls[0].toStdString();
             ui.openedUrls.clear();
         }},
        {"Ctrl+W", Qt::CTRL | Qt::Key_W, CommandId::CloseWindow, [] {},
         [this] { EXPECT_TRUE(main->Children().isEmpty()); }},
        {"Ctrl+F4", Qt::CTRL | Qt::Key_F4, CommandId::CloseWindow, [] {},
         [this] { EXPECT_TRUE(main->Children().isEmpty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        ui.dialogTitles.clear();
        if (main->Children().isEmpty()) StoreAndOpen(1);
        ASSERT_TRUE(BecomesActive(*main));
        QSignalSpy ran(main->Action(c.id), &QAction::triggered);
        c.script();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : main.get(), c.key.key(), c.key.keyboardModifiers());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ran.size(), 1);
        c.check();
        EXPECT_TRUE(ui.allUsed());
    }
}

// F1 in a dialog asks for the help on that dialog, not on the window behind it; one
// without a page of its own opens the manual's contents.
TEST_F(ShortcutKeys, FOneInADialogAsksForItsHelp) {
    QSignalSpy windowHelp(main->Action(CommandId::Help), &QAction::triggered);
    TAboutBox about(main.get());
    about.show();
    ASSERT_TRUE(BecomesActive(about));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &about, Qt::Key_F1);
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.openedUrls.size(), 1);
    EXPECT_TRUE(ui.openedUrls[0].endsWith(QStringLiteral("/manual/index.html")))
        << ui.openedUrls[0].toStdString();
    EXPECT_EQ(windowHelp.size(), 0);
    EXPECT_TRUE(about.isVisible());
}

} // namespace
} // namespace talvero::test
