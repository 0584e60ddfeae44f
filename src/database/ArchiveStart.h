#pragma once

// Opening the tables at start-up where the settings say: the embedded tables of the data
// folder, or the program's schema on a server. A server that asks for a password gets
// it asked once per run; a server that cannot be reached is named in a message that
// offers to start with the embedded tables instead. Nothing is written anywhere while
// the user decides.

#include "database/DataModule.h"

class QWidget;

namespace talvero {

class Interaction;

OpenStatus OpenArchiveAtStart(TDataModule1& dm, const QString& settingsFile, const QString& dataDir,
                              const QString& schema, Interaction& ui, QWidget* parent,
                              const TableSet& tables = AllTables());

} // namespace talvero
