#include "graphics/GraphWindow.h"

#include <QApplication>
#include <QKeyEvent>

namespace talvero {

GraphWindow::GraphWindow(int windowNumber, Interaction* ui, QWidget* parent)
    : QWidget(parent), windowNumber_(windowNumber), ui_(ui) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    resize(sizeHint());
}

GraphWindow::~GraphWindow() = default;

void GraphWindow::BuildGraphPage() {
    page_ = CreateGraphPage(QStringLiteral("pPage%1").arg(windowNumber_),
                            QStringLiteral("pGraph%1").arg(windowNumber_), this, ScreenPage());
    page_->SetInteraction(ui_);
    if (hasFocus()) page_->setFocus();
}

void GraphWindow::RebuildGraphPage() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Page Down, Page Up and Ctrl+F4 must keep working after a dialog that led here (the
    // evaluation setup, the matrix editor, a print): the new page takes the focus the old
    // one had, or will get back once the dialog has closed.
    const bool focused = HoldsWindowFocus(*this);
    if (page_) {
        // The page may be the sender of the key or menu event that led here.
        page_->hide();
        page_->deleteLater();
        page_ = nullptr;
    }
    BuildGraphPage();
    if (focused) page_->setFocus();
    QApplication::restoreOverrideCursor();
}

QString GraphWindow::PrintGraphPage(QPrinter& printer, bool asShown) {
    if (!page_) BuildGraphPage();
    if (asShown) return talvero::PrintGraphPage(*page_, printer, true);
    GraphPage own(page_->objectName(), QString(), OwnPage(), false);
    return talvero::PrintGraphPage(own, printer);
}

void GraphWindow::ResetAxes() {
    if (page_) page_->ResetView();
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (page_) FitPageToClient(*this, *page_);
}

void GraphWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        ShowNextPage();
        break;
    case Qt::Key_PageUp:
        ShowPreviousPage();
        break;
    case Qt::Key_Home:
        ShowFirstPage();
        break;
    case Qt::Key_End:
        ShowLastPage();
        break;
    case Qt::Key_0:
        if (event->modifiers() & ~Qt::KeypadModifier) {
            QWidget::keyPressEvent(event);
            return;
        }
        ResetAxes();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace talvero
