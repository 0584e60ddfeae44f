#pragma once

// The terminal's page: 25 rows of 50 characters and a cursor. Bytes are written at the
// cursor as a plain teletype would; the page scrolls up when the cursor leaves its
// last row.

#include <QByteArray>
#include <QString>
#include <array>

namespace talvero {

class TerminalText {
public:
    static constexpr int Rows = 25;
    static constexpr int Columns = 50;
    // Stands for a byte that has no glyph (control codes, the binary part of a block).
    static constexpr char16_t NoGlyph = u'\u00b7';

    TerminalText();

    // Writes the bytes; returns how many rows scrolled off the top.
    int put(const QByteArray& bytes);
    void clear();

    // One row, 50 characters, blanks included.
    QString row(int r) const { return QString(rows_[r].data(), Columns); }
    // The rows without their trailing blanks, joined by "\n", with trailing empty rows
    // left off.
    QString text() const;
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }

private:
    int putOne(unsigned char byte);
    int newLine();

    std::array<std::array<QChar, Columns>, Rows> rows_;
    int row_ = 0;
    // Columns when the last row is full: the next printed byte wraps first.
    int column_ = 0;
    bool afterCr_ = false;
};

} // namespace talvero
