/*
 * Connects a terminal view to the recorder link: bytes the link receives go into the view, and
 * keys typed in the view go out through the link and are echoed. The top bar holds a close button
 * and a line label that showLine rewrites from the link's open and busy state. The label is
 * refreshed when the window is shown, when the busy state changes while it is visible, and when a
 * send fails. While the window is hidden, incoming bytes are dropped rather than kept.
 */
#include "link/TerminalWindow.h"

#include "link/ByteTransport.h"
#include "link/RecorderLink.h"
#include "link/TerminalView.h"
#include "ui/HelpPages.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvero {

TerminalWindow::TerminalWindow(RecorderLink& link, QWidget* parent)
    : QWidget(parent, Qt::Window), link_(link) {
    setObjectName(QStringLiteral("TerminalWindow"));
    AddHelpKey(*this, HelpTopic::Terminal, nullptr);

    close_ = new QToolButton;
    close_->setObjectName(QStringLiteral("CloseButton"));
    close_->setIcon(QIcon::fromTheme(QStringLiteral("application-exit"),
                                     style()->standardIcon(QStyle::SP_TitleBarCloseButton)));
    close_->setIconSize(QSize(20, 20));
    close_->setAutoRaise(true);
    close_->setToolTip(QStringLiteral("Terminal beenden"));
    // With no focus, a click on the button leaves keyboard focus in the view, so the next key
    // still reaches the recorder.
    close_->setFocusPolicy(Qt::NoFocus);
    // Per the header's contract, closing only hides the window; ShowTerminal brings the same
    // window back with its page intact.
    connect(close_, &QToolButton::clicked, this, &QWidget::close);
    // Says which device the terminal talks on, and why typing is refused when it is.
    line_ = new QLabel;
    line_->setObjectName(QStringLiteral("LineLabel"));

    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("TopBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(2, 2, 6, 2);
    barLayout->addWidget(close_);
    barLayout->addSpacing(8);
    barLayout->addWidget(line_, 1);

    view_ = new TerminalView;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(view_);
    // The window takes the size its contents ask for and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(&link_, &RecorderLink::bytesReceived, this, &TerminalWindow::onReceived);
    // A busy change while hidden is not shown here; showEvent calls showLine, so the label is
    // correct again on the next show.
    connect(&link_, &RecorderLink::busyChanged, this, [this] {
        if (isVisible()) showLine();
    });
    connect(view_, &TerminalView::typed, this, &TerminalWindow::onTyped);
}

void TerminalWindow::ShowTerminal() {
    // show() alone would leave an already open window behind others, hence raise and activate.
    show();
    raise();
    activateWindow();
}

void TerminalWindow::showEvent(QShowEvent* event) {
    setWindowTitle(QApplication::applicationDisplayName() + QStringLiteral(" - Terminal"));
    // Centred the first time; after that it opens where the user left it.
    if (!placed_) {
        placed_ = true;
        // Prefers the parent's screen, so on several monitors the terminal opens over the main
        // window.
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
        if (screen) {
            // The layout must settle the size first, or the centring would use a size the window
            // is about to change.
            adjustSize();
            QRect area(QPoint(0, 0), size());
            area.moveCenter(screen->availableGeometry().center());
            move(area.topLeft());
        }
    }
    showLine();
    QWidget::showEvent(event);
    // Keys go to the view from the moment the window appears, without a click into it.
    view_->setFocus();
}

void TerminalWindow::onReceived(const QByteArray& bytes) {
    // Bytes that arrive while hidden are lost; the page shows only traffic from the times the
    // window was open.
    if (isVisible()) view_->put(bytes);
}

void TerminalWindow::onTyped(const QByteArray& bytes) {
    // Only bytes the link accepted are echoed into the page. On refusal nothing is shown, and the
    // label is rewritten to say why, whether the port is not open or the recorder is busy.
    if (link_.SendRaw(bytes)) {
        view_->put(bytes);
        return;
    }
    QApplication::beep();
    showLine();
}

void TerminalWindow::showLine() {
    // The port is named from its number alone, e.g. Number 3 gives "COM3".
    const QString port = QStringLiteral("COM%1").arg(link_.Port().Number);
    if (!link_.IsOpen())
        line_->setText(port + QStringLiteral(": not open - nothing typed is sent"));
    else if (link_.Busy())
        line_->setText(port + QStringLiteral(": recorder busy - typing paused"));
    else
        line_->setText(port + QStringLiteral(": ") + link_.Transport()->name());
}

} // namespace talvero
