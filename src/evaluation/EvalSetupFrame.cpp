#include "evaluation/EvalSetupFrame.h"

#include "data/Errors.h"
#include "ui/Interaction.h"
#include "ui/ScreenFit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvero {

QTabWidget* BuildEvalSetupFrame(QDialog& dialog,
                                std::initializer_list<std::pair<QWidget*, QString>> pages,
                                const std::function<void()>& ok,
                                const std::function<void()>& cancel) {
    dialog.setWindowTitle(QStringLiteral("Evaluation setup"));
    dialog.setObjectName(QStringLiteral("frmEditEval"));
    // Its size, unless the screen is smaller (a laptop at a large scale): then the whole
    // dialog with its buttons stays on the screen.
    OpenFittedToScreen(dialog, QSize(581, 480));

    auto* tabs = new QTabWidget;
    for (const auto& [page, caption] : pages)
        tabs->addTab(page, caption);

    // Made in the dialog, so that OK is its default button for good.
    auto* buttons = new QDialogButtonBox(&dialog);
    auto* okButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    auto* cancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    okButton->setObjectName(QStringLiteral("OkButton"));
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    okButton->setDefault(true);
    QObject::connect(okButton, &QPushButton::clicked, &dialog, ok);
    QObject::connect(cancelButton, &QPushButton::clicked, &dialog, cancel);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    return tabs;
}

bool PostOrShowError(Interaction& ui, const std::function<void()>& post) {
    try {
        post();
        return true;
    } catch (const ConvertError& e) {
        ui.message(MessageKind::Error, e.text());
    } catch (const std::exception& e) {
        ui.message(MessageKind::Error, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace talvero
