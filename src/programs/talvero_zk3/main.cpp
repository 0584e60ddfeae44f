// TALVERO-ZK3: the program for the subspan recorder QM560-ZK3. The shell of TALVERO with
// the second program's description, tables and commands (the description brings them).

#include "data/LoggingRules.h"
#include "database/DataModule.h"
#include "edition_zk3/Zk3Edition.h"
#include "edition_zk3/Zk3Tables.h"
#include "shell/MainWindow.h"
#include "shell/ToolIcons.h"
#include "ui/Interaction.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The log speaks when QT_LOGGING_RULES asks; the user reads the message boxes.
    talvero::SetLoggingRules(false);
    QApplication::setApplicationName(QString::fromLatin1(talvero::zk3::ProgramTitle));
    QApplication::setApplicationVersion(QStringLiteral(TALVERO_VERSION));
    QApplication::setWindowIcon(talvero::MakeProgramIcon());

    talvero::TDataModule1 dataModule;
    talvero::DialogInteraction ui;
    talvero::StartOptions options;
    options.ProgramFile = QApplication::applicationFilePath();
    options.Arguments = QApplication::arguments().mid(1);
    options.Edition = talvero::zk3::Zk3Edition();
    talvero::TfrmMain mainWindow(options, ui, &dataModule);
    ui.setParent(&mainWindow);
    mainWindow.show();
    return QApplication::exec();
}
