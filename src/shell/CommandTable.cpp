/*
 * Declares the main window's menus and toolbar as two constant tables, which callers read through
 * MainMenuRows and ToolbarRows. The builder helpers fill MenuRow with designated initializers, so
 * any field they do not name keeps its default. Shortcut and Shortcuts copy a row and add keys to
 * it. Rows are in menu order: each Menu row heads the entries listed after it, and SubMenu and
 * EndSubMenu bracket a nested list. Enabling states when a row can be used, and Presence when it
 * is shown.
 */
#include "shell/CommandTable.h"

namespace talvero {

namespace {

using Kind = MenuRow::Kind;
using enum CommandId;

// A menu heading without an Enabling argument is always enabled.
constexpr MenuRow Menu(const char* caption, Enabling enabled = Enabling::Always) {
    return {.What = Kind::Menu, .Caption = caption, .Enabled = enabled};
}

// A submenu gets only a caption and a Presence; the Choice rows inside it carry their own fields.
constexpr MenuRow SubMenu(const char* caption, Presence shown) {
    return {.What = Kind::SubMenu, .Caption = caption, .Shown = shown};
}

constexpr MenuRow EndSubMenu() {
    return {.What = Kind::EndSubMenu};
}

// Without the last two arguments, an item is always enabled and always shown.
constexpr MenuRow Item(CommandId id, const char* caption, Enabling enabled = Enabling::Always,
                       Presence shown = Presence::Always) {
    return {.What = Kind::Item, .Caption = caption, .Id = id, .Enabled = enabled, .Shown = shown};
}

// A Choice is a checkable item with default enabling and presence; in this table, only the five
// FFT window entries use it.
constexpr MenuRow Choice(CommandId id, const char* caption) {
    return {.What = Kind::Item, .Caption = caption, .Id = id, .Checkable = true};
}

// Takes the row by value and returns the changed copy, so it can wrap a builder call inside the
// constexpr table.
constexpr MenuRow Shortcut(MenuRow row, QKeyCombination key) {
    row.Shortcut = key;
    return row;
}

// Two keys for one row, as CloseWindow uses with Ctrl+W and Ctrl+F4.
constexpr MenuRow Shortcuts(MenuRow row, QKeyCombination key, QKeyCombination other) {
    row.Shortcut = key;
    row.OtherShortcut = other;
    return row;
}

// A separator takes the same Presence as the items after it, as the DumpCommands separator does
// before Import dump and Read dump.
constexpr MenuRow Separator(Presence shown = Presence::Always) {
    return {.What = Kind::Separator, .Shown = shown};
}

constexpr MenuRow WindowList() {
    return {.What = Kind::WindowList};
}

// Only a kind and a caption: a RecentList row names no command.
constexpr MenuRow RecentList(const char* caption) {
    return {.What = Kind::RecentList, .Caption = caption};
}

// A short alias for the many rows that depend on the recorder link being idle.
constexpr Enabling Idle = Enabling::RecorderIdle;

// Rows that need a window state their kind: Print and Close window need any child, Edit and the
// evaluation items need a matrix window, the Graph menu needs a graph window, and the axis scale
// needs a count axis.
constexpr MenuRow Rows[] = {
    Menu("&Data"),
    Shortcut(Item(Read, "&Read", Idle), Qt::CTRL | Qt::Key_R),
    Item(Clear, "&Clear...", Idle),
    Separator(),
    Shortcut(Item(Open, "&Open..."), Qt::CTRL | Qt::Key_O),
    RecentList("Recen&t measurements"),
    Item(Import, "&Import..."),
    Item(Export, "E&xport..."),
    Item(Delete, "Delete..."),
    Separator(),
    Shortcut(Item(Print, "&Print...", Enabling::AnyChild), Qt::CTRL | Qt::Key_P),
    Separator(Presence::DumpCommands),
    Item(ImportDump, "Import dump file...", Idle, Presence::DumpCommands),
    Item(ReadDump, "Read and d&ump recorder data...", Idle, Presence::DumpCommands),
    Separator(),
    Shortcut(Item(Edit, "&Edit...", Enabling::MatrixWindow), Qt::CTRL | Qt::Key_E),
    Separator(),
    Shortcut(Item(Exit, "E&xit"), Qt::ALT | Qt::Key_F4),

    Menu("&Setup"),
    Item(DisplayInfo, "&Display info...", Idle),
    Item(SingleMeasurement, "Single &measurement...", Idle),
    Separator(),
    Item(RecorderParameters, "&Recorder parameters...", Idle),
    Item(RecorderDateTime, "Recorder &date/time...", Idle),
    Separator(),
    Item(NullBalance, "&Null balance...", Enabling::Always, Presence::NullBalance),
    Item(ResetRecorder, "Re&set recorder....", Idle),
    Separator(),
    Item(RecorderDescription, "Recorder Description...", Idle),
    Item(MeasurementDescription, "Measurement Description...", Idle),
    Separator(),
    Item(SerialInterface, "Serial &interface...", Idle),

    // The campaign summary needs no open window; the other items work on the active one.
    Menu("&Evaluation"),
    Item(EvaluationSetup, "&Setup...", Enabling::MatrixWindow),
    Item(Report, "&Report...", Enabling::MatrixWindow),
    Separator(Presence::CampaignSummary),
    Item(CampaignSummary, "&Campaign summary...", Enabling::Always, Presence::CampaignSummary),

    // The page of the active graph window leaves the program here: what its context menu
    // offers, found from the menu bar too.
    Menu("&Graph"),
    Item(ExportPage, "Export &page...", Enabling::GraphWindow),
    Item(ExportPageData, "Export &data...", Enabling::GraphWindow),
    Separator(),
    Shortcut(Item(CopyPage, "&Copy page", Enabling::GraphWindow), Qt::CTRL | Qt::Key_C),
    Item(PrintAsShown, "Print as &shown", Enabling::GraphWindow),
    // The mouse wheel zooms the values and a drag moves them; these bring the page back.
    Separator(),
    Shortcut(Item(ResetAxes, "&Reset axes", Enabling::GraphWindow), Qt::CTRL | Qt::Key_0),
    Shortcut(Item(CountAxisScale, "Count axis &logarithmic / linear", Enabling::CountAxis),
             Qt::CTRL | Qt::Key_L),

    Menu("&Time histories"),
    Item(ReadTimeHistory, "&Read", Idle),
    Item(ReadAllTimeHistories, "Read &all", Idle),
    Separator(),
    Item(OpenTimeHistory, "&Open..."),
    Item(ImportTimeHistory, "&Import..."),
    Item(ExportTimeHistory, "&Export..."),
    Separator(Presence::FftMenu),
    SubMenu("&FFT-Window", Presence::FftMenu),
    Choice(NoFftWindow, "&None"),
    Choice(ParzenWindow, "&Parzen"),
    Choice(HanningWindow, "&Hanning"),
    Choice(WelchWindow, "&Welch"),
    Choice(HammingWindow, "Ha&mming"),
    EndSubMenu(),
    Separator(),
    Item(DeleteTimeHistory, "&Delete..."),

    Menu("&Windows"),
    Item(TileVertical, "Tile &vertical"),
    Item(TileHorizontal, "Tile &horizontal"),
    Item(Cascade, "&Cascade"),
    Item(ArrangeIcons, "&Arrange icons"),
    Separator(),
    Item(CloseAll, "&Close all"),
    // Closes the active child window, with the keys of the MDI programs the users know.
    Shortcuts(Item(CloseWindow, "Close &window", Enabling::AnyChild), Qt::CTRL | Qt::Key_W,
              Qt::CTRL | Qt::Key_F4),
    WindowList(),

    Menu("E&xtras"),
    Item(Terminal, "&Terminal...", Idle, Presence::AdminMode),
    // Every user may choose where the tables are; it takes effect at the next start.
    Item(ArchiveStore, "&Archive store..."),

    Menu("&Info"),
    Shortcut(Item(Help, "&Help..."), Qt::Key_F1),
    Item(About, "&About..."),
};

// Each toolbar row gives a command, an icon, a text and an enabling. PrintGraph is the only
// command here that no menu row lists.
constexpr ToolbarRow Buttons[] = {
    {Read, ToolIcon::ReadRecorder, "Read data from recorder", Idle},
    {Open, ToolIcon::OpenData, "Open data", Enabling::Always},
    {PrintGraph, ToolIcon::PrintGraph, "Print graph", Enabling::AnyChild},
    {ExportPage, ToolIcon::ExportPage, "Export page", Enabling::GraphWindow},
    {ExportPageData, ToolIcon::ExportData, "Export data", Enabling::GraphWindow},
    {Report, ToolIcon::Report, "Generate Report", Enabling::AnyChild},
    {RecorderParameters, ToolIcon::RecorderSetup, "Setup recorder parameters", Idle},
};

} // namespace

// The span views a namespace-scope constexpr array, so it stays valid for the whole program run.
std::span<const MenuRow> MainMenuRows() {
    return Rows;
}

std::span<const ToolbarRow> ToolbarRows() {
    return Buttons;
}

} // namespace talvero
