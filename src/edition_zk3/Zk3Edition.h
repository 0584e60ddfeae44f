#pragma once

// TALVERO-ZK3 as the shell sees it: its title, folders, demonstration data, the menu
// items it has or lacks, its file filters, where its port settings live and its own
// commands.

#include "edition/EditionDescription.h"

namespace talvero::zk3 {

inline constexpr char ProgramTitle[] = "TALVERO-ZK3";

// The demonstration files of the second program, in the order they are copied.
const QStringList& Zk3DemonstrationFiles();

EditionDescription Zk3Edition();

} // namespace talvero::zk3
