// The server store across a network: a relay on 127.0.0.1 between the program's code
// and the throw-away test server (TALVERO_TEST_SERVER; scripts/bench starts one) delays
// each direction by a set time (default 5 ms, a 10 ms round trip; first argument or
// TALVERO_BENCH_DELAY_MS) and counts the statements each action sends. Goals at 10 ms:
// a campaign of 1,000 measurements under 3 s; opening the program, the selection dialog
// on 65,000 measurements, opening a measurement and storing a read each under 0.3 s.

#include "BenchCampaign.h"
#include "BenchTables.h"
#include "PgRelay.h"
#include "data/ProgramFolders.h"
#include "database/ArchiveCopy.h"
#include "database/ArchiveSettings.h"
#include "database/CampaignRows.h"
#include "database/DataModule.h"
#include "database/EvalTables.h"
#include "database/SelectMatrix.h"
#include "database/SelectTimeHist.h"
#include "database/SqlHelpers.h"
#include "document/CampaignArchive.h"
#include "document/CampaignSummary.h"
#include "shell/MainWindow.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace talvero;

namespace {

// The recorder given 65,000 measurement rows for the selection dialog; the raw query further down
// writes 7 straight into its SQL text, so the two must be changed together.
constexpr std::uint16_t BigRecorder = 7;
// AddRecorderRows casts each measurement number to a 16-bit word, so this count must stay at or
// below 65,535.
constexpr int BigRecorderRows = 65000;
constexpr int CampaignSize = 1000;
// A recorder that gets time histories only, kept apart from the campaign recorders 100 to 109 and
// from recorder 7.
constexpr std::uint16_t HistoryRecorder = 9;
// Each history is stamped one day after the last, from 46000.0 up to 46999.0.
constexpr int Histories = 1000;

// Answers every question the program puts without a person: messages go to stderr, confirmations
// are declined, file dialogs yield an empty name and dialogs are not run.
class SilentInteraction : public Interaction {
public:
    void message(MessageKind, const QString& text) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    bool confirm(const QString&) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    // Returns 0 without running the dialog, so nothing blocks waiting for input.
    int execDialog(QDialog&) override { return 0; }
    bool openUrl(const QUrl&) override { return false; }
    void notice(const QString&, const QString&) override {}
};

// Runs the action once through the relay and prints what it sent and how long it took.
void Action(test::PgRelay& relay, const char* name, double goalMs,
            const std::function<void()>& work) {
    // Starts the relay's counts afresh so the statements and round trips printed belong to this
    // action alone.
    relay.reset();
    QElapsedTimer timer;
    timer.start();
    work();
    // Nanoseconds over 1e6 keep fractions of a millisecond, e.g. 12,345,678 ns prints as 12.3 ms.
    const double ms = timer.nsecsElapsed() / 1e6;
    const test::RelayCounts counts = relay.counts();
    std::printf("  %-44s %5lld statements, %5lld round trips, %8.1f ms", name,
                static_cast<long long>(counts.Statements),
                static_cast<long long>(counts.RoundTrips), ms);
    // A goal of 0 prints no goal, as for the archive copy and the raw query.
    if (goalMs > 0) std::printf(" (goal: under %.0f ms)", goalMs);
    std::printf("\n");
}

// The program itself started on the server: its own schema, so only where it is new.
void StartProgram(test::PgRelay& relay, const ServerAddress& through) {
    // The program works in its own schema, named from the program, not in the per-run schema that
    // main creates and drops.
    const QString schema = ArchiveSchemaOf(QStringLiteral("TALVERO"));
    {
        TDataModule1 look;
        ServerAddress address = through;
        address.Schema = schema;
        // If the schema can already be opened, the start is not measured and the function returns
        // before the DROP below, so an existing schema is left untouched.
        if (look.openServer(address, AllTables(), {}, OpenMode::ExistingOnly).ok()) {
            std::printf("  (program start not measured: the server already has a schema %s)\n",
                        qPrintable(schema));
            return;
        }
    }
    // A throw-away home folder with the TALVERO/Data layout, given to the program as its local
    // data path.
    QTemporaryDir home;
    QDir().mkpath(home.path() + QStringLiteral("/TALVERO/Data"));
    StartOptions options;
    options.ProgramFile =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/talvero");
    options.LocalDataPath = home.path();
    options.SplashTicks = 0;
    SilentInteraction ui;
    // Makes the first call of start write the settings and return without showing the window.
    bool configured = false;
    // Each call builds a new data module and main window, so every call is a whole program start.
    const auto start = [&] {
        TDataModule1 data;
        TfrmMain main(options, ui, &data);
        if (!configured) {
            configured = true;
            ArchiveSettings settings;
            settings.Server = true;
            settings.Host = through.Host;
            settings.Port = through.Port;
            settings.Database = through.Database;
            settings.User = through.User;
            // Points the program's archive at the relay's host and port, so the later starts go
            // through the delay.
            WriteArchiveSettings(main.SettingsFile(), settings);
            return;
        }
        main.show();
        QCoreApplication::processEvents();
        main.close();
    };
    start(); // writes the settings
    start(); // creates the schema
    // The third start is the one timed: the settings and the schema already exist, so it measures
    // an ordinary opening rather than first-time creation.
    Action(relay, "opening the program (main window shown)", 300, start);
    TDataModule1 admin;
    ServerAddress address = through;
    address.Schema = schema;
    // The program's schema is dropped again so the next run finds it new; if this open fails, the
    // schema stays and later runs skip the program start.
    if (admin.openServer(address).ok())
        RunSql(admin.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(schema)));
}

} // namespace

int main(int argc, char** argv) {
    // Without a display the windows still build and paint off screen, unless a platform is already
    // chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Line-buffered so each result appears as soon as it is printed, even when the output goes to
    // a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString url = qEnvironmentVariable("TALVERO_TEST_SERVER");
    if (url.isEmpty()) {
        std::printf("not measured: no TALVERO_TEST_SERVER (scripts/bench starts one)\n");
        // A missing server counts as not measured, not as a failure.
        return 0;
    }
    // A command-line argument wins over the environment; toInt gives 0 for text that is not a
    // number, so such an argument runs with no delay.
    int delayMs = 5;
    if (argc > 1) {
        delayMs = QString::fromLocal8Bit(argv[1]).toInt();
    } else if (!qEnvironmentVariableIsEmpty("TALVERO_BENCH_DELAY_MS")) {
        delayMs = qEnvironmentVariableIntValue("TALVERO_BENCH_DELAY_MS");
    }
    // The process id keeps runs started at the same time in separate schemas.
    const QString schema =
        QStringLiteral("talvero_network_%1").arg(QCoreApplication::applicationPid());
    const std::optional<ServerAddress> server = ParseServerAddress(url, schema);
    test::PgRelay relay(server->Host, server->Port, delayMs);
    // Port 0 means the relay is not listening.
    if (relay.port() == 0) {
        std::printf("the relay could not listen on 127.0.0.1\n");
        return 1;
    }
    // Everything timed goes through this address; the data is prepared over the direct server
    // address, without the delay.
    ServerAddress through = *server;
    through.Host = QStringLiteral("127.0.0.1");
    through.Port = relay.port();
    std::printf("server %s through a relay on 127.0.0.1:%d, %d ms each way (%d ms round trip)\n",
                qPrintable(server->display()), relay.port(), delayMs, 2 * delayMs);

    // The archive: a campaign of full-size measurements made in a data folder, and many
    // measurement rows and time histories written straight to the server.
    QTemporaryDir dir;
    TDataModule1 folder;
    if (!folder.open(dir.path()).ok()) return 1;
    // The first table's database is main, each other one is attached under its table name in lower
    // case; turning off syncs only speeds up making the campaign, which is not timed.
    for (const TableDef& def : folder.tables()) {
        const QString attached = def.Table == folder.tables().front().Table ? QStringLiteral("main")
                                                                            : def.Table.toLower();
        RunSql(folder.database(), QStringLiteral("PRAGMA %1.synchronous = OFF").arg(attached));
    }
    // 1,000 measurements spread over recorders 100 to 109, the default of ten recorders.
    bench::MakeCampaign(folder, CampaignSize);
    TDataModule1 direct;
    // A second connection to the server, not through the relay, so the bulk rows below are written
    // without the delay.
    if (!direct.openServer(*server).ok()) return 1;

    TDataModule1 dm;
    Action(relay, "opening the server store", 300, [&] { dm.openServer(through); });
    if (!dm.isOpen()) return 1;
    // Run after the store is open, so the program start is measured against a server already in
    // use.
    StartProgram(relay, through);

    ArchiveCopyResult copied;
    Action(relay, "archive copy of 1,000 measurements", 0,
           [&] { copied = CopyArchive(folder, dm); });
    std::printf("    (%lld rows and %lld data files copied)\n",
                static_cast<long long>(copied.RowsCopied),
                static_cast<long long>(copied.FilesCopied));

    QList<CampaignRow> rows;
    // An empty choice of rows, then archiving and summarising, all within the 3,000 ms goal.
    Action(relay, "campaign of 1,000 measurements", 3000, [&] {
        rows = SummariseCampaign(ArchiveCampaign(dm, ChooseCampaignRows(dm, {})), true);
    });
    std::printf("    (%lld rows, %s)\n", static_cast<long long>(rows.size()),
                AnyRowFailed(rows) ? "some failed" : "none failed");
    // Only the first failure's reason is printed, however many rows failed.
    for (const CampaignRow& row : rows) {
        if (row.Failed()) {
            std::printf("    first failure: %s\n", qPrintable(row.Reason));
            break;
        }
    }

    // The lists: written straight to the server after the campaign, which takes every
    // recorder's measurements.
    bench::AddRecorderRows(direct.database(), {{BigRecorder, BigRecorderRows}});
    SettingTyp recorder;
    recorder.SerialNo = HistoryRecorder;
    for (int i = 0; i < Histories; ++i)
        direct.AddTimeHistoryToDatabase(recorder, 46000.0 + i);

    dm.SetCurrentDevice(BigRecorder);
    // The bare cost of fetching the rows, to compare with the dialog that shows them.
    Action(relay, "(the 65,000 rows in one query)", 0, [&] {
        QSqlQuery q(dm.database());
        q.exec(QStringLiteral(
            "SELECT * FROM \"MATRICES\" WHERE \"SERIALNO\" = 7 ORDER BY \"MEASNO\" DESC"));
    });
    // Processing events once after show lets the dialog's first paint fall inside the timing.
    Action(relay, "selection dialog on 65,000 measurements", 300, [&] {
        TfrmSelectMatrix dialog(dm);
        dialog.show();
        QApplication::processEvents();
    });
    dm.SetCurrentDevice(HistoryRecorder);
    Action(relay, "time-history list of 1,000", 300, [&] {
        TfrmSelectTimeHist dialog(dm);
        dialog.show();
        QApplication::processEvents();
    });

    // Recorder 100, measurement 1: the first campaign measurement, copied to the server by the
    // archive copy.
    dm.SetCurrentMatrix(100, 1);
    Action(relay, "opening a measurement", 300, [&] {
        const std::optional<MatrixRow> row = dm.CurrentMatrix();
        // Kept on the heap, as the PV array alone holds 32×32×8 counts.
        auto setup = std::make_unique<SettingTyp>();
        auto data = std::make_unique<MeasurementData>();
        dm.LoadMeasurement(row->FileName, *setup, *data);
        OpenEvaluationInput(dm.database(), EvalNoOf(row->SerialNo, row->MeasNo));
    });

    // The same recorder, software version and class limits as the campaign, with the recorder's
    // number appended to the setup code.
    SettingTyp setup;
    setup.SerialNo = 100;
    setup.SWVersion = 42;
    setup.SetupCode = QStringLiteral("4203010101100");
    setup.HasWind = true;
    bench::FillLimits(setup.AmpliClasses, 32, 0, 25);
    bench::FillLimits(setup.FreqClasses, 32, 5, 5);
    bench::FillLimits(setup.WindClasses, 8, 0, 2);
    auto counts = std::make_unique<MeasurementData>();
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
            for (int w = 0; w < 8; ++w)
                counts->PV[i][j][w] = 1000u * (32 - i) + j + w;
    Action(relay, "storing a read (rows, file, evaluation row)", 300, [&] {
        const AddedRow added = dm.StoreMeasurement(setup, *counts);
        dm.CurrentMatrix(); // what the description dialog shows
        OpenEvaluationInput(dm.database(), EvalNoOf(added.SerialNo, added.MeasNo));
    });

    // Removes the per-run schema, going through the relay like the rest.
    RunSql(dm.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(schema)));
    return 0;
}
