/*
 * Makes line edits for real numbers and moves a stored double into and out of them. Each entry
 * keeps the text it last showed, so that an entry the user left alone gives back nothing and the
 * caller keeps its own value.
 */
#include "evaluation/NumberEntries.h"

#include "data/Errors.h"
#include "data/NumberText.h"

#include <QDoubleValidator>
#include <QLineEdit>

namespace talvero {
namespace {

// The text the entry showed for the stored value.
const char* const ShownProperty = "shownText";

} // namespace

QLineEdit* NewNumberEdit() {
    auto* edit = new QLineEdit;
    auto* validator = new QDoubleValidator(edit);
    // The C locale makes the decimal sign a point, whatever the system locale is.
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::ScientificNotation);
    edit->setValidator(validator);
    edit->setMaximumWidth(140);
    return edit;
}

void ShowNumber(QLineEdit& edit, double value) {
    edit.setText(QString::number(value, 'g', 15));
    // The edit's own text is kept rather than the formatted string, so that the comparison in
    // EnteredNumber matches it exactly.
    edit.setProperty(ShownProperty, edit.text());
}

std::optional<double> EnteredNumber(const QLineEdit& edit, const QString& caption) {
    const QString text = edit.text();
    // An untouched entry returns nothing, so a value such as 0.1 is not parsed back from 15 digits
    // and does not change.
    if (text == edit.property(ShownProperty).toString()) return std::nullopt;
    const auto value = text.trimmed().isEmpty() ? std::optional<double>(0) : ParseReal(text);
    if (!value)
        throw ConvertError(QStringLiteral("%1: \"%2\" is not a number.").arg(caption, text));
    return value;
}

} // namespace talvero
