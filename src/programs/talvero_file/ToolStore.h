#pragma once

// Opening an archive for the file tool's commands: a data folder or a server address
// (the password asked on the terminal where the server wants one), and the database
// drivers kept quiet while a command works on a store.

#include "database/DataModule.h"

#include <QString>
#include <QtGlobal>

namespace talvero::filetool {

// The database drivers speak to standard error on their own ("Unable to free
// statement", "rollbackTransaction: Database not open") when a server goes away; the
// tool's message says what happened. They speak again when logging is asked for.
class QuietDrivers {
public:
    QuietDrivers();
    ~QuietDrivers();
    QuietDrivers(const QuietDrivers&) = delete;
    QuietDrivers& operator=(const QuietDrivers&) = delete;

private:
    QtMessageHandler previous_ = nullptr;
};

// A server address or a data folder. A source is only read: it must hold the whole
// table set, and nothing is created in it. A target folder is created with empty tables
// when it has none. Throws ConvertError saying why the store does not open.
void OpenStore(TDataModule1& dm, const QString& where, const QString& schema, bool source);

} // namespace talvero::filetool
