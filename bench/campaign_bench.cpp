// The campaign summary of 1,000 full-size measurements (32 amplitude × 32 frequency × 8
// wind classes with the rainflow matrix, each with its own evaluation row): read,
// evaluated and written as CSV, on the embedded store and on a PostgreSQL server
// (TALVERO_TEST_SERVER; scripts/bench starts a throw-away one); and the summary window
// opening on the 1,000 rows. Goals: under 2 s for the summary, under 200 ms for the window.

#include "BenchCampaign.h"
#include "database/ArchiveCopy.h"
#include "database/CampaignRows.h"
#include "database/DataModule.h"
#include "database/SqlHelpers.h"
#include "document/CampaignArchive.h"
#include "document/CampaignSummary.h"
#include "document/CampaignTable.h"
#include "graphics/CampaignSummaryWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <memory>

using namespace talvero;

namespace {

constexpr int Measurements = 1000;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

QList<CampaignRow> Summarise(const char* store, const TDataModule1& dm) {
    const auto start = Clock::now();
    const QList<CampaignRow> rows =
        SummariseCampaign(ArchiveCampaign(dm, ChooseCampaignRows(dm, {})), true);
    const double evaluated = MsSince(start);
    const QByteArray csv = CampaignCsv(rows);
    const double total = MsSince(start);
    std::printf("%s: %lld measurements read and evaluated in %.0f ms, with the CSV (%lld "
                "bytes) %.0f ms (goal: under 2000 ms)\n",
                store, static_cast<long long>(rows.size()), evaluated,
                static_cast<long long>(csv.size()), total);
    return rows;
}

void OpenWindow(const QList<CampaignRow>& rows) {
    const auto start = Clock::now();
    auto window = std::make_unique<CampaignSummaryWindow>(1, nullptr);
    window->ShowRows(rows);
    window->show();
    // Until the window is on the screen and painted once.
    for (int i = 0; i < 1000 && !(window->windowHandle() && window->windowHandle()->isExposed());
         ++i)
        QApplication::processEvents();
    QApplication::processEvents();
    std::printf("window: %lld rows shown in %.0f ms (goal: under 200 ms)\n",
                static_cast<long long>(rows.size()), MsSince(start));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TDataModule1 embedded;
    if (!embedded.open(dir.path()).ok()) return 1;
    const auto made = Clock::now();
    bench::MakeCampaign(embedded, Measurements);
    std::printf("(campaign of %d measurements stored in %.0f ms)\n", Measurements, MsSince(made));
    const QList<CampaignRow> rows = Summarise("embedded", embedded);
    OpenWindow(rows);

    const QString url = qEnvironmentVariable("TALVERO_TEST_SERVER");
    if (url.isEmpty()) {
        std::printf("server: not measured (no TALVERO_TEST_SERVER; scripts/bench starts one)\n");
        return 0;
    }
    const QString schema =
        QStringLiteral("talvero_campaign_%1").arg(QCoreApplication::applicationPid());
    const std::optional<ServerAddress> address = ParseServerAddress(url, schema);
    TDataModule1 server;
    const OpenStatus status = server.openServer(*address);
    if (!status.ok()) {
        std::printf("server: %s\n", qPrintable(status.message()));
        return 1;
    }
    CopyArchive(embedded, server);
    Summarise("server", server);
    RunSql(server.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(schema)));
    return 0;
}
