/*
 * Shows a notice in a rich-text label, with the "%1" in its text replaced by a link to a path that
 * is shortened in the middle to fit the label's width. ShowNotice stores text and path, and Lay
 * rebuilds the HTML from them; resizeEvent calls Lay again so the shortening follows the width. An
 * activated link is opened through the desktop services, and NoticeLineOf finds the line that
 * belongs to a widget's own window.
 */
#include "ui/NoticeLine.h"

#include "ui/Interaction.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QUrl>
#include <algorithm>

namespace talvero {

namespace {

// The href is the file URL, fully encoded and then escaped for HTML; the visible text is escaped
// on its own.
QString Link(const QString& path, const QString& shown) {
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped(),
             shown.toHtmlEscaped());
}

} // namespace

NoticeLine::NoticeLine(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("NoticeLine"));
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Takes the room there is and never widens the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(0);
    connect(this, &QLabel::linkActivated, this,
            [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
}

void NoticeLine::ShowNotice(const QString& text, const QString& path) {
    text_ = text;
    path_ = path;
    setToolTip(talvero::NoticeText(text, path));
    Lay();
}

void NoticeLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Lay();
}

void NoticeLine::Lay() {
    if (path_.isEmpty()) {
        // Without a path the text is only escaped, so any "%1" in it stays literal.
        setText(text_.toHtmlEscaped());
        return;
    }
    const QString placeholder = QStringLiteral("%1");
    const qsizetype at = text_.indexOf(placeholder);
    // Without "%1" the link follows the whole text after a space: "Saved" becomes "Saved <link>".
    const QString before = at < 0 ? text_ + QLatin1Char(' ') : text_.left(at);
    const QString after = at < 0 ? QString() : text_.mid(at + placeholder.size());
    const QFileInfo info(path_);
    // Anything that is not a directory, a missing path included, counts as a file and gets the
    // folder link.
    const bool file = !info.isDir();
    const QString folderLink = QStringLiteral("Show folder");
    const QFontMetrics metrics(font());
    const int fixed = metrics.horizontalAdvance(before + after) +
                      (file ? metrics.horizontalAdvance(QStringLiteral("    ") + folderLink) : 0);
    // The path gets the width left after the fixed text, the folder link and both margins, but
    // never less than eight "M" widths, so a very narrow label still shows part of it.
    const int room = std::max(metrics.horizontalAdvance(QStringLiteral("M")) * 8,
                              contentsRect().width() - fixed - 2 * margin());
    const QString shown =
        metrics.elidedText(QDir::toNativeSeparators(path_), Qt::ElideMiddle, room);
    QString html = before.toHtmlEscaped() + Link(path_, shown) + after.toHtmlEscaped();
    if (file)
        html += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") + Link(info.absolutePath(), folderLink);
    setText(html);
}

NoticeLine* NoticeLineOf(const QWidget* widget) {
    // Of several lines on that window, the first one findChildren returns is used.
    if (!widget) return nullptr;
    const QWidget* window = widget->window();
    // Dialogs are children of the window that opened them: their own lines do not count.
    for (NoticeLine* line : window->findChildren<NoticeLine*>())
        if (line->window() == window) return line;
    return nullptr;
}

} // namespace talvero
