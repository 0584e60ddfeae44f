#pragma once

// The one way into the help: F1, the "&Help..." item and the "Help..." buttons all ask for
// the topic of the window they are in. A topic is the name of the window's class, so the
// page of a dialog is found by the dialog alone.

#include <QString>

class QWidget;

namespace talvero {

class Interaction;

// Shows the help on the topic; where there is none, says so.
void ShowHelp(Interaction& ui, const QString& topic);
// The topic of a window or dialog: its class name without the namespace.
QString HelpTopicOf(const QWidget& window);

} // namespace talvero
