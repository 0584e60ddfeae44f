#pragma once

// The number entries of an evaluation row: each shows its stored value with all its digits
// and, while the user leaves it as shown, gives back the stored value as it is. An empty
// entry means 0.

#include <QList>
#include <QString>
#include <optional>

class QLineEdit;

namespace talvero {

// An entry for a real number in C notation, 140 pixels at the most.
QLineEdit* NewNumberEdit();
void ShowNumber(QLineEdit& edit, double value);
// Nothing while the entry shows the stored value; throws ConvertError naming the caption
// when the entry is not a number.
std::optional<double> EnteredNumber(const QLineEdit& edit, const QString& caption);

template <class Row> class NumberEntries {
public:
    QLineEdit* Add(const QString& caption, double Row::*field) {
        QLineEdit* edit = NewNumberEdit();
        entries_.append({edit, caption, field});
        return edit;
    }
    void Show(const Row& row) const {
        for (const Entry& e : entries_)
            ShowNumber(*e.edit, row.*e.field);
    }
    void Take(Row& row) const {
        for (const Entry& e : entries_)
            if (const auto value = EnteredNumber(*e.edit, e.caption)) row.*e.field = *value;
    }

private:
    struct Entry {
        QLineEdit* edit;
        QString caption;
        double Row::*field;
    };
    QList<Entry> entries_;
};

} // namespace talvero
