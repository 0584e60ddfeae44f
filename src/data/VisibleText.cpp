#include "data/VisibleText.h"

#include <QList>

namespace talvero {

namespace {

bool Hidden(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true; // C0, DEL, C1
    if (c < 0x100) return false;
    // Direction overrides, zero-width characters, line and paragraph separators, and
    // code points that are no characters.
    const QChar::Category category = QChar::category(c);
    return !QChar::isPrint(c) || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

} // namespace

QString VisibleText(const QString& text, LineBreaks lineBreaks) {
    QString shown;
    shown.reserve(text.size());
    for (const char32_t c : text.toUcs4()) { // uint code points, unpaired surrogates as U+FFFD
        if (c == U'\n' && lineBreaks == LineBreaks::Keep) {
            shown += QLatin1Char('\n');
        } else if (!Hidden(c)) {
            shown += QStringView(QChar::fromUcs4(c));
        } else if (c < 0x100) {
            shown += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        } else if (c <= 0xFFFF) {
            shown += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        } else {
            shown += QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
        }
    }
    return shown;
}

} // namespace talvero
