#pragma once

#include <QStringList>

namespace talvero {

struct StartSwitches {
    bool AdminMode = false;
    bool FilterOn = true;
};

// True when one of the arguments is "/" followed by the name, in any case. Only "/" marks
// a switch: "-admin" and a bare "admin" are ordinary arguments.
bool HasSwitch(const QStringList& arguments, const QString& name);

// The arguments without the program name.
StartSwitches ParseStartSwitches(const QStringList& arguments);

} // namespace talvero
