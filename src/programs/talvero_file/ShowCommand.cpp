#include "FileToolCommand.h"
#include "RecordJson.h"
#include "ToolFiles.h"

#include <QJsonDocument>

namespace talvero::filetool {
namespace {

int Show(const QStringList& args, CommandIO& io) {
    if (args.size() != 1) {
        io.err << "usage: talvero-file show FILE\n";
        return 2;
    }
    const LoadedFile file = LoadAnyFile(args.first());
    QJsonObject root{{QStringLiteral("File"), args.first()},
                     {QStringLiteral("Kind"), KindName(file.kind)}};
    if (file.kind == FileKind::TimeHistory) {
        root.insert(QStringLiteral("Setup"), TimeHistorySetupJson(file.setup));
        root.insert(QStringLiteral("TimeHistory"), TimeHistoryJson(file.history));
    } else {
        root.insert(QStringLiteral("Setup"), SetupJson(file.setup));
        root.insert(QStringLiteral("Measurement"), MeasurementJson(file.setup, file.data));
    }
    // Everything was read before the first character goes out.
    io.out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    return 0;
}

const FileToolCommand
    show("show", "show FILE               a .VDT, .MTX, .THS or .VDP file as JSON", false, Show);

} // namespace
} // namespace talvero::filetool
