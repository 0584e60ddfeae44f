#include "graphics/ChildTimeHist.h"

#include "graphics/DrawTimeHistory.h"
#include "graphics/GraphPage.h"

#include <QApplication>
#include <QKeyEvent>

namespace talvero {

TfrmChildTimeHist::TfrmChildTimeHist(const SettingTyp& setup, const TimeHistoryData& th,
                                     FftWindow window, int windowNumber, Interaction* ui,
                                     QWidget* parent)
    : TfrmChildTimeHist(
          [setup](const TimeHistoryData& samples, bool fft, FftWindow kind) {
              return BuildTimeHistoryGraph(setup, samples, fft, kind);
          },
          th, window, windowNumber, ui, parent) {
    setup_ = setup;
}

TfrmChildTimeHist::TfrmChildTimeHist(TimeHistoryViews views, const TimeHistoryData& th,
                                     FftWindow window, int windowNumber, Interaction* ui,
                                     QWidget* parent)
    : QWidget(parent), views_(std::move(views)), th_(th), window_(window),
      windowNumber_(windowNumber), ui_(ui) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    resize(sizeHint());
    BuildTimeHistoryPage();
}

TfrmChildTimeHist::~TfrmChildTimeHist() = default;

void TfrmChildTimeHist::SetFftView(bool fft) {
    fft_ = fft;
    RedrawTimeHistory();
}

void TfrmChildTimeHist::SetWindowKind(FftWindow window) {
    window_ = window;
    RedrawTimeHistory();
}

void TfrmChildTimeHist::RedrawTimeHistory() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The new page keeps the focus the old one had (also the one a dialog gives back).
    const bool focused = HoldsWindowFocus(*this);
    if (page_) {
        // The page may be the sender of the key or menu event that led here.
        page_->hide();
        page_->deleteLater();
        page_ = nullptr;
    }
    BuildTimeHistoryPage();
    if (focused) page_->setFocus();
    QApplication::restoreOverrideCursor();
}

void TfrmChildTimeHist::BuildTimeHistoryPage() {
    page_ = CreateGraphPage(QStringLiteral("pPage%1").arg(windowNumber_),
                            QStringLiteral("pGraph%1").arg(windowNumber_), this,
                            TimeHistoryPageCallback(views_(th_, fft_, window_)));
    page_->SetInteraction(ui_);
    if (hasFocus()) page_->setFocus();
}

QString TfrmChildTimeHist::PrintGraphPage(QPrinter& printer) {
    if (!page_) BuildTimeHistoryPage();
    return talvero::PrintGraphPage(*page_, printer);
}

void TfrmChildTimeHist::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (page_) FitPageToClient(*this, *page_);
}

void TfrmChildTimeHist::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        ShowNextPage();
        break;
    case Qt::Key_PageUp:
        ShowPreviousPage();
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace talvero
