#pragma once

// Text from outside the program (lines of a file, replies of a recorder, names found on
// disk) as a message shows it. A control character there could drive the terminal a
// tool prints to (ESC ]0;... BEL sets its title, ESC [2J clears it), cut a message short
// (NUL) or start a line that looks like one of ours; each is written out instead, as
// \x1b, \x00, or \u202e for an invisible format character. Everything printable stays
// as it is, backslashes included, so that text escaped once comes through a second time
// unchanged.

#include <QString>

namespace talvero {

enum class LineBreaks {
    Escape, // a piece of outside text: a line feed in it is escaped too
    Keep,   // a whole message whose own lines are joined by "\n"
};

QString VisibleText(const QString& text, LineBreaks lineBreaks = LineBreaks::Escape);

} // namespace talvero
