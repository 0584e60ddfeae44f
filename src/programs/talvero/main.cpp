// TALVERO: the desktop program. The main window resolves the folders, reads the settings
// and opens the tables; the program ends when it closes.

#include "data/LoggingRules.h"
#include "database/DataModule.h"
#include "shell/CommandLineImport.h"
#include "shell/MainWindow.h"
#include "shell/ToolIcons.h"
#include "ui/GivenFileInteraction.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The log speaks when QT_LOGGING_RULES asks; the user reads the message boxes.
    talvero::SetLoggingRules(false);
    QApplication::setApplicationName(QStringLiteral("TALVERO"));
    QApplication::setApplicationVersion(QStringLiteral(TALVERO_VERSION));
    // No display name: Qt would append it to every caption, and the captions are ours.
    QApplication::setWindowIcon(talvero::MakeProgramIcon());
    // The desktop entry the window belongs to, for its icon in the task bar.
    QApplication::setDesktopFileName(QStringLiteral("talvero"));

    // The tables outlive the main window, which opens them when it is first shown.
    talvero::TDataModule1 dataModule;
    talvero::DialogInteraction dialogs;
    talvero::GivenFileInteraction ui(dialogs);
    talvero::StartOptions options;
    options.ProgramFile = QApplication::applicationFilePath();
    options.Arguments = QApplication::arguments().mid(1);
    const talvero::CommandLineImport given(options.Arguments);
    talvero::TfrmMain mainWindow(options, ui, &dataModule);
    dialogs.setParent(&mainWindow);
    mainWindow.show();
    // Files handed over by the desktop come in once the window is up and idle.
    QTimer::singleShot(0, &mainWindow, [&] { given.run(mainWindow, ui); });
    return QApplication::exec();
}
