#pragma once

// The "Description" page of "Evaluation setup": line, place, company and the other texts
// that describe the measuring point, the span width and the remarks. A program gives the
// rows in its own order with its own captions. The page shows the stored description and
// gives back what the user entered; an untouched span width keeps the stored value.

#include "data/EvalDescription.h"

#include <QWidget>
#include <initializer_list>

class QLineEdit;
class QPlainTextEdit;

namespace talvero {

class EvalDescriptionPage : public QWidget {
    Q_OBJECT
public:
    enum Field {
        Line,
        Location,
        Company,
        Engineer,
        Terrain,
        Volt,
        Span,
        Conductor,
        Damper,
        Remark
    };
    struct Row {
        Field field;
        const char* caption;
    };

    explicit EvalDescriptionPage(std::initializer_list<Row> rows, QWidget* parent = nullptr);

    void Show(const EvalDescription& stored);
    // What the page shows now. Throws ConvertError when a changed span width is not a whole
    // number from 0 to 65535; an empty one is no span.
    EvalDescription Current() const;

private:
    QWidget* Editor(Field field) const;

    EvalDescription stored_;
    QString shownSpan_; // while the span width shows this, the stored value is taken as it is
    QLineEdit *line_ = nullptr, *location_ = nullptr, *company_ = nullptr, *engineer_ = nullptr,
              *terrain_ = nullptr, *volt_ = nullptr, *span_ = nullptr, *conductor_ = nullptr,
              *damper_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
};

} // namespace talvero
