/*
 * Shows a framed panel with a heading and three command-link buttons, each of which calls its
 * action when clicked; an empty action makes its button do nothing. The panel is a child of the
 * area and filters that area's events, so each resize centres it again without the area needing a
 * layout.
 */
#include "shell/StartHint.h"

#include <QCommandLinkButton>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace talvero {

StartHint::StartHint(QWidget* area, Actions actions) : QFrame(area) {
    setObjectName(QStringLiteral("StartHint"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The Base role with automatic filling makes the panel opaque over whatever lies behind it in
    // the area.
    setBackgroundRole(QPalette::Base);

    auto* title = new QLabel(QStringLiteral("<b>Getting started</b>"), this);
    const auto button = [this](const QString& text, const QString& about,
                               const std::function<void()>& action) {
        auto* b = new QCommandLinkButton(text, about, this);
        // The action is captured by copy because the Actions argument is gone once the constructor
        // returns.
        connect(b, &QCommandLinkButton::clicked, this, [action] {
            if (action) action();
        });
        return b;
    };
    demonstration_ = button(QStringLiteral("Open the demonstration measurement"),
                            QStringLiteral("The measurement that comes with the program, "
                                           "with its graphs and evaluation."),
                            actions.OpenDemonstration);
    demonstration_->setObjectName(QStringLiteral("DemonstrationButton"));
    read_ = button(QStringLiteral("Read a recorder"),
                   QStringLiteral("Connect the recorder to a serial port, choose it in "
                                  "Setup > Serial interface..., then read its measurement."),
                   actions.ReadRecorder);
    read_->setObjectName(QStringLiteral("ReadButton"));
    manual_ = button(QStringLiteral("Read the manual"),
                     QStringLiteral("F1 opens the page of the window you are working in."),
                     actions.Manual);
    manual_->setObjectName(QStringLiteral("ManualButton"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(title);
    layout->addWidget(demonstration_);
    layout->addWidget(read_);
    layout->addWidget(manual_);

    area->installEventFilter(this);
    Centre();
}

bool StartHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) Centre();
    // Events are passed on and not swallowed: the filter only watches for the area's resizes.
    return QFrame::eventFilter(watched, event);
}

void StartHint::Centre() {
    const QWidget* area = parentWidget();
    if (!area) return;
    // The width is at least 60 average characters, then capped by the area's size. For example, in
    // a 400 by 300 area a wanted size of 480 by 200 becomes 400 by 200, placed at (0, 50).
    const QSize wanted = sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 60, 0));
    const QSize size = wanted.boundedTo(area->size());
    setGeometry((area->width() - size.width()) / 2, (area->height() - size.height()) / 2,
                size.width(), size.height());
}

} // namespace talvero
