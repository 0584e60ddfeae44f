// talvero-file archive copy as a user runs it: the demonstration archive to another
// store (the test server when one is given, else another folder) and back.

#include "database/ArchiveCopy.h"
#include "database/DataModule.h"
#include "database/SqlHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvero {
namespace {

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

ToolRun Tool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(TALVERO_FILE_TOOL), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Copies the demonstration tables into a folder of the test's own.
void CopyDemoData(const QString& to) {
    const QDir demo(QStringLiteral(TALVERO_RUNTIME_DIR "/demodata"));
    for (const QString& name : demo.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(demo.filePath(name), QDir(to).filePath(name)))
            << name.toStdString();
}

TEST(ArchiveTool, CopyThereAndBackIsIdenticalAndASecondRunChangesNothing) {
    QTemporaryDir source;
    QTemporaryDir home;
    QTemporaryDir middleFolder;
    ASSERT_NO_FATAL_FAILURE(CopyDemoData(source.path()));
    const QString schema = QStringLiteral("talvero_tool_%1_%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QRandomGenerator::global()->generate());
    const QString server = qEnvironmentVariable("TALVERO_TEST_SERVER");
    const QString middle = server.isEmpty() ? middleFolder.path() : server;
    const QStringList options{QStringLiteral("--schema"), schema};

    const ToolRun there = Tool(QStringList{"archive", "copy", source.path(), middle} + options);
    ASSERT_EQ(there.exitCode, 0) << there.out.toStdString() << there.err.toStdString();
    EXPECT_TRUE(there.out.contains(QStringLiteral("MATRICES: 1 of 1 rows")))
        << there.out.toStdString();
    EXPECT_TRUE(there.out.contains(QStringLiteral("every row and data file")));

    const ToolRun again = Tool(QStringList{"archive", "copy", source.path(), middle} + options);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("copied 0 rows and 0 data files")))
        << again.out.toStdString();

    const ToolRun back = Tool(QStringList{"archive", "copy", middle, home.path()} + options);
    ASSERT_EQ(back.exitCode, 0) << back.out.toStdString() << back.err.toStdString();

    TDataModule1 original;
    TDataModule1 returned;
    ASSERT_TRUE(original.open(source.path()).ok());
    ASSERT_TRUE(returned.open(home.path()).ok());
    EXPECT_EQ(CompareArchives(original, returned), QStringList());
    EXPECT_EQ(CompareArchives(returned, original), QStringList());

    if (!server.isEmpty()) {
        TDataModule1 admin;
        const auto address = ParseServerAddress(server, schema);
        ASSERT_TRUE(admin.openServer(*address).ok());
        RunSql(admin.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(schema)));
    }
}

TEST(ArchiveTool, BadArgumentsAreRefusedWithoutCreatingAnything) {
    QTemporaryDir empty;
    const QString target = empty.filePath(QStringLiteral("target"));
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"archive", "copy", empty.path()}, "usage"},
        {{"archive", "copy", empty.path(), target}, "holds no tables"},
        {{"archive", "copy", empty.path(), "postgresql://anna:secret@host/db"}, "password"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool(c.args);
        EXPECT_NE(run.exitCode, 0) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
} // namespace talvero
