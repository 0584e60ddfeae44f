#include "ui/Help.h"

#include "ui/NoHelp.h"

#include <QWidget>

namespace talvero {

void ShowHelp(Interaction& ui, const QString& topic) {
    // No page is written yet for any topic.
    Q_UNUSED(topic);
    ShowNoHelp(ui);
}

QString HelpTopicOf(const QWidget& window) {
    const QString name = QString::fromLatin1(window.metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

} // namespace talvero
