#pragma once

// The parts of a main window a test reaches the way its user does: a menu by its caption,
// a toolbar button by its hint, the MDI area the child windows stand in, the status line.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <map>
#include <set>

namespace talvero::test {

// A menu of the menu bar or one inside it; none when no menu has the caption.
inline QMenu* MenuNamed(const QMainWindow& window, const QString& caption) {
    QList<QAction*> items = window.menuBar()->actions();
    while (!items.isEmpty()) {
        const QAction* item = items.takeFirst();
        if (!item->menu()) continue;
        if (item->text() == caption) return item->menu();
        items << item->menu()->actions();
    }
    return nullptr;
}

// The toolbar buttons from left to right.
inline QList<QToolButton*> ToolButtons(const QMainWindow& window) {
    QList<QToolButton*> buttons;
    for (const QToolBar* toolbar : window.findChildren<QToolBar*>())
        for (QAction* item : toolbar->actions())
            if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(item)))
                buttons << button;
    return buttons;
}

// The toolbar button with the hint; none when no button has it.
inline QToolButton* ToolButtonWithHint(const QMainWindow& window, const QString& hint) {
    for (QToolButton* button : ToolButtons(window))
        if (button->toolTip() == hint) return button;
    return nullptr;
}

inline QMdiArea& MdiArea(const QMainWindow& window) {
    return *qobject_cast<QMdiArea*>(window.centralWidget());
}

inline QLabel* StatusLine(const QMainWindow& window) {
    return window.findChild<QLabel*>(QStringLiteral("StatusLine"));
}

// Activates the window as a window manager would; false when it does not become active
// (keys sent to it would then reach no shortcut).
inline bool BecomesActive(QWidget& window) {
    window.activateWindow();
    for (int i = 0; i < 100 && QApplication::activeWindow() != &window; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return QApplication::activeWindow() == &window;
}

// The access key of a caption ("E&xit": X); none without one.
inline QChar AccessKey(const QString& caption) {
    for (qsizetype i = caption.indexOf(u'&'); i >= 0 && i + 1 < caption.size();
         i = caption.indexOf(u'&', i + 2))
        if (caption[i + 1] != u'&') return caption[i + 1].toUpper();
    return {};
}

// What is wrong with the keys of a main window's menus, in words; empty when nothing is:
// - a key that two actions of the window answer (the menus, the toolbar and the window's
//   own actions);
// - a key that takes the place of a menu's access key on the menu bar (Alt+letter);
// - two items of one menu with the same access key, other than the pairs in `allowed`
//   (captions joined by "/", in menu order).
inline QStringList KeyClashes(const QMainWindow& window, const QStringList& allowed = {}) {
    QStringList clashes;
    std::set<QString> menuBarKeys;
    QList<QAction*> actions = window.findChildren<QAction*>();
    QList<const QMenu*> menus;
    for (const QAction* item : window.menuBar()->actions()) {
        if (const QChar key = AccessKey(item->text()); !key.isNull())
            menuBarKeys.insert(QStringLiteral("Alt+") + key);
        if (item->menu()) menus << item->menu();
    }
    while (!menus.isEmpty()) {
        const QMenu* menu = menus.takeFirst();
        std::map<QChar, QString> byAccessKey;
        for (QAction* item : menu->actions()) {
            if (!actions.contains(item)) actions << item;
            if (item->menu()) menus << item->menu();
            if (item->isSeparator() || !item->isVisible()) continue;
            const QChar key = AccessKey(item->text());
            if (key.isNull()) continue;
            const auto [first, added] = byAccessKey.emplace(key, item->text());
            if (!added && !allowed.contains(first->second + u'/' + item->text()))
                clashes << QStringLiteral("access key %1 in %2: %3 / %4")
                               .arg(key, menu->title(), first->second, item->text());
        }
    }
    std::map<QString, const QAction*> byKey;
    for (const QAction* action : actions)
        for (const QKeySequence& key : action->shortcuts()) {
            const QString text = key.toString(QKeySequence::PortableText);
            const auto [first, added] = byKey.emplace(text, action);
            if (!added && first->second != action)
                clashes << QStringLiteral("%1: %2 / %3")
                               .arg(text, first->second->text(), action->text());
            if (menuBarKeys.contains(text))
                clashes
                    << QStringLiteral("%1 of %2 is a menu's access key").arg(text, action->text());
        }
    return clashes;
}

} // namespace talvero::test
