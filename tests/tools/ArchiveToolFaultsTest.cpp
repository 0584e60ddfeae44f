// talvero-file archive copy under faults, as a user meets them: a source that is not
// there, rows with hostile file names, a server that goes away in the middle, and a
// server that wants a password (PGPASSWORD, PGPASSFILE, or asked on the terminal).

#include "database/ArchiveCopy.h"
#include "database/DataModule.h"
#include "database/SqlHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace talvero {
namespace {

// What one run of the tool gave: exit code, standard output and standard error.
struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

// Runs the tool with the given environment and waits up to two minutes; a timeout is a non-fatal
// failure and whatever output was read is returned.
ToolRun Tool(const QStringList& args,
             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TALVERO_FILE_TOOL), args);
    p.closeWriteChannel(); // no terminal, no answer
    EXPECT_TRUE(p.waitForFinished(120000));
    // A crash or signal gives -1, so a test expecting a code of 1 does not pass on an abnormal
    // end.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The tool on a pseudo-terminal of its own, answering its password question once.
ToolRun ToolOnTerminal(const QStringList& args, const QProcessEnvironment& env,
                       const QByteArray& answer) {
    // strings owns the bytes argv points into and is not resized after the pointers are taken, so
    // they stay valid until execve.
    std::vector<QByteArray> strings{QByteArray(TALVERO_FILE_TOOL)};
    for (const QString& a : args)
        strings.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> environment;
    // The child gets only the variables of env, as KEY=value strings.
    for (const QString& key : env.keys())
        environment.push_back((key + u'=' + env.value(key)).toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int master = -1;
    // The child's standard input, output and error are the new terminal, so the tool has a
    // terminal to ask on; master is the test's end of it.
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails; _exit ends the forked copy at once.
        _exit(127);
    }
    QByteArray screen;
    bool answered = false;
    // waited counts only polls that timed out, so the limit is 1200 idle spells of 100 ms, two
    // minutes of silence, however long the tool keeps writing.
    for (int waited = 0; waited < 1200;) {
        pollfd fd{master, POLLIN, 0};
        const int ready = poll(&fd, 1, 100);
        if (ready == 0) {
            ++waited;
            continue;
        }
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break; // the tool has ended
        screen.append(buffer, n);
        // The whole screen is searched, so a prompt split across two reads is still found; it is
        // answered only once.
        if (!answered && screen.contains("Password for")) {
            const QByteArray line = answer + '\n';
            EXPECT_EQ(write(master, line.constData(), size_t(line.size())), line.size());
            answered = true;
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    // A terminal carries both output streams, so all text is in out and err stays empty.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromLocal8Bit(screen), {}};
}

// An ASSERT here only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// the test.
void CopyDemoData(const QString& to) {
    const QDir demo(QStringLiteral(TALVERO_RUNTIME_DIR "/demodata"));
    for (const QString& name : demo.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(demo.filePath(name), QDir(to).filePath(name)))
            << name.toStdString();
}

// Process id and a random number keep the schemas of concurrent runs apart.
QString UniqueSchema(const char* what) {
    return QStringLiteral("talvero_%1_%2_%3")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate());
}

// Counts the lines of text that begin with start.
int Lines(const QString& text, const QString& start) {
    int n = 0;
    for (const QString& line : text.split(u'\n'))
        n += line.startsWith(start) ? 1 : 0;
    return n;
}

TEST(ArchiveToolFaults, ASourceThatIsNotThereIsNamedAndNothingIsCreated) {
    QTemporaryDir root;
    const QString partial = root.filePath(QStringLiteral("partial"));
    const QString target = root.filePath(QStringLiteral("target"));
    ASSERT_TRUE(QDir().mkpath(partial));
    ASSERT_NO_FATAL_FAILURE(CopyDemoData(partial));
    // The source folder now lacks one table file.
    ASSERT_TRUE(QFile::remove(QDir(partial).filePath(QStringLiteral("layers.ff2"))));
    const ToolRun run = Tool({"archive", "copy", partial, target});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.err, QStringLiteral("talvero-file: %1 has no table file layers.ff2.\n")
                           .arg(QDir::toNativeSeparators(partial)))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(partial).filePath(QStringLiteral("layers.ff2"))));
    // The failed copy must leave no target folder behind.
    EXPECT_FALSE(QFileInfo::exists(target));

    const QString server = qEnvironmentVariable("TALVERO_TEST_SERVER");
    // The rest needs a server; without one the first half still counts and the test is reported as
    // skipped.
    if (server.isEmpty()) GTEST_SKIP() << "no test server for the rest";
    const QString schema = UniqueSchema("nosuch");
    // A schema nobody made, so the copy from it must fail.
    const ToolRun mistyped = Tool({"archive", "copy", server, target, "--schema", schema});
    EXPECT_NE(mistyped.exitCode, 0);
    const ServerAddress address = *ParseServerAddress(server, schema);
    EXPECT_EQ(mistyped.err,
              QStringLiteral("talvero-file: The archive server %1 has no schema \"%2\".\n")
                  .arg(address.display(), schema))
        << mistyped.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
    TDataModule1 admin;
    const QString own = UniqueSchema("admin");
    // Opens the server under a fresh schema of its own, dropped at the end, only to ask whether
    // the mistyped one exists.
    ASSERT_TRUE(admin.openServer(*ParseServerAddress(server, own)).ok());
    EXPECT_FALSE(RunSql(admin.database(),
                        QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {schema})
                     .next());
    RunSql(admin.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(own)));
}

TEST(ArchiveToolFaults, HostileFileNamesAreRefusedOneLineEachAndTheExitSaysSo) {
    QTemporaryDir source;
    QTemporaryDir target;
    ASSERT_NO_FATAL_FAILURE(CopyDemoData(source.path()));
    // Names that lead outside the data folder in several ways, a table file's own name, and names
    // with a newline and a terminal escape sequence.
    const QString hostile[] = {QStringLiteral("../../etc/x.VDT"),     QStringLiteral("/tmp/x.VDT"),
                               QStringLiteral("..\\x.VDT"),           QStringLiteral("D:x.VDT"),
                               QStringLiteral("matrices.ff2"),        QStringLiteral("x\ny.VDT"),
                               QStringLiteral("\x1b]0;owned\x07.VDT")};
    {
        // The data module's scope ends before the tool runs on the folder.
        TDataModule1 dm;
        ASSERT_TRUE(dm.open(source.path()).ok());
        // MEASNO runs 100 to 106, so every refused line starts with the MEASNO=1 prefix counted
        // below.
        std::uint16_t measNo = 100;
        for (const QString& name : hostile) {
            RunSql(dm.database(),
                   QStringLiteral("INSERT INTO \"MATRICES\" (\"SERIALNO\", \"MEASNO\", "
                                  "\"FILENAME\") VALUES (123, ?, ?)"),
                   {measNo++, name});
        }
    }
    const ToolRun run = Tool({"archive", "copy", source.path(), target.path()});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(Lines(run.err, QStringLiteral("refused: MATRICES SERIALNO=123 MEASNO=1")),
              int(std::size(hostile)))
        << run.err.toStdString();
    // Control characters are shown escaped, so the newline appears as \x0a and does not split the
    // line.
    EXPECT_TRUE(run.err.contains(QStringLiteral("\"x\\x0ay.VDT\""))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("\"\\x1b]0;owned\\x07.VDT\"")));
    EXPECT_FALSE(run.err.contains(QChar(0x1b)));
    // One line per refused row and the closing line; no check differences on top.
    EXPECT_EQ(run.err.count(u'\n'), int(std::size(hostile)) + 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(QStringLiteral("talvero-file: 7 rows with a file name that "
                                                "leads out of the data folder were not copied\n")));
    TDataModule1 copied;
    ASSERT_TRUE(copied.open(target.path()).ok());
    EXPECT_EQ(copied.Matrices(123).size(), 1);
}

// Needs a server started by the project's script; SetUp makes a fresh schema through admin and
// TearDown drops it. When SetUp skips, admin is never opened and nothing is dropped.
class ServerArchiveTool : public ::testing::Test {
protected:
    void SetUp() override {
        server = qEnvironmentVariable("TALVERO_TEST_SERVER");
        if (server.isEmpty() || qEnvironmentVariableIsEmpty("TALVERO_TEST_SERVER_CTL"))
            GTEST_SKIP() << "needs the server of scripts/pg-test-server";
        schema = UniqueSchema("tool");
        ASSERT_NO_FATAL_FAILURE(CopyDemoData(source.path()));
        ASSERT_TRUE(admin.openServer(*ParseServerAddress(server, schema)).ok());
    }
    void TearDown() override {
        if (admin.isOpen())
            RunSql(admin.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(schema)));
    }

    QString server;
    QString schema;
    QTemporaryDir source;
    TDataModule1 admin; // has made the schema with its tables
};

// The session ends on the server's side when the first measurement row arrives, as when
// the server is stopped: the copy names what it had copied, and a rerun completes it.
TEST_F(ServerArchiveTool, AServerThatGoesAwayMidCopyIsToldWithWhatWasCopied) {
    const QString s = Quoted(schema);
    // The trigger ends its own session, so the first insert into MATRICES cuts the tool's
    // connection from the server's side.
    RunSql(admin.database(), QStringLiteral("CREATE FUNCTION %1.cut() RETURNS trigger LANGUAGE "
                                            "plpgsql AS $$ BEGIN PERFORM "
                                            "pg_terminate_backend(pg_backend_pid()); RETURN NEW; "
                                            "END $$")
                                 .arg(s));
    RunSql(admin.database(), QStringLiteral("CREATE TRIGGER cut BEFORE INSERT ON %1.\"MATRICES\" "
                                            "FOR EACH ROW EXECUTE FUNCTION %1.cut()")
                                 .arg(s));
    // The same arguments for both runs, so the rerun resumes into the same schema.
    const QStringList args{"archive", "copy", source.path(), server, "--schema", schema};
    const ToolRun cut = Tool(args);
    EXPECT_EQ(cut.exitCode, 1);
    const QString where = ParseServerAddress(server, schema)->display();
    EXPECT_TRUE(cut.err.startsWith(QStringLiteral("talvero-file: The copy stopped: the "
                                                  "connection to the archive server ") +
                                   where + QStringLiteral(" was lost (")))
        << cut.err.toStdString();
    EXPECT_TRUE(cut.err.contains(QStringLiteral("Copied before it stopped, and kept in ") + where +
                                 QStringLiteral(": 1 of 1 data file and 1 row")))
        << cut.err.toStdString();
    EXPECT_TRUE(cut.err.endsWith(QStringLiteral("Run the same command again to complete the "
                                                "copy; nothing is doubled.\n")));
    // The drivers' own lines are not for the user.
    EXPECT_EQ(cut.err.count(u'\n'), 3) << cut.err.toStdString();

    // With the trigger gone the rerun must finish and report the earlier row and file as present.
    RunSql(admin.database(), QStringLiteral("DROP TRIGGER cut ON %1.\"MATRICES\"").arg(s));
    const ToolRun rerun = Tool(args);
    EXPECT_EQ(rerun.exitCode, 0) << rerun.err.toStdString();
    EXPECT_TRUE(rerun.out.contains(QStringLiteral("1 rows and 1 data files were there already")))
        << rerun.out.toStdString();
    EXPECT_TRUE(rerun.out.contains(QStringLiteral("every row and data file")));
}

// A login that needs a password: without one and without a terminal the tool says how
// to give it; PGPASSWORD, a PGPASSFILE and the terminal's answer each let it in, and the
// password ends up in no file.
TEST_F(ServerArchiveTool, APasswordIsTakenAsPostgreSQLsToolsTakeItAndNeverWritten) {
    // Random, so a match found in a file below can only come from this run.
    const QString password =
        QStringLiteral("pw-%1-secret").arg(QRandomGenerator::global()->generate());
    RunSql(admin.database(), QStringLiteral("DROP ROLE IF EXISTS talvero_pw"));
    // A superuser, so the role can read the schema filled below.
    RunSql(admin.database(),
           QStringLiteral("CREATE ROLE talvero_pw LOGIN SUPERUSER PASSWORD '%1'").arg(password));
    // Fills the server schema with the admin's own login; the later runs copy from it into local
    // folders.
    const ToolRun filled = Tool({"archive", "copy", source.path(), server, "--schema", schema});
    ASSERT_EQ(filled.exitCode, 0) << filled.err.toStdString();

    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path()); // no ~/.pgpass
    env.remove(QStringLiteral("PGPASSWORD"));
    env.remove(QStringLiteral("PGPASSFILE"));
    QString url = server;
    // Puts talvero_pw as the user in the server URL in place of whatever user part it had; a URL
    // with no @ is left as it is.
    url.replace(QRegularExpression(QStringLiteral("://[^@]*@")), QStringLiteral("://talvero_pw@"));
    const auto args = [&](const QString& target) {
        return QStringList{"archive", "copy", url, target, "--schema", schema};
    };

    // No password source and standard input closed: the tool must refuse in one line naming
    // PGPASSWORD and create no target.
    const ToolRun refused = Tool(args(home.filePath(QStringLiteral("none"))), env);
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("wants a password")))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("PGPASSWORD")));
    EXPECT_EQ(refused.err.count(u'\n'), 1) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("none"))));

    QProcessEnvironment withVariable = env;
    withVariable.insert(QStringLiteral("PGPASSWORD"), password);
    const ToolRun byVariable = Tool(args(home.filePath(QStringLiteral("variable"))), withVariable);
    EXPECT_EQ(byVariable.exitCode, 0) << byVariable.err.toStdString();

    const QString passFile = home.filePath(QStringLiteral("pgpass"));
    {
        QFile file(passFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A pgpass line of host:port:database:user:password, with wildcards for the first three.
        file.write(QStringLiteral("*:*:*:talvero_pw:%1\n").arg(password).toUtf8());
    }
    // libpq ignores a password file that others can read, so it is made owner-only.
    QFile::setPermissions(passFile, QFile::ReadOwner | QFile::WriteOwner);
    QProcessEnvironment withFile = env;
    withFile.insert(QStringLiteral("PGPASSFILE"), passFile);
    const ToolRun byFile = Tool(args(home.filePath(QStringLiteral("file"))), withFile);
    EXPECT_EQ(byFile.exitCode, 0) << byFile.err.toStdString();

    // The same environment as the refused run; only the terminal's answer differs.
    const ToolRun asked =
        ToolOnTerminal(args(home.filePath(QStringLiteral("terminal"))), env, password.toUtf8());
    EXPECT_EQ(asked.exitCode, 0) << asked.out.toStdString();
    // The prompt appears once, so the first answer was accepted.
    EXPECT_EQ(asked.out.count(QStringLiteral("Password for talvero_pw@")), 1)
        << asked.out.toStdString();
    EXPECT_FALSE(asked.out.contains(password)) << "the password was echoed";
    EXPECT_TRUE(asked.out.contains(QStringLiteral("every row and data file")));

    // Only the password file the test wrote holds it.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path == passFile) continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(password.toUtf8())) << path.toStdString();
    }
    // A role that still holds privileges cannot be dropped, so its CREATE right on the database is
    // revoked first.
    RunSql(admin.database(), QStringLiteral("REVOKE CREATE ON DATABASE %1 FROM talvero_pw")
                                 .arg(Quoted(ParseServerAddress(server, schema)->Database)));
    RunSql(admin.database(), QStringLiteral("DROP ROLE talvero_pw"));
}

} // namespace
} // namespace talvero
