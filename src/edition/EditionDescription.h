#pragma once

// Which of the programs built from this source the main window is: its title, folders,
// demonstration data, the menu items only one of them has and the commands whose records
// differ. The first program's description is the default; the second program hands its
// own to the window (see edition_zk3/).

#include "database/DataFolderStart.h"
#include "database/TableSchema.h"
#include "edition/EditionCommands.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace talvero {

class EditionHost;

struct EditionDescription {
    QString Title;              // caption of the main window and document title of printed graphs
    QString BaseFolder;         // below the local application-data folder
    QString DemoFolder;         // beside the program file
    QStringList DemoFiles;      // copied into a new data folder, in this order
    bool DumpCommands = true;   // "Import dump file...", "Read and d&ump recorder data..."
    bool FftMenuAlways = false; // "&FFT-Window" shown (and its choice kept) without admin
    bool FilterSwitch = true;   // the start switch "nofilter" means something
    bool NullBalanceCommand = false;
    // "&Campaign summary..." of the "&Evaluation" menu
    bool CampaignSummary = true;
    bool RecorderModelColumn = true; // the recorder-description grid shows the model
    QList<TableDef> Tables;          // the tables the program keeps, in the order opened
    // File dialog filters of measurements and time histories.
    QString MeasurementFilter;
    QString TimeHistoryFilter;
    // The INI file holding the port settings (section "COM"), given the program file's
    // folder, the base folder and whether it is to be written; empty: the program's own
    // settings file.
    std::function<QString(const QString& programDir, const QString& baseDir, bool forWriting)>
        PortSettingsFile;
    // The program's own commands, made once while the main window is built: after its
    // recorder link, before its menus and toolbar. Empty: the first program's commands.
    std::function<EditionCommands(EditionHost& host)> Commands;
    // Reads one of the program's data files for its row, so that a file left without rows
    // by a cut-off store can be brought in at start-up.
    DataFileReader ReadDataFileFacts;
};

// TALVERO itself.
EditionDescription FirstEdition();

} // namespace talvero
