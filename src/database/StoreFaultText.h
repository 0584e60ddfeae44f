#pragma once

// The words of a failed table or data-file change: what went wrong where, and what the
// user can do about it. Messages built from them name the folder, table file, data file
// or server concerned, so that the user knows where to look.

#include "database/DataNames.h"

#include <QString>

namespace talvero {

enum class FaultPlace { DataFolder, TableFile, DataFile, Server };

// "the table file /home/anna/Data/matrices.ff2 is in use by another program (database is
// locked)"; starts in lower case, to follow a colon.
QString FaultSentence(StoreFault fault, FaultPlace place, const QString& where,
                      const QString& reason);
// "Close the other program or wait until it is done, then repeat the command."
QString FaultAdvice(StoreFault fault, FaultPlace place);
// The sentence with a capital letter, a full stop and the advice on a line of its own.
QString FaultMessage(StoreFault fault, FaultPlace place, const QString& where,
                     const QString& reason);

} // namespace talvero
