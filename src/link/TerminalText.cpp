/*
 * Keeps a fixed page of QChar rows and a cursor, fed one byte at a time. put hands each byte to
 * putOne, which handles the control codes and writes printable bytes; newLine moves the cursor
 * down or scrolls, and each scroll is counted back up to put's caller.
 */
#include "link/TerminalText.h"

#include <QStringList>

namespace talvero {

TerminalText::TerminalText() {
    clear();
}

void TerminalText::clear() {
    for (auto& r : rows_)
        r.fill(QLatin1Char(' '));
    row_ = 0;
    column_ = 0;
    afterCr_ = false;
}

int TerminalText::put(const QByteArray& bytes) {
    int scrolled = 0;
    for (const char c : bytes)
        scrolled += putOne(static_cast<unsigned char>(c));
    return scrolled;
}

int TerminalText::newLine() {
    column_ = 0;
    if (row_ < Rows - 1) {
        ++row_;
        return 0;
    }
    // The page is full: rows move up by one, the bottom row is blanked, and the 1 returned tells
    // the caller one row was lost.
    std::move(rows_.begin() + 1, rows_.end(), rows_.begin());
    rows_.back().fill(QLatin1Char(' '));
    return 1;
}

int TerminalText::putOne(unsigned char byte) {
    // The flag is cleared for every byte, so only an LF that comes straight after a CR is
    // swallowed: "\r\n" makes one new row, while "\rx\n" makes two.
    const bool afterCr = std::exchange(afterCr_, false);
    switch (byte) {
    case '\r':
        // The recorder ends its lines with CR alone; each one starts a new row so that
        // a reply does not overwrite the request that asked for it.
        afterCr_ = true;
        return newLine();
    case '\n':
        return afterCr ? 0 : newLine();
    case '\b':
        // A cursor parked past the end, at column 50, counts as column 49 and so lands on 48;
        // column 0 stays at 0.
        column_ = std::max(0, std::min(column_, Columns - 1) - 1);
        return 0;
    case '\t':
        // Tab stops fall every 8 columns: column 13 goes to 16, and column 48 goes to 50, past the
        // end, so the next glyph wraps.
        column_ = std::min(Columns, (column_ / 8 + 1) * 8);
        return 0;
    default:
        break;
    }
    const bool glyph = (byte >= 0x20 && byte < 0x7f) || byte >= 0xa0;
    int scrolled = 0;
    // Wrapping waits until a byte is actually printed, so filling column 49 does not scroll by
    // itself.
    if (column_ >= Columns) scrolled = newLine();
    rows_[row_][column_++] = glyph ? QChar(byte) : QChar(NoGlyph);
    return scrolled;
}

QString TerminalText::text() const {
    QStringList lines;
    for (int r = 0; r < Rows; ++r) {
        QString line = row(r);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines << line;
    }
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

} // namespace talvero
