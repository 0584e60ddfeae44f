#pragma once

// What start-up tells of the embedded tables' data folder once they are open: that it
// cannot be written (nothing new could be stored), and which data files no row names
// (a store cut off between its file and its rows), with the offer to bring those in
// under their own numbers. No file is ever deleted here.

#include "database/TableRows.h"

#include <QString>
#include <functional>

namespace talvero {

class Interaction;
class TDataModule1;

// Reads a data file of the program (a measurement, else a time history) for its row;
// throws ConvertError when it does not read.
using DataFileReader = std::function<DataFileFacts(const QString& path, bool measurement)>;

void CheckDataFolderAtStart(TDataModule1& dm, const DataFileReader& read, Interaction& ui);

} // namespace talvero
