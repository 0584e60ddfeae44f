#pragma once

#include <QStringList>

namespace talvero {

struct StartSwitches {
    bool AdminMode = false;
    bool FilterOn = true;
    // Every other argument, in order: the files to open (a desktop hands over the files a
    // user double-clicked).
    QStringList Files;
};

// True when one of the arguments is "/" followed by the name, in any case. Only "/" marks
// a switch: "-admin" and a bare "admin" are ordinary arguments.
bool HasSwitch(const QStringList& arguments, const QString& name);

// The arguments without the program name. An argument is a switch only when it names one
// of the program's switches; anything else, "/home/anna/0001.VDT" as well as "-admin", is
// a file.
StartSwitches ParseStartSwitches(const QStringList& arguments);

} // namespace talvero
