#pragma once

// The part of a window's status line that says what the last action wrote and where. The
// path is a link that opens the file (or folder); a file also gets a link to its folder.
// A long path is shortened in the middle to the room there is; the tooltip holds it whole.

#include <QLabel>

namespace talvero {

class NoticeLine : public QLabel {
    Q_OBJECT
public:
    explicit NoticeLine(QWidget* parent = nullptr);

    // text holds "%1" where the path stands; an empty path shows the text alone.
    void ShowNotice(const QString& text, const QString& path);
    const QString& NoticeText() const { return text_; }
    const QString& NoticePath() const { return path_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Lay();

    QString text_;
    QString path_;
};

// The notice line of the window the widget is in (not one of a dialog above it); none
// when that window has no status line of its own.
NoticeLine* NoticeLineOf(const QWidget* widget);

} // namespace talvero
