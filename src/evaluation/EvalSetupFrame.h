#pragma once

// What both programs' "Evaluation setup" dialogs share around their pages: the frame with
// the pages over OK and Cancel, and posting the changes with a message on failure.

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class QDialog;
class QTabWidget;
class QWidget;

namespace talvero {

class Interaction;

// Titles the dialog and lays out the pages (each with its tab caption) over OK and Cancel.
// OK is the default button for good: Return presses it also after the focus passed another
// button.
QTabWidget* BuildEvalSetupFrame(QDialog& dialog,
                                std::initializer_list<std::pair<QWidget*, QString>> pages,
                                const std::function<void()>& ok,
                                const std::function<void()>& cancel);

// Runs post; when it throws, shows the message in the error box and returns false (the
// changes stay pending).
bool PostOrShowError(Interaction& ui, const std::function<void()>& post);

} // namespace talvero
