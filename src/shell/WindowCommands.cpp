// The commands of the "&Windows" menu: arranging and closing the child windows.

#include "shell/MainWindow.h"
#include "ui/HelpPages.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace talvero {

void TfrmMain::Tile(Qt::Orientation direction) {
    QList<QMdiSubWindow*> open;
    for (QMdiSubWindow* child : Children())
        if (!child->isMinimized() && child->isVisible()) open << child;
    if (open.isEmpty()) return;
    // Minimised children keep a row at the bottom, as icons do.
    const bool icons = open.size() < Children().size();
    QRect area = mdiArea_->viewport()->rect();
    if (icons) area.setBottom(area.bottom() - 30);
    const int n = static_cast<int>(open.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* child = open[i];
        if (child->isMaximized()) child->showNormal();
        QRect cell;
        if (direction == Qt::Vertical) {
            const int x0 = area.left() + area.width() * i / n;
            const int x1 = area.left() + area.width() * (i + 1) / n;
            cell = QRect(x0, area.top(), x1 - x0, area.height());
        } else {
            const int y0 = area.top() + area.height() * i / n;
            const int y1 = area.top() + area.height() * (i + 1) / n;
            cell = QRect(area.left(), y0, area.width(), y1 - y0);
        }
        child->setGeometry(cell);
    }
}

void TfrmMain::TileVerticalClick() {
    Tile(Qt::Vertical);
}

void TfrmMain::TileHorizontalClick() {
    Tile(Qt::Horizontal);
}

void TfrmMain::CascadeClick() {
    mdiArea_->cascadeSubWindows();
}

void TfrmMain::ArrangeIconsClick() {
    const QRect area = mdiArea_->viewport()->rect();
    int x = area.left();
    int y = area.bottom();
    for (QMdiSubWindow* child : Children()) {
        if (!child->isMinimized()) continue;
        const QSize size = child->size();
        if (x > area.left() && x + size.width() > area.right()) {
            x = area.left();
            y -= size.height();
        }
        child->move(x, y - size.height() + 1);
        x += size.width();
    }
}

void TfrmMain::CloseAllClick() {
    QList<QMdiSubWindow*> children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->close();
}

void TfrmMain::CloseWindowClick() {
    mdiArea_->closeActiveSubWindow();
}

void TfrmMain::HelpClick() {
    // The page on the graph windows while one is worked in; else the manual's contents.
    ShowHelpPage(
        ui_, QString::fromLatin1(ActiveChild() ? HelpTopic::GraphWindows : HelpTopic::Contents));
}

} // namespace talvero
