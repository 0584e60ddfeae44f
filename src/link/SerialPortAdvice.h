#pragma once

// What a user can do about a serial device the system will not let this program open.
// On Linux a serial device belongs to a group (mostly "dialout") whose members may use
// it, and a new membership counts only from the next login: the advice names the group
// and both steps. Elsewhere there is nothing to add to the system's own words.

#include <QString>

namespace talvero {

struct DeviceAccess {
    bool Known = false;     // the device exists and could be looked at
    bool ReadWrite = false; // this process may read and write it
    QString Group;          // the group that owns it; empty when it has no name
};

// How this process stands to the device (Linux; elsewhere nothing is known).
DeviceAccess AccessOf(const QString& device);

// The advice after the system refused the device for lack of permission; empty when
// nothing is known. `user` is the login name the membership is for.
QString PermissionAdvice(const QString& device, const DeviceAccess& access, const QString& user);

} // namespace talvero
