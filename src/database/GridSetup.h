#pragma once

// Read-only grids over a table model: which fields show, in which order, how wide (in
// characters) and under which title; date-time fields shown as local date and time.

#include <QList>
#include <QString>
#include <QStyledItemDelegate>

class QSqlTableModel;
class QTableView;

namespace talvero {

struct GridColumn {
    const char* Field;
    int WidthChars;
    QString Title;
    bool IsDateTime = false;
};

// Shows only the given columns, in the given order; the view selects whole rows, one at
// a time, and cannot edit.
void SetUpGrid(QTableView& view, QSqlTableModel& model, const QList<GridColumn>& columns);

// The system's short date, then the time of day.
QString GridDateTimeText(double dateTime);

class DateTimeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};

// Row of the model whose field equals value, fetching further rows as needed; -1 if none.
int FindModelRow(QSqlTableModel& model, const char* field, const QVariant& value);

} // namespace talvero
