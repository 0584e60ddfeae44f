#pragma once

// The files named on the program's command line (a double click on a data file in the
// desktop's file manager): each is brought in by the menu command that imports its kind,
// once the main window is up, exactly as if the user had chosen it in that command's file
// dialog.

#include <QStringList>

namespace talvero {

class GivenFileInteraction;
class TfrmMain;

class CommandLineImport {
public:
    // Takes the files among the arguments (the command line without the program name)
    // and makes them absolute now: the main window makes its base folder the current
    // folder when it is built.
    explicit CommandLineImport(const QStringList& arguments);

    const QStringList& files() const { return files_; }

    // Imports the files in order through the window's commands (the time histories'
    // "Import" for a .THS, "Import dump file" for a .VDP, "Import" for every other file,
    // which reads it as a .VDT or an .MTX by the import's own rule), the
    // command's file dialog answered with the file. A file that is missing, or that no
    // command of this program imports now, is named in the error box. Nothing happens
    // after a failed start.
    void run(TfrmMain& window, GivenFileInteraction& ui) const;

private:
    QStringList files_;
};

} // namespace talvero
