// TALVERO-ZK3: the program for the subspan recorder QM560-ZK3. The shell of TALVERO with
// the second program's description, tables and commands (the description brings them).

#include "data/LoggingRules.h"
#include "database/DataModule.h"
#include "edition_zk3/Zk3Edition.h"
#include "edition_zk3/Zk3Tables.h"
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
    QApplication::setApplicationName(QString::fromLatin1(talvero::zk3::ProgramTitle));
    QApplication::setApplicationVersion(QStringLiteral(TALVERO_VERSION));
    QApplication::setWindowIcon(talvero::MakeProgramIcon());
    // The desktop entry the window belongs to, for its icon in the task bar.
    QApplication::setDesktopFileName(QStringLiteral("talvero-zk3"));

    talvero::TDataModule1 dataModule;
    talvero::DialogInteraction dialogs;
    talvero::GivenFileInteraction ui(dialogs);
    talvero::StartOptions options;
    options.ProgramFile = QApplication::applicationFilePath();
    options.Arguments = QApplication::arguments().mid(1);
    const talvero::CommandLineImport given(options.Arguments);
    options.Edition = talvero::zk3::Zk3Edition();
    talvero::TfrmMain mainWindow(options, ui, &dataModule);
    dialogs.setParent(&mainWindow);
    mainWindow.show();
    // Files handed over by the desktop come in once the window is up and idle.
    QTimer::singleShot(0, &mainWindow, [&] { given.run(mainWindow, ui); });
    return QApplication::exec();
}
