/*
 * Sets up read-only table views over a SQL table model. SetUpGrid first hides every column of the
 * model's record, then shows, orders, titles and sizes only the listed fields, and attaches a
 * DateTimeDelegate to date-time columns so their numbers show as text from GridDateTimeText.
 * FindModelRow scans a model for a field's value and fetches further rows whenever the scan
 * reaches the end of what is loaded.
 */
#include "database/GridSetup.h"

#include "data/DateTimeText.h"

#include <QHeaderView>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <algorithm>

namespace talvero {

void SetUpGrid(QTableView& view, QSqlTableModel& model, const QList<GridColumn>& columns) {
    view.setModel(&model);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setAlternatingRowColors(true);
    view.verticalHeader()->hide();
    // Row height follows the view's font, four pixels above its line height, so rows stay compact
    // at any font size.
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 4);
    view.horizontalHeader()->setHighlightSections(false);
    // The last column (a description) takes the room that is left, and headings sit at
    // the left of their columns, so a long description never hides its heading.
    view.horizontalHeader()->setStretchLastSection(true);
    view.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const QSqlRecord record = model.record();
    // Every column starts hidden, so fields not named in the list stay out of sight.
    for (int c = 0; c < record.count(); ++c)
        view.setColumnHidden(c, true);
    // A character of the width of a digit: serial numbers and dates fill their columns.
    const int charWidth = view.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const QFontMetrics headerMetrics(view.horizontalHeader()->font());
    int visual = 0;
    for (const GridColumn& column : columns) {
        const int c = record.indexOf(QLatin1String(column.Field));
        // A listed field the table lacks is skipped and takes no visual position.
        if (c < 0) continue;
        model.setHeaderData(c, Qt::Horizontal, column.Title);
        view.setColumnHidden(c, false);
        // Each shown column moves to the next visual slot, so the list's order is the on-screen
        // order whatever the table's field order.
        view.horizontalHeader()->moveSection(view.horizontalHeader()->visualIndex(c), visual++);
        // Width is the larger of the characters asked for and the title plus 12, then 8 more; with
        // a digit 7 wide and a title 60 wide, 8 characters give max(56, 72) + 8 = 80.
        view.setColumnWidth(c, std::max(column.WidthChars * charWidth,
                                        headerMetrics.horizontalAdvance(column.Title) + 12) +
                                   8);
        // The delegate has the view as parent and goes with it.
        if (column.IsDateTime) view.setItemDelegateForColumn(c, new DateTimeDelegate(&view));
    }
}

QString GridDateTimeText(double dateTime) {
    return DateTimeText(dateTime);
}

QString DateTimeDelegate::displayText(const QVariant& value, const QLocale&) const {
    // A null cell shows empty; a value that is no number is shown as its own text.
    if (value.isNull()) return {};
    bool ok = false;
    const double days = value.toDouble(&ok);
    return ok ? GridDateTimeText(days) : value.toString();
}

int FindModelRow(QSqlTableModel& model, const char* field, const QVariant& value) {
    const int column = model.record().indexOf(QLatin1String(field));
    if (column < 0) return -1;
    for (int row = 0;; ++row) {
        // When the scan reaches the loaded end it fetches once more; if that adds no row, or
        // nothing is left to fetch, there is no match.
        if (row >= model.rowCount()) {
            if (!model.canFetchMore()) return -1;
            model.fetchMore();
            if (row >= model.rowCount()) return -1;
        }
        if (model.data(model.index(row, column)) == value) return row;
    }
}

} // namespace talvero
