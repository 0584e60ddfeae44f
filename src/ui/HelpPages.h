#pragma once

// The user manual: where the built pages are, and the page each window opens. "Help..."
// buttons and F1 open a window's page in the user's browser; only where no manual was
// installed beside the program (or in its share folder) do they say that there is none.

#include <QString>
#include <QStringList>

class QWidget;

namespace talvero {

class Interaction;

// Pages of the manual, by file name without ".html".
namespace HelpTopic {
inline constexpr char Contents[] = "index";
inline constexpr char SelectMeasurement[] = "select-measurement";
inline constexpr char SelectTimeHistory[] = "select-time-history";
inline constexpr char RecorderDescription[] = "recorder-description";
inline constexpr char MeasurementDescription[] = "measurement-description";
inline constexpr char EvaluationSetup[] = "evaluation-setup";
inline constexpr char GraphWindows[] = "graph-windows";
inline constexpr char MatrixEdit[] = "matrix-edit";
inline constexpr char WindClasses[] = "wind-classes";
inline constexpr char Report[] = "report";
inline constexpr char RecorderSetup[] = "recorder-setup";
inline constexpr char RecorderParameters[] = "recorder-parameters";
inline constexpr char RecorderClock[] = "recorder-clock";
inline constexpr char SerialInterface[] = "serial-interface";
inline constexpr char Terminal[] = "terminal";
inline constexpr char ArchiveStore[] = "archive-store";
inline constexpr char Zk3EvaluationSetup[] = "zk3-evaluation-setup";
inline constexpr char Zk3RecorderParameters[] = "zk3-recorder";
} // namespace HelpTopic

// Every page above: the pages a window may open, all of which the manual must have.
const QStringList& HelpTopics();

// The manual of a program started from programDir: the folder "manual" beside it (a build
// folder), else "../share/talvero/manual" (an installation); empty when neither holds the
// contents page.
QString ManualFolderFor(const QString& programDir);
// The manual of the running program.
QString ManualFolder();

// The page of topic in manualFolder as a file:// address; the contents page when the
// folder has no such page; empty when there is no manual.
QString HelpPageUrl(const QString& manualFolder, const QString& topic);

// Opens the page of topic in the browser through ui; without a manual it says "Sorry,
// currently no Help available.", and where no browser takes the page it names the file.
void ShowHelpPage(Interaction& ui, const QString& topic, const QString& manualFolder);
void ShowHelpPage(Interaction& ui, const QString& topic);
void ShowHelpPage(QWidget* parent, const QString& topic);

// F1 anywhere in the window opens the page of topic. ui may be null: the window's own
// message boxes and the browser are used then.
void AddHelpKey(QWidget& window, const char* topic, Interaction* ui);

} // namespace talvero
