#pragma once

// The OK / Cancel (/ "Help...") row the selection and description dialogs share, with the
// object names tests look the buttons up by.

#include "ui/HelpPages.h"

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace talvero {

class Interaction;

struct DialogButtons {
    QPushButton* Ok = nullptr;     // default button; accepts the dialog
    QPushButton* Cancel = nullptr; // rejects the dialog
    QPushButton* Help = nullptr;   // null with HelpButton::None
    QHBoxLayout* Row = nullptr;    // right-aligned, for the caller's layout
};

// With a helpTopic (a HelpTopic page) the row gets "Help..." and F1 opens that page of the
// manual; null gives neither. ui may be null: the dialog's own message boxes and the
// browser are used then. okText names what accepting does where "OK" would not say it
// ("Send to recorder").
DialogButtons AddDialogButtons(QDialog& dialog, const char* helpTopic, Interaction* ui,
                               const char* okText = "OK");

} // namespace talvero
