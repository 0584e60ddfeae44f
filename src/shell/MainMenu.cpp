// The menus, toolbar and status line of the main window, built from the command table,
// and the enabling of commands.

#include "shell/MainWindow.h"

#include "graphics/GraphWindow.h"
#include "shell/StartHint.h"
#include "shell/ToolIcons.h"
#include "ui/NoticeLine.h"

#include <QActionGroup>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace talvero {

namespace {

// The command of an id; a row without one is a fault of the table, found at the first start.
std::function<void()> CommandOf(const std::map<CommandId, std::function<void()>>& commands,
                                CommandId id) {
    // An empty function counts as missing, and qFatal ends the program.
    const auto found = commands.find(id);
    if (found == commands.end() || !found->second)
        qFatal("The menu item or button of command %d has no command", static_cast<int>(id));
    return found->second;
}

} // namespace

// made decides whether a row is built at all; shown only hides a built row.
void TfrmMain::BuildMenus(const CommandMap& commands) {
    // Whether a row is there at all, and whether it is shown.
    const auto made = [this](Presence p) {
        // For example, a DumpCommands row is built only when the edition has dump commands and is
        // then visible only in admin mode, while a NullBalance row depends on the edition alone
        // and is always visible once built.
        return (p != Presence::DumpCommands || edition_.DumpCommands) &&
               (p != Presence::NullBalance || edition_.NullBalanceCommand) &&
               (p != Presence::CampaignSummary || edition_.CampaignSummary);
    };
    const auto shown = [this](Presence p) {
        switch (p) {
        case Presence::AdminMode:
        case Presence::DumpCommands:
            return adminMode_;
        case Presence::FftMenu:
            return adminMode_ || edition_.FftMenuAlways;
        case Presence::Always:
        case Presence::NullBalance:
        case Presence::CampaignSummary:
            break;
        }
        return true;
    };

    // These carry state from row to row, so item and separator rows need a Menu row before them. A
    // Menu, SubMenu or EndSubMenu row starts a fresh choice group, so checkable items exclude only
    // those in the same run.
    QMenu* menu = nullptr;    // of the menu bar
    QMenu* current = nullptr; // the menu or sub-menu rows go into
    QActionGroup* choices = nullptr;
    for (const MenuRow& row : MainMenuRows()) {
        if (!made(row.Shown)) continue;
        const QString caption = QString::fromUtf8(row.Caption);
        switch (row.What) {
        case MenuRow::Kind::Menu:
            menu = current = menuBar()->addMenu(caption);
            choices = nullptr;
            // A ruled menu keeps both its menu action and its menu widget, and SetEnabled sets
            // both.
            if (row.Enabled != Enabling::Always)
                ruled_.push_back({row.Enabled, menu->menuAction(), menu});
            // Every menu reruns the enabling rules as it opens, so what it shows matches the
            // active child.
            connect(menu, &QMenu::aboutToShow, this, &TfrmMain::AppIdle);
            break;
        case MenuRow::Kind::SubMenu:
            current = menu->addMenu(caption);
            choices = nullptr;
            // The sub-menu is hidden through its menu action, and the items inside keep their own
            // visibility.
            current->menuAction()->setVisible(shown(row.Shown));
            break;
        case MenuRow::Kind::EndSubMenu:
            current = menu;
            choices = nullptr;
            break;
        case MenuRow::Kind::Separator:
            current->addSeparator()->setVisible(shown(row.Shown));
            break;
        case MenuRow::Kind::RecentList:
            // The sub-menu starts empty, and FillRecentList at the end of this method fills it.
            recentMenu_ = current->addMenu(caption);
            break;
        case MenuRow::Kind::WindowList:
            // No sub-menu is added; the child entries are appended to the end of the current menu
            // each time it opens.
            windowsMenu_ = current;
            connect(current, &QMenu::aboutToShow, this, &TfrmMain::FillWindowList);
            break;
        case MenuRow::Kind::Item: {
            QAction* item = current->addAction(caption);
            QList<QKeySequence> keys;
            // Key_unknown marks an unset shortcut. QAction takes the first key of the list as the
            // one shown in the menu.
            for (const QKeyCombination key : {row.Shortcut, row.OtherShortcut})
                if (key != QKeyCombination(Qt::Key_unknown)) keys << QKeySequence(key);
            item->setShortcuts(keys);
            if (row.Checkable) {
                if (!choices) {
                    choices = new QActionGroup(current);
                    // ExclusiveOptional lets a checked item be unchecked, so a group may have no
                    // item checked.
                    choices->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                }
                item->setCheckable(true);
                choices->addAction(item);
            }
            item->setVisible(shown(row.Shown));
            // CommandOf is called while building, so a missing command stops the program at start
            // rather than at a click; the lambda keeps its own copy of the function.
            connect(item, &QAction::triggered, this,
                    [command = CommandOf(commands, row.Id)] { command(); });
            // Action and Trigger look items up here; a repeated id would replace the earlier item.
            items_[row.Id] = item;
            if (row.Enabled != Enabling::Always) ruled_.push_back({row.Enabled, item, nullptr});
            break;
        }
        }
    }
    FillRecentList();
}

void TfrmMain::BuildToolbar(const CommandMap& commands) {
    QToolBar* toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("Toolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    // The toolbar is fixed in place and does not appear among the window's toggle actions.
    toolbar->toggleViewAction()->setVisible(false);
    toolbar->setFixedHeight(41);
    toolbar->setIconSize(QSize(22, 22));

    for (const ToolbarRow& row : ToolbarRows()) {
        auto* button = new QToolButton(toolbar);
        button->setIcon(MakeToolIcon(row.Icon));
        button->setToolTip(QString::fromUtf8(row.Hint));
        button->setStatusTip(QString::fromUtf8(row.Hint));
        button->setFixedSize(25, 25);
        button->setAutoRaise(true);
        toolbar->addWidget(button);
        connect(button, &QToolButton::clicked, this,
                [command = CommandOf(commands, row.Id)] { command(); });
        // Trigger falls back to these buttons only when no menu item has the id.
        buttons_[row.Id] = button;
        if (row.Enabled != Enabling::Always) ruled_.push_back({row.Enabled, nullptr, button});
    }
}

// The status label stays at the left, the notice line takes the spare width with stretch 1, and
// the link state is a permanent widget at the right.
void TfrmMain::CreateStatusLine() {
    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QStringLiteral("StatusLine"));
    // At least as wide as it always was, and as wide as its text: the link's longest
    // texts ("Receiving peak valley matrix from recorder...") are never cut.
    statusLine_->setMinimumWidth(256);
    statusLine_->setFrameShape(QFrame::Panel);
    statusLine_->setFrameShadow(QFrame::Sunken);
    statusLine_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    statusBar()->addWidget(statusLine_);
    // What the last action wrote and where, with the path to open.
    notice_ = new NoticeLine(this);
    statusBar()->addWidget(notice_, 1);
    // The port in use and whether the recorder answered last time.
    linkState_ = new QLabel(this);
    linkState_->setObjectName(QStringLiteral("LinkState"));
    linkState_->setFrameShape(QFrame::Panel);
    linkState_->setFrameShadow(QFrame::Sunken);
    statusBar()->addPermanentWidget(linkState_);
    statusBar()->setSizeGripEnabled(true);
}

// Null when no menu item was built for the id, such as a row not made or a command that only has a
// button.
QAction* TfrmMain::Action(CommandId id) const {
    const auto found = items_.find(id);
    return found == items_.end() ? nullptr : found->second;
}

// The menu item is preferred, so its check state and triggered handler run; otherwise the button
// is clicked, and nothing happens when neither exists.
void TfrmMain::Trigger(CommandId id) {
    if (QAction* item = Action(id))
        item->trigger();
    else if (const auto button = buttons_.find(id); button != buttons_.end())
        button->second->click();
}

// One rule may cover menus, items and buttons at once. A menu entry sets both its action and its
// widget, while an item or a button sets only one of them.
void TfrmMain::SetEnabled(Enabling rule, bool enabled) {
    for (const Ruled& r : ruled_) {
        if (r.Rule != rule) continue;
        if (r.Item) r.Item->setEnabled(enabled);
        if (r.Widget) r.Widget->setEnabled(enabled);
    }
}

// Recomputes every rule that depends on the workspace, and shows the start hint only while no
// child is open. RecorderIdle is left alone here; SetRecorderCommandsEnabled sets it.
void TfrmMain::AppIdle() {
    const bool anyChild = !mdiArea_->subWindowList().isEmpty();
    if (startHint_) startHint_->setVisible(!anyChild);
    const bool matrixActive = anyChild && ActiveGraphWindow() != nullptr;
    SetEnabled(Enabling::MatrixWindow, matrixActive);
    SetEnabled(Enabling::AnyChild, anyChild);
    SetEnabled(Enabling::GraphWindow, anyChild && ActiveGraphPage() != nullptr);
    const GraphWindow* graph = anyChild ? ActiveGraph() : nullptr;
    SetEnabled(Enabling::CountAxis, graph && graph->HasCountAxis());
}

void TfrmMain::SetRecorderCommandsEnabled(bool enabled) {
    SetEnabled(Enabling::RecorderIdle, enabled);
}

// The previous opening's entries, including their separator, are removed and deleted later, while
// the menu is still handling its aboutToShow.
void TfrmMain::FillWindowList() {
    for (QAction* action : windowListActions_) {
        windowsMenu_->removeAction(action);
        action->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> children = Children();
    if (children.isEmpty()) return;
    windowListActions_ << windowsMenu_->addSeparator();
    QMdiSubWindow* current = mdiArea_->currentSubWindow();
    int number = 1;
    for (QMdiSubWindow* child : children) {
        // Children 1 to 9 get an access key, "&1" to "&9"; the tenth and later have none and show,
        // for example, "10 title".
        const QString caption = number < 10 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2");
        QAction* item = windowsMenu_->addAction(caption.arg(number).arg(child->windowTitle()));
        item->setCheckable(true);
        item->setChecked(child == current);
        // The child is captured as a raw pointer, so it is looked up in the current list before it
        // is activated, in case it closed after the menu was filled.
        connect(item, &QAction::triggered, this, [this, child] {
            if (mdiArea_->subWindowList().contains(child)) mdiArea_->setActiveSubWindow(child);
        });
        windowListActions_ << item;
        ++number;
    }
}

} // namespace talvero
