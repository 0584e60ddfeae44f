#pragma once

// The status line's word after a measurement or time history was stored: its number,
// its file, and the folder it went to (to be opened from there), or the server.

#include "database/TableRows.h"

namespace talvero {

class Interaction;
class TDataModule1;

enum class StoredKind { Measurement, TimeHistory };

void TellStored(Interaction& ui, const TDataModule1& tables, const AddedRow& added,
                StoredKind kind);

} // namespace talvero
