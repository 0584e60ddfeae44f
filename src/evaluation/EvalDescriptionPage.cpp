/*
 * Builds the description page as a grid of caption and editor rows in the order the caller lists
 * them, fills every editor from a stored description in Show and reads them back in Current. Show
 * has to run before Current, because it keeps the stored record and the span text it displayed.
 * Current starts from that copy, so a span field left as shown keeps the stored value, while an
 * edited one is parsed again and may throw ConvertError.
 */
#include "evaluation/EvalDescriptionPage.h"

#include "data/Errors.h"
#include "data/NumberText.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace talvero {
namespace {

// Every line editor gets a length cap and an object name; the name is a literal read as Latin-1.
QLineEdit* TextEdit(int maxLength, const char* name) {
    auto* edit = new QLineEdit;
    edit->setMaxLength(maxLength);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// An empty field leaves the span unset, as in a row nobody has filled yet.
std::optional<int> SpanOf(const QString& text) {
    // Text made only of blanks also gives no span, so clearing the field unsets the value instead
    // of failing.
    if (text.trimmed().isEmpty()) return std::nullopt;
    const auto span = ParseInteger(text);
    // The same 0..65535 range as the field's validator; anything ParseInteger rejects or that
    // falls outside it is reported with the text as typed.
    if (!span || *span < 0 || *span > 65535)
        throw ConvertError(
            QStringLiteral("Span width: \"%1\" is not a whole number from 0 to 65535.").arg(text));
    // After the range check the value always fits an int.
    return static_cast<int>(*span);
}

} // namespace

EvalDescriptionPage::EvalDescriptionPage(std::initializer_list<Row> rows, QWidget* parent)
    : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    line_ = TextEdit(50, "editLine");
    location_ = TextEdit(50, "editLocation");
    company_ = TextEdit(50, "editCompany");
    engineer_ = TextEdit(50, "editEngineer");
    terrain_ = TextEdit(50, "editTerrain");
    volt_ = TextEdit(20, "editVolt");
    span_ = TextEdit(5, "editSpan");
    // The validator is owned by the field and limits typing to 0..65535; the five-character cap is
    // just wide enough for 65535.
    span_->setValidator(new QIntValidator(0, 65535, span_));
    conductor_ = TextEdit(40, "editConductor");
    damper_ = TextEdit(40, "editDamper");
    remark_ = new QPlainTextEdit;
    remark_->setObjectName(QStringLiteral("memoRemark"));
    // Three lines at least, whatever the scale: the page grows around them, so the box
    // keeps its distance from the tab's frame.
    remark_->setMinimumHeight(remark_->fontMetrics().lineSpacing() * 3 + 2 * remark_->frameWidth() +
                              static_cast<int>(remark_->document()->documentMargin() * 2));
    int r = 0;
    for (const Row& row : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption)), r, 0,
                        Qt::AlignLeft | Qt::AlignTop);
        // Editor maps each listed field to its widget, and the row index advances after each
        // caption/editor pair, so the grid follows the caller's order.
        grid->addWidget(Editor(row.field), r++, 1);
    }
    volt_->setMaximumWidth(120);
    span_->setMaximumWidth(120);
}

QWidget* EvalDescriptionPage::Editor(Field field) const {
    switch (field) {
    case Line:
        return line_;
    case Location:
        return location_;
    case Company:
        return company_;
    case Engineer:
        return engineer_;
    case Terrain:
        return terrain_;
    case Volt:
        return volt_;
    case Span:
        return span_;
    case Conductor:
        return conductor_;
    case Damper:
        return damper_;
    case Remark:
        return remark_;
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

void EvalDescriptionPage::Show(const EvalDescription& stored) {
    stored_ = stored;
    line_->setText(stored.Line);
    location_->setText(stored.Location);
    company_->setText(stored.Company);
    engineer_->setText(stored.Engineer);
    terrain_->setText(stored.Terrain);
    volt_->setText(stored.Volt);
    // An unset span shows as an empty field, which SpanOf reads back as unset.
    span_->setText(stored.Span ? QString::number(*stored.Span) : QString());
    conductor_->setText(stored.Conductor);
    damper_->setText(stored.Damper);
    remark_->setPlainText(stored.Remark);
    // Taken after setText, so Current compares against exactly the text the field displays, for
    // example "120" for a stored 120.
    shownSpan_ = span_->text();
}

EvalDescription EvalDescriptionPage::Current() const {
    // Starting from the stored copy keeps every member the page has no editor for.
    EvalDescription d = stored_;
    d.Line = line_->text();
    d.Location = location_->text();
    d.Company = company_->text();
    d.Engineer = engineer_->text();
    d.Terrain = terrain_->text();
    d.Volt = volt_->text();
    d.Conductor = conductor_->text();
    d.Damper = damper_->text();
    d.Remark = remark_->toPlainText();
    // Only a changed span is parsed: "120" left alone keeps the stored 120 as it is, a cleared
    // field gives no span, and a changed invalid text throws here.
    if (span_->text() != shownSpan_) d.Span = SpanOf(span_->text());
    return d;
}

} // namespace talvero
