/*
 * Builds the user's text for a failed store change from a fault kind and a place. Subject turns
 * the place and its name into a noun phrase. FaultSentence turns that phrase into a lower-case
 * clause chosen by fault and place, and adds the engine's reason in parentheses. FaultAdvice picks
 * a closing instruction, and FaultMessage joins the sentence and the advice into one capitalised
 * message. Each function depends only on its arguments.
 */
#include "database/StoreFaultText.h"

namespace talvero {

namespace {

// Server breaks out to the final return, which also covers any value outside the four enumerators,
// so every path returns a phrase.
QString Subject(FaultPlace place, const QString& where) {
    switch (place) {
    case FaultPlace::DataFolder:
        return QStringLiteral("the data folder %1").arg(where);
    case FaultPlace::TableFile:
        return QStringLiteral("the table file %1").arg(where);
    case FaultPlace::DataFile:
        return QStringLiteral("the data file %1").arg(where);
    case FaultPlace::Server:
        break;
    }
    return QStringLiteral("the archive server %1").arg(where);
}

} // namespace

// For example, InUse with TableFile, where "x.ff2" and reason "database is locked" gives "the
// table file x.ff2 is in use by another program (database is locked)".
QString FaultSentence(StoreFault fault, FaultPlace place, const QString& where,
                      const QString& reason) {
    const QString subject = Subject(place, where);
    QString sentence;
    switch (fault) {
    case StoreFault::NotWritable:
        sentence = place == FaultPlace::Server
                       ? subject + QStringLiteral(" does not let this user change the tables")
                       : subject + QStringLiteral(" cannot be written");
        break;
    case StoreFault::InUse:
        // For the folder, the sentence says the tables in it are in use, not the folder itself, so
        // where is put in directly instead of through Subject.
        sentence = place == FaultPlace::DataFolder
                       ? QStringLiteral("the tables in %1 are in use by another program").arg(where)
                       : subject + QStringLiteral(" is in use by another program");
        break;
    case StoreFault::NoRoom:
        // Locally it is the disk that is full, so the subject moves to the end: "there is no room
        // left on the disk for the data folder D".
        sentence = place == FaultPlace::Server
                       ? subject + QStringLiteral(" has no room left")
                       : QStringLiteral("there is no room left on the disk for %1").arg(subject);
        break;
    case StoreFault::ConnectionLost:
        sentence = QStringLiteral("the connection to %1 was lost").arg(subject);
        break;
    case StoreFault::Other:
        sentence = place == FaultPlace::Server ? subject + QStringLiteral(" refused the change")
                                               : subject + QStringLiteral(" could not be changed");
        break;
    }
    // simplified() turns line breaks and runs of blanks into single spaces, so a multi-line engine
    // text stays inside one parenthesis; a blank reason adds no parenthesis at all.
    const QString words = reason.simplified();
    return words.isEmpty() ? sentence : sentence + QStringLiteral(" (") + words + u')';
}

// Only NotWritable and Other tell the server apart from the local places; InUse, NoRoom and
// ConnectionLost give one text for every place.
QString FaultAdvice(StoreFault fault, FaultPlace place) {
    switch (fault) {
    case StoreFault::NotWritable:
        return place == FaultPlace::Server
                   ? QStringLiteral("Ask whoever looks after the server for the right to change "
                                    "the tables, then repeat the command.")
                   : QStringLiteral("Make the data folder and its files writable for your user, "
                                    "then repeat the command.");
    case StoreFault::InUse:
        return QStringLiteral("Close the other program or wait until it is done, then repeat "
                              "the command.");
    case StoreFault::NoRoom:
        return QStringLiteral("Make room on the disk, then repeat the command.");
    case StoreFault::ConnectionLost:
        return QStringLiteral("Check that the server runs and can be reached, then repeat the "
                              "command.");
    case StoreFault::Other:
        break;
    }
    // Other, and any value outside the enumerators, gets this generic advice.
    return place == FaultPlace::Server
               ? QStringLiteral("Repeat the command; if it fails again, show this message to "
                                "whoever looks after the server.")
               : QStringLiteral("Check the data folder and its disk, then repeat the command.");
}

QString FaultMessage(StoreFault fault, FaultPlace place, const QString& where,
                     const QString& reason) {
    QString sentence = FaultSentence(fault, place, where, reason);
    // Only the first character is raised, because FaultSentence starts in lower case so it can
    // follow a colon; the empty check guards the index.
    if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
    return sentence + QStringLiteral(".\n") + FaultAdvice(fault, place);
}

} // namespace talvero
