#pragma once

// The tables of the second program: recorders, measurements and time histories as in the
// first program, and its own evaluation table. It keeps no conductor layers and no
// materials: instead of a lifetime it needs only the bundle data that correct the matrix.

#include "database/TableSchema.h"

#include <QList>

namespace talvero::zk3 {

// DEVICES, MATRICES, TIMEHISTS and EVALS, in the order in which they are opened. EVALS
// lives in "evals.ff2" like the first program's, with the bundle columns WEIGHT, FORCE,
// SUBSPAN, BUNDLE, BUNDLETYP in place of the S-N curve and the conductor, and no defaults.
const QList<TableDef>& Zk3Tables();

} // namespace talvero::zk3
