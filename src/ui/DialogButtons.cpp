#include "ui/DialogButtons.h"

#include "ui/Help.h"
#include "ui/Interaction.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace talvero {

namespace {
QPushButton* Button(QDialog& dialog, const char* text, const char* name) {
    auto* button = new QPushButton(QString::fromLatin1(text), &dialog);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}
} // namespace

DialogButtons AddDialogButtons(QDialog& dialog, HelpButton help, Interaction* ui,
                               const char* okText) {
    DialogButtons b;
    b.Ok = Button(dialog, okText, "okButton");
    b.Ok->setDefault(true);
    b.Cancel = Button(dialog, "Cancel", "cancelButton");
    b.Row = new QHBoxLayout;
    b.Row->addStretch();
    b.Row->addWidget(b.Ok);
    b.Row->addWidget(b.Cancel);
    if (help != HelpButton::None) {
        b.Help = Button(dialog, "Help...", "helpButton");
        b.Row->addWidget(b.Help);
    }
    // accept() is virtual: dialogs that store on OK get their own.
    QObject::connect(b.Ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(b.Cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    if (help == HelpButton::NoHelpBox)
        QObject::connect(b.Help, &QPushButton::clicked, &dialog, [&dialog, ui] {
            DialogInteraction own(&dialog);
            ShowHelp(ui ? *ui : own, HelpTopicOf(dialog));
        });
    return b;
}

} // namespace talvero
