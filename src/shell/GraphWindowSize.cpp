#include "shell/GraphWindowSize.h"

#include "data/GraphSettings.h"
#include "graphics/GraphWindow.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace talvero {

namespace {

// Keeps the client size of a graph window the user resizes with the mouse; sizes set by
// tiling, cascading or maximising are the program's, not the user's.
class UserResizeWatch : public QObject {
public:
    UserResizeWatch(QMdiSubWindow& sub, QString settingsFile)
        : QObject(&sub), settingsFile_(std::move(settingsFile)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* sub = qobject_cast<QMdiSubWindow*>(watched);
        if (sub && event->type() == QEvent::Resize &&
            (QApplication::mouseButtons() & Qt::LeftButton) && !sub->isMaximized() &&
            !sub->isMinimized() && sub->widget())
            WriteGraphWindowSize(settingsFile_, sub->widget()->size());
        return QObject::eventFilter(watched, event);
    }

private:
    QString settingsFile_;
};

} // namespace

void FitNewGraphWindow(QMdiSubWindow& sub, const QString& settingsFile) {
    auto* window = qobject_cast<GraphWindow*>(sub.widget());
    if (!window) return;
    QSize client = ReadGraphWindowSize(settingsFile).expandedTo(GraphWindow::OpeningSize);
    // The frame around the client, as the sub-window has it now.
    const QSize frame = sub.size() - window->size();
    if (const QMdiArea* area = sub.mdiArea())
        client =
            client.boundedTo(area->viewport()->size() - frame).expandedTo(GraphWindow::OpeningSize);
    sub.resize(client + frame);
    sub.installEventFilter(new UserResizeWatch(sub, settingsFile));
}

} // namespace talvero
