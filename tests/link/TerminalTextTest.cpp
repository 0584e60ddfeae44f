// The terminal's page: line ends as the recorder sends them, wrapping and scrolling.

#include "link/TerminalText.h"

#include <gtest/gtest.h>

using namespace talvero;

namespace {
std::string Shown(const QByteArray& bytes) {
    TerminalText page;
    page.put(bytes);
    return page.text().toStdString();
}
} // namespace

TEST(TerminalText, LineEndsAndControlBytes) {
    const struct {
        QByteArray in;
        std::string shown;
    } cases[] = {
        {"12.07.03 10:15\r$", "12.07.03 10:15\n$"},
        {"a\r\nb", "a\nb"},     // CR LF is one line end
        {"a\nb", "a\nb"},       // so is a lone LF
        {"a\r\r\nb", "a\n\nb"}, // an empty line between
        {"ab\bX", "aX"},        // backspace moves back, the next byte overwrites
        {"a\tb", "a       b"},  // tab to the next multiple of 8
        {QByteArray("B\x00\x07\x7f", 4), "B\u00b7\u00b7\u00b7"}, // no glyph: a dot
        {"\xb5m", "\u00b5m"},                                    // Latin-1 shows as itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.in), c.shown) << c.in.toHex().toStdString();
}

TEST(TerminalText, WrapsAtFiftyColumnsAndScrollsAfterTwentyFiveRows) {
    TerminalText page;
    EXPECT_EQ(page.put(QByteArray(TerminalText::Columns, 'x')), 0);
    // A full row leaves the cursor at its end; the next byte starts the next row.
    EXPECT_EQ(page.cursorRow(), 0);
    EXPECT_EQ(page.put("y"), 0);
    EXPECT_EQ(page.cursorRow(), 1);
    EXPECT_EQ(page.cursorColumn(), 1);

    page.clear();
    for (int r = 0; r < TerminalText::Rows; ++r)
        page.put(QByteArray::number(r) + "\r");
    // 25 line ends from row 0: the last one scrolled row "0" off the top.
    EXPECT_EQ(page.row(0).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(page.row(TerminalText::Rows - 2).trimmed(), QStringLiteral("24"));
    EXPECT_EQ(page.cursorRow(), TerminalText::Rows - 1);
    EXPECT_EQ(page.put("\r\r"), 2);
    EXPECT_EQ(page.row(0).trimmed(), QStringLiteral("3"));
}
