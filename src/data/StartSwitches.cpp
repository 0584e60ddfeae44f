#include "data/StartSwitches.h"

namespace talvero {

bool HasSwitch(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments) {
        if (argument.startsWith(u'/') &&
            QStringView(argument).mid(1).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

StartSwitches ParseStartSwitches(const QStringList& arguments) {
    StartSwitches switches;
    switches.AdminMode = HasSwitch(arguments, QStringLiteral("admin"));
    switches.FilterOn = !HasSwitch(arguments, QStringLiteral("nofilter"));
    return switches;
}

} // namespace talvero
