/*
 * Splits the program's arguments into two flags and a list of files to open. A switch is "/" plus
 * a known name in any case; every other non-empty argument becomes a file, including an unknown
 * "/word".
 */
#include "data/StartSwitches.h"

namespace talvero {

namespace {

bool IsSwitch(const QString& argument, QStringView name) {
    return argument.startsWith(u'/') &&
           QStringView(argument).mid(1).compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

bool HasSwitch(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments)
        if (IsSwitch(argument, name)) return true;
    return false;
}

StartSwitches ParseStartSwitches(const QStringList& arguments) {
    StartSwitches switches;
    for (const QString& argument : arguments) {
        // A repeated switch only sets its flag again, and an empty argument is dropped instead of
        // being opened as a file.
        if (IsSwitch(argument, u"admin"))
            switches.AdminMode = true;
        else if (IsSwitch(argument, u"nofilter"))
            switches.FilterOn = false;
        else if (!argument.isEmpty())
            switches.Files << argument;
    }
    return switches;
}

} // namespace talvero
