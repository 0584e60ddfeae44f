#pragma once

// Each command of talvero-file lives in its own file and registers itself here with a
// static FileToolCommand object; main() looks the name up and runs it.

#include <QStringList>
#include <QTextStream>
#include <functional>

namespace talvero::filetool {

struct CommandIO {
    QTextStream& out;
    QTextStream& err;
};

using CommandFunction = std::function<int(const QStringList& args, CommandIO& io)>;

struct FileToolCommand {
    // needsGui: the command draws (charts, reports) and needs a QApplication.
    FileToolCommand(const char* name, const char* usage, bool needsGui, CommandFunction run);
};

struct RegisteredCommand {
    QString name;
    QString usage;
    bool needsGui;
    CommandFunction run;
};

const QList<RegisteredCommand>& Commands();

} // namespace talvero::filetool
