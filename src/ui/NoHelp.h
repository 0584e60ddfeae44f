#pragma once

class QWidget;

namespace talvero {

class Interaction;

// "Help..." buttons of the dialogs: there is no help system, say so.
void ShowNoHelp(Interaction& ui);
void ShowNoHelp(QWidget* parent = nullptr);

} // namespace talvero
