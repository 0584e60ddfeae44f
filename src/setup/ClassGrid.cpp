/*
 * Builds and reads the class-limit grids: a fixed caption column followed by eight editable cells
 * per row, with class q mapped to a row and a column by RowOf and ColumnOf. CreateClassGrid gives
 * every cell an item, so ClassCell, ShowClassCells and ReadClassGrid can reach any class up to
 * ClassGridCapacity. ReadClassGrid parses the cells in class order and returns either the upper
 * limits or a warning that names the first bad cell, which a caller can pass to SelectClassCell.
 */
#include "setup/ClassGrid.h"

#include "data/NumberText.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QPalette>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvero {

namespace {

// One caption column plus ClassesPerGridRow class columns, so the class columns are 1 to 8.
constexpr int GridColumns = ClassesPerGridRow + 1;
// One caption per grid row; only four exist, so a grid can have at most four rows.
const char* const RowCaptions[] = {"  1- 8", "  9-16", " 17-24", " 25-32"};

// q is 1-based: class 8 is in row 0 and class 9 is in row 1.
int RowOf(int q) {
    return (q - 1) / ClassesPerGridRow;
}
// The +1 skips the caption column: class 8 lands in column 8, class 9 in column 1.
int ColumnOf(int q) {
    return (q - 1) % ClassesPerGridRow + 1;
}

QString CellName(const ClassGridRules& rules, int q) {
    // For the quantity "amplitude" and q = 11 this gives: amplitude class 11 (row "9-16", column
    // 3).
    return QStringLiteral("%1 class %2 (row \"%3\", column %4)")
        .arg(rules.Quantity)
        .arg(q)
        .arg(QString::fromLatin1(RowCaptions[RowOf(q)]).trimmed())
        .arg(ColumnOf(q));
}

// Whole numbers show as they were typed; reals without a trail of binary noise.
QString LimitText(double value) {
    // Fifteen significant digits with 'g' drop the trailing zeros, so 5 shows as "5" and 0.1 as
    // "0.1".
    return QString::number(value, 'g', 15);
}

} // namespace

QTableWidget* CreateClassGrid(int rows) {
    auto* grid = new QTableWidget(rows, GridColumns);
    grid->setObjectName(QStringLiteral("ClassGrid"));
    grid->verticalHeader()->setVisible(false);
    QStringList headers{QStringLiteral("Classes")};
    for (int c = 1; c < GridColumns; ++c)
        headers << QString();
    grid->setHorizontalHeaderLabels(headers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < rows; ++r) {
        auto* caption = new QTableWidgetItem(QString::fromLatin1(RowCaptions[r]));
        // Caption cells are enabled but can be neither selected nor edited.
        caption->setFlags(Qt::ItemIsEnabled);
        caption->setBackground(QApplication::palette().button());
        grid->setItem(r, 0, caption);
        // Every class cell gets an empty item, so ClassCell never returns null inside the
        // capacity.
        for (int c = 1; c < GridColumns; ++c)
            grid->setItem(r, c, new QTableWidgetItem);
    }
    grid->resizeColumnToContents(0);
    // The header, all rows and both frame edges add up to the height, so every row shows even with
    // the scroll bars switched off.
    grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() +
                         rows * grid->verticalHeader()->defaultSectionSize() +
                         2 * grid->frameWidth());
    return grid;
}

QGroupBox* ClassGridBox(const QString& title, QTableWidget* grid) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(grid);
    return box;
}

int ClassGridCapacity(const QTableWidget& grid) {
    return grid.rowCount() * ClassesPerGridRow;
}

QTableWidgetItem* ClassCell(const QTableWidget& grid, int q) {
    // q must lie between 1 and ClassGridCapacity; outside that range the row or column falls
    // outside the grid.
    return grid.item(RowOf(q), ColumnOf(q));
}

void SelectClassCell(QTableWidget& grid, int q) {
    grid.setCurrentCell(RowOf(q), ColumnOf(q));
}

void ShowClassCells(QTableWidget& grid, const QStringList& texts) {
    const int capacity = ClassGridCapacity(grid);
    // Texts beyond the capacity are dropped.
    for (int q = 1; q <= capacity; ++q)
        ClassCell(grid, q)->setText(q <= texts.size() ? texts[q - 1] : QString());
}

ClassGridValues ReadClassGrid(const QTableWidget& grid, const ClassGridRules& rules,
                              double lowest) {
    ClassGridValues read;
    const int capacity = ClassGridCapacity(grid);
    for (int q = 1; q <= capacity; ++q) {
        const QString text = ClassCell(grid, q)->text().trimmed();
        // Reading stops at the first blank cell, and a cell holding only whitespace counts as
        // blank; filled cells after it are ignored.
        if (text.isEmpty()) break;
        std::optional<double> value;
        if (rules.WholeNumbers) {
            bool ok = false;
            // toInt refuses fractions, so "2.5" in a whole-number grid becomes a warning.
            const int whole = text.toInt(&ok);
            if (ok) value = whole;
        } else {
            value = ParseReal(text);
        }
        // On a bad cell, Uppers keeps the classes that were read before it.
        if (!value) {
            read.BadClass = q;
            read.Warning = QStringLiteral("Page \"%1\": \"%2\" is no %3 (%4).")
                               .arg(rules.PageCaption, text,
                                    rules.WholeNumbers ? QStringLiteral("whole number")
                                                       : QStringLiteral("number"),
                                    CellName(rules, q));
            return read;
        }
        // A recorder set up with falling limits would count nonsense for months.
        const double below = q == 1 ? lowest : read.Uppers.back();
        // Equal limits are refused as well: with lowest 0 and cells 5, 5, class 2 fails because 5
        // is not greater than 5.
        if (rules.MustRise && *value <= below) {
            read.BadClass = q;
            read.Warning = QStringLiteral("The upper limit %1 of %2 must be greater than %3.")
                               .arg(LimitText(*value), CellName(rules, q), LimitText(below));
            return read;
        }
        read.Uppers.push_back(*value);
    }
    // Uppers can only be empty here when the first cell was blank, so the warning names class 1.
    if (rules.AtLeastOne && read.Uppers.empty()) {
        read.BadClass = 1;
        read.Warning = QStringLiteral("Page \"%1\": the upper limit of %2 is needed.")
                           .arg(rules.PageCaption, CellName(rules, 1));
    }
    return read;
}

} // namespace talvero
