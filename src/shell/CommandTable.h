#pragma once

// The main window's menus and toolbar as data: every menu, item and separator in the
// order shown, with its caption (access key included), shortcut, when it is in the menu
// and when it may be chosen; and the toolbar buttons with their icon, hint and rule. The
// window builds both from these rows; an item and a button run the command of their id.

#include "edition/CommandId.h"
#include "shell/ToolIcons.h"

#include <QKeyCombination>
#include <span>

namespace talvero {

// When a menu, an item or a button may be chosen.
enum class Enabling {
    Always,
    AnyChild,     // a child window is open
    MatrixWindow, // the active child window is a matrix graph window
    GraphWindow,  // the active child window shows a graph page (matrix or time history)
    CountAxis,    // the page shown has a count axis that can be logarithmic or linear
    RecorderIdle, // no recorder command runs and the link exchanges nothing
};

// When a menu, an item or a separator is there.
enum class Presence {
    Always,
    AdminMode,    // shown only in admin mode
    DumpCommands, // only where the recorder has a memory dump; shown only in admin mode
    NullBalance,  // only where the recorder balances its bridge on request
    FftMenu,      // shown in admin mode, or always where the program says so
    // only where the program evaluates its measurements side by side
    CampaignSummary,
};

struct MenuRow {
    enum class Kind {
        Menu,    // a menu of the menu bar; the rows up to the next one are its own
        SubMenu, // a menu inside the current one, holding the rows up to EndSubMenu
        EndSubMenu,
        Item,
        Separator,
        WindowList, // the child windows, listed here whenever the menu opens
        RecentList, // a sub-menu of the measurements opened last, filled when it opens
    };
    Kind What = Kind::Item;
    const char* Caption = nullptr;
    CommandId Id{};
    Enabling Enabled = Enabling::Always;
    Presence Shown = Presence::Always;
    QKeyCombination Shortcut = Qt::Key_unknown; // shown in the menu
    QKeyCombination OtherShortcut = Qt::Key_unknown;
    // One of a choice: the checkable items of a menu exclude each other, and none may be
    // checked.
    bool Checkable = false;
};

struct ToolbarRow {
    CommandId Id;
    ToolIcon Icon;
    const char* Hint; // tool tip and status line text
    Enabling Enabled;
};

// The menu bar from left to right, each menu from top to bottom.
std::span<const MenuRow> MainMenuRows();
// The toolbar from left to right.
std::span<const ToolbarRow> ToolbarRows();

} // namespace talvero
