/*
 * Checks the embedded tables' data folder at start-up and tells the user what it finds. If the
 * folder cannot be written, one warning is shown, also listing any files no row names, and the
 * check stops there. Otherwise unnamed files are only reported when no reader is given, or offered
 * for adoption when one is. BringIn reads each file for its recorder and times, adopts it under
 * its own name, and ends with one summary of what came in and what failed.
 */
#include "database/DataFolderStart.h"
#include "database/DataModule.h"
#include "ui/Interaction.h"

#include <QDir>

namespace talvero {

namespace {

// At most this many names in one message; the rest are counted.
constexpr qsizetype ListedNames = 20;

// Keeps the first ListedNames names and counts the rest; for 25 names that gives 20 lines and then
// "... and 5 more".
QString NameList(const QStringList& names) {
    QStringList lines = names.mid(0, ListedNames);
    if (names.size() > ListedNames)
        lines << QStringLiteral("... and %1 more").arg(names.size() - ListedNames);
    return lines.join(u'\n');
}

QString DataFiles(qsizetype n) {
    return n == 1 ? QStringLiteral("1 data file") : QStringLiteral("%1 data files").arg(n);
}

// Only the first character is raised, so the write problem can open a sentence; an empty text
// comes back unchanged.
QString Capitalized(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

void BringIn(TDataModule1& dm, const QStringList& names, const DataFileReader& read,
             Interaction& ui) {
    QStringList failed;
    int brought = 0;
    for (const QString& name : names) {
        // The kind comes from the extension in any case; every name not ending in the measurement
        // extension is read as a time history.
        const bool measurement = name.endsWith(MeasurementExtension, Qt::CaseInsensitive);
        try {
            const DataFileFacts facts = read(dm.FilePath(name), measurement);
            dm.AdoptDataFile(name, facts.Recorder, facts.Begin, facts.End);
            ++brought;
        } catch (const ConvertError& e) {
            // Each reason is cut to 300 characters so that one long error cannot swamp the
            // message.
            failed << name + QStringLiteral(": ") + e.text().left(300);
        }
    }
    QString text = QStringLiteral("Brought into the tables: %1 of %2.")
                       .arg(brought)
                       .arg(DataFiles(names.size()));
    if (!failed.isEmpty()) {
        text += QStringLiteral("\n\nNot brought in, left in the folder as they are:\n") +
                NameList(failed);
    }
    // Information when every file came in, Warning as soon as one stayed behind.
    ui.message(failed.isEmpty() ? MessageKind::Information : MessageKind::Warning, text);
}

} // namespace

void CheckDataFolderAtStart(TDataModule1& dm, const DataFileReader& read, Interaction& ui) {
    // An empty data folder path means there is no folder to check.
    if (dm.dataDir().isEmpty()) return;
    const QString folder = dm.location();
    // Gathered before the write check so that the write warning can mention these files too.
    const QStringList unnamed = dm.UnnamedDataFiles();
    const QString unnamedText =
        QStringLiteral("The data folder %1 holds %2 that no row of the tables names (most "
                       "likely left by a store that was cut off before its rows were saved):\n%3")
            .arg(folder, DataFiles(unnamed.size()), NameList(unnamed));

    const QString problem = dm.WriteProblem();
    // Once the folder cannot be written, no offer to bring files in is made.
    if (!problem.isEmpty()) {
        QString text = Capitalized(problem) +
                       QStringLiteral(".\nStored measurements and time histories can be opened, "
                                      "but nothing new can be stored. Make the data folder and "
                                      "its files writable for your user, then start the program "
                                      "again.");
        if (!unnamed.isEmpty()) text += QStringLiteral("\n\n") + unnamedText;
        ui.message(MessageKind::Warning, text);
        return;
    }
    if (unnamed.isEmpty()) return;
    // An empty DataFileReader means nothing can read the files.
    if (!read) {
        // Nothing here can read them: at least the user knows they are there.
        ui.message(MessageKind::Information, unnamedText);
        return;
    }
    if (ui.confirm(unnamedText +
                   QStringLiteral("\n\nBring them into the tables under the recorder and "
                                  "measurement numbers of their names?\n(No leaves them in the "
                                  "folder as they are.)"))) {
        BringIn(dm, unnamed, read, ui);
    }
}

} // namespace talvero
