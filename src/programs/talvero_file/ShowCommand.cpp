/*
 * Implements the show command, which prints one file as indented JSON on standard output. A name
 * ending in .QMS goes to the subspan setup reader; every other file goes through LoadAnyFile. The
 * program and kind found there then pick either program's JSON builders. Bundle options are taken
 * first and are allowed only for a measurement of TALVERO_ZK3, whose matrix is then corrected
 * before it is shown.
 */
#include "FileToolCommand.h"
#include "RecordJson.h"
#include "ToolFiles.h"
#include "Zk3FileTool.h"
#include "Zk3RecordJson.h"

#include "data/Errors.h"
#include "edition_zk3/Zk3FileFormat.h"
#include "edition_zk3/Zk3SetupFile.h"

#include <QJsonDocument>
#include <optional>

namespace talvero::filetool {
namespace {

// This is decided by the name alone, without case, before anything is opened, so x.qms counts as
// well.
bool IsSetupFile(const QString& path) {
    return path.endsWith(QStringLiteral(".QMS"), Qt::CaseInsensitive);
}

// Format errors from the setup reader become ConvertError prefixed with the path, like the load
// failures of the other files.
QJsonObject ShowSetupFile(const QString& path) {
    zk3::SettingTyp setup;
    try {
        zk3::LoadSetupFile(path, setup);
    } catch (const zk3::EInvalidFileFormat& e) {
        throw ConvertError(QStringLiteral("%1: %2").arg(path, e.text()));
    }
    return {{QStringLiteral("File"), path},
            {QStringLiteral("Program"), ProgramName(Program::Zk3)},
            {QStringLiteral("Kind"), QStringLiteral("QMS")},
            {QStringLiteral("Setup"), Zk3SetupJson(setup)}};
}

// A time history shows only its setup header and samples; a measurement is corrected in place when
// bundle inputs exist, and the flag tells Zk3MeasurementJson that corrected values are there to
// add.
QJsonObject ShowZk3File(LoadedFile& file, const std::optional<zk3::BundleInputs>& bundle) {
    QJsonObject root;
    if (file.kind == FileKind::TimeHistory) {
        root.insert(QStringLiteral("Setup"), Zk3TimeHistorySetupJson(file.zk3Setup));
        root.insert(QStringLiteral("TimeHistory"), TimeHistoryJson(file.history));
        return root;
    }
    zk3::MeasurementData& d = file.zk3Data;
    // The correction changes file.zk3Data itself, so the Measurement object below shows the
    // corrected data.
    if (bundle) CorrectZk3Measurement(file.zk3Setup, d, bundle);
    root.insert(QStringLiteral("Setup"), Zk3SetupJson(file.zk3Setup));
    root.insert(QStringLiteral("Measurement"),
                Zk3MeasurementJson(file.zk3Setup, d, bundle.has_value()));
    return root;
}

int Show(const QStringList& arguments, CommandIO& io) {
    QStringList args = arguments;
    const auto bundle = TakeBundleInputs(args);
    if (args.size() != 1) {
        io.err << "usage: talvero-file show FILE [--force N --weight KG/M --dist M --subspan M]\n";
        return 2;
    }
    const QString path = args.first();
    QJsonObject root;
    if (IsSetupFile(path)) {
        if (bundle) throw ConvertError(QStringLiteral("a setup file holds no matrix to correct"));
        root = ShowSetupFile(path);
    } else {
        LoadedFile file = LoadAnyFile(path);
        // This is checked right after loading and before any JSON is built, so misplaced bundle
        // options fail with no output.
        if (bundle && !(file.program == Program::Zk3 && file.kind == FileKind::Measurement))
            throw ConvertError(QStringLiteral("%1 holds no subspan matrix; the bundle options "
                                              "are for measurements of TALVERO_ZK3")
                                   .arg(path));
        if (file.program == Program::Zk3) {
            root = ShowZk3File(file, bundle);
        } else if (file.kind == FileKind::TimeHistory) {
            root.insert(QStringLiteral("Setup"), TimeHistorySetupJson(file.setup));
            root.insert(QStringLiteral("TimeHistory"), TimeHistoryJson(file.history));
        } else {
            root.insert(QStringLiteral("Setup"), SetupJson(file.setup));
            root.insert(QStringLiteral("Measurement"), MeasurementJson(file.setup, file.data));
        }
        // File, Program and Kind are added for every file but a setup file, whose object already
        // holds its own.
        root.insert(QStringLiteral("File"), path);
        root.insert(QStringLiteral("Program"), ProgramName(file.program));
        root.insert(QStringLiteral("Kind"), KindName(file.kind));
    }
    // Everything was read before the first character goes out.
    io.out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    return 0;
}

const FileToolCommand show("show",
                           "show FILE [--force N --weight KG/M --dist M --subspan M]  a .VDT, "
                           ".MTX, .THS, .VDP or .QMS file as JSON; a subspan measurement with "
                           "the bundle options also with its ModeFrequency and CorrectedPV",
                           false, Show);

} // namespace
} // namespace talvero::filetool
