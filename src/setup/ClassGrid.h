#pragma once

// The class-limit grids of the recorder parameter dialogs: rows of eight cells beside a
// fixed caption column ("  1- 8", "  9-16", ...), class q in row (q-1) div 8. Both
// programs read them by one rule: the first empty cell ends the list.

#include <QString>
#include <QStringList>
#include <vector>

class QGroupBox;
class QTableWidget;
class QTableWidgetItem;

namespace talvero {

inline constexpr int ClassesPerGridRow = 8;

// A grid of 1 to 4 rows, every cell present and empty, in a group box with the title.
QTableWidget* CreateClassGrid(int rows);
QGroupBox* ClassGridBox(const QString& title, QTableWidget* grid);

int ClassGridCapacity(const QTableWidget& grid);
QTableWidgetItem* ClassCell(const QTableWidget& grid, int q);
// Makes class q the current cell, so that the user sees the cell a warning names.
void SelectClassCell(QTableWidget& grid, int q);

// Cells 1..texts.size() get the texts; the cells after them are cleared, so that a list
// shown over an earlier one is not lengthened by stale cells.
void ShowClassCells(QTableWidget& grid, const QStringList& texts);

// How a grid reads and how its warnings name it.
struct ClassGridRules {
    QString PageCaption; // without the accelerator: "Amplitude classes"
    QString Quantity;    // as a warning names a cell: "amplitude" class 3
    bool WholeNumbers = true;
    // Each upper limit must exceed the one before (class 1: the lowest value).
    bool MustRise = true;
    // An empty first cell is refused: a recorder without classes counts nothing.
    bool AtLeastOne = false;
};

struct ClassGridValues {
    std::vector<double> Uppers; // classes 1..count
    QString Warning;            // empty when the grid was read
    int BadClass = 0;           // the class the warning names
};

// Reads classes 1, 2, ... until the first empty cell or the end of the grid.
ClassGridValues ReadClassGrid(const QTableWidget& grid, const ClassGridRules& rules, double lowest);

} // namespace talvero
