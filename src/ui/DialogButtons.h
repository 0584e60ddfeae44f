#pragma once

// The OK / Cancel (/ "Help...") row the selection and description dialogs share, with the
// object names tests look the buttons up by.

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace talvero {

class Interaction;

enum class HelpButton {
    None,      // no help button
    Inert,     // a help button that does nothing
    NoHelpBox, // a help button that says there is no help
};

struct DialogButtons {
    QPushButton* Ok = nullptr;     // default button; accepts the dialog
    QPushButton* Cancel = nullptr; // rejects the dialog
    QPushButton* Help = nullptr;   // null with HelpButton::None
    QHBoxLayout* Row = nullptr;    // right-aligned, for the caller's layout
};

// ui may be null: the no-help box is then a plain message box over the dialog. okText
// names what accepting does where "OK" would not say it ("Send to recorder").
DialogButtons AddDialogButtons(QDialog& dialog, HelpButton help, Interaction* ui,
                               const char* okText = "OK");

} // namespace talvero
