#include "shell/HelpKey.h"

#include "ui/HelpPages.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>

namespace talvero {

HelpKey::HelpKey(Interaction& ui, QObject* parent) : QObject(parent), ui_(ui) {
    qApp->installEventFilter(this);
}

HelpKey::~HelpKey() {
    qApp->removeEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    const auto* dialog = widget ? qobject_cast<const QDialog*>(widget->window()) : nullptr;
    // A message box has no help of its own; one on top of it would say so again and again.
    if (!dialog || qobject_cast<const QMessageBox*>(dialog)) return false;
    // A dialog with a page of its own took F1 through its own key before this sees it.
    ShowHelpPage(ui_, QString::fromLatin1(HelpTopic::Contents));
    return true;
}

} // namespace talvero
