#pragma once

// Moving the description and comments of a row between the edit fields and a table
// model: only what the user changed is written, so OK without a change changes nothing.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QSqlTableModel>

namespace talvero {

inline void ShowDescription(QSqlTableModel& model, int row, QLineEdit& desc,
                            QPlainTextEdit& comments) {
    const QSqlRecord r = row >= 0 ? model.record(row) : QSqlRecord();
    desc.setText(r.value(QStringLiteral("DESC")).toString());
    // The beginning of a long description, not its end.
    desc.setCursorPosition(0);
    comments.setPlainText(r.value(QStringLiteral("COMMENTS")).toString());
}

inline void KeepDescription(QSqlTableModel& model, int row, const QLineEdit& desc,
                            const QPlainTextEdit& comments) {
    if (row < 0) return;
    const auto keep = [&](const char* field, const QString& text) {
        const QModelIndex index = model.index(row, model.record().indexOf(QLatin1String(field)));
        if (index.data().toString() != text) model.setData(index, text);
    };
    keep("DESC", desc.text());
    keep("COMMENTS", comments.toPlainText());
}

} // namespace talvero
