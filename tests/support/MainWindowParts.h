#pragma once

// The parts of a main window a test reaches the way its user does: a menu by its caption,
// a toolbar button by its hint, the MDI area the child windows stand in, the status line.

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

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

} // namespace talvero::test
