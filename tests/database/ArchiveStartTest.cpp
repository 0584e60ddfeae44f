// Where the tables are opened at start-up, and the dialog that chooses it.

#include "StoreFixture.h"

#include "ScriptedInteraction.h"
#include "database/ArchiveSettings.h"
#include "database/ArchiveStart.h"
#include "database/ArchiveStoreDlg.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace talvero::test {
namespace {

// Reads a whole file; a file that cannot be opened reads as empty, so a before-and-after
// comparison also works when the file is missing.
QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets its own temporary folder as both data folder and settings location, a scripted
// interaction and a store that starts closed.
class ArchiveStart : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(base.isValid()); }
    QString settingsFile() const { return base.filePath(QStringLiteral("talvero.ini")); }
    QString dataDir() const { return base.path(); }
    // A server nobody listens on: a socket folder that does not exist.
    ArchiveSettings unreachable() const {
        // The first field turns server use on; the rest are host, port, database and user.
        return {true, base.filePath(QStringLiteral("no-server")), 5432, QStringLiteral("archive"),
                QStringLiteral("anna")};
    }

    QTemporaryDir base;
    ScriptedInteraction ui;
    TDataModule1 dm;
};

// Without a settings file the embedded tables open in the data folder, and nothing is asked or
// told.
TEST_F(ArchiveStart, WithoutSettingsTheEmbeddedTablesOpen) {
    const OpenStatus status =
        OpenArchiveAtStart(dm, settingsFile(), dataDir(), QStringLiteral("talvero"), ui, nullptr);
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(dm.dataDir(), QDir(dataDir()).absolutePath());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.questions.isEmpty());
}

// The server is named; Yes starts with the embedded tables, No leaves nothing open; the
// settings file is not written either way.
TEST_F(ArchiveStart, UnreachableServerIsNamedAndTheEmbeddedTablesOffered) {
    WriteArchiveSettings(settingsFile(), unreachable());
    const QByteArray before = Content(settingsFile());
    // No is tried first, so the check that no devices.ff2 exists comes before Yes creates the
    // embedded tables in that folder.
    for (const bool yes : {false, true}) {
        // One scripted answer per run; clearing the recorded questions lets each run be checked
        // for exactly one question.
        ui.confirmations = {yes};
        ui.questions.clear();
        const OpenStatus status = OpenArchiveAtStart(dm, settingsFile(), dataDir(),
                                                     QStringLiteral("talvero"), ui, nullptr);
        ASSERT_EQ(ui.questions.size(), 1);
        EXPECT_TRUE(ui.questions[0].contains(unreachable().address({}).display()))
            << ui.questions[0].toStdString();
        EXPECT_TRUE(ui.questions[0].contains(QStringLiteral("embedded tables")));
        EXPECT_EQ(status.ok(), yes);
        EXPECT_EQ(dm.isOpen(), yes);
        if (!yes) {
            EXPECT_EQ(status.Result, OpenResult::ServerUnreachable);
            EXPECT_FALSE(QFileInfo::exists(base.filePath(QStringLiteral("devices.ff2"))));
        }
        // The settings file is byte for byte the same after either answer.
        EXPECT_EQ(Content(settingsFile()), before);
    }
}

TEST_F(ArchiveStart, ConfiguredServerIsUsed) {
    const std::optional<ServerAddress> server = TestServer();
    if (!server) GTEST_SKIP() << NoServerNote;
    // The settings name the test server; the schema comes from the program-name argument, here the
    // test server's own schema.
    WriteArchiveSettings(settingsFile(),
                         {true, server->Host, server->Port, server->Database, server->User});
    const OpenStatus status =
        OpenArchiveAtStart(dm, settingsFile(), dataDir(), server->Schema, ui, nullptr);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    EXPECT_TRUE(dm.dataDir().isEmpty());
    EXPECT_EQ(dm.location(), server->display());
    // The schema the start created is dropped so that later runs begin without it.
    RunSql(dm.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(server->Schema)));
}

TEST_F(ArchiveStart, DialogWritesTheChoiceWithoutAPassword) {
    QFile ini(settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // A hand-written password and an unrelated section, to show that saving drops the password but
    // keeps other keys.
    ini.write("[ARCHIVE]\nPassword=left-by-hand\n[MAIN]\nLeft=5\n");
    ini.close();
    // The scripted dialog fills the server fields, found by their object names, and returns the
    // dialog's result as the run of the dialog.
    ui.dialogs.push_back([](QDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("server"))->setChecked(true);
        d.findChild<QLineEdit*>(QStringLiteral("host"))->setText(QStringLiteral("db.example.org"));
        d.findChild<QSpinBox*>(QStringLiteral("port"))->setValue(5433);
        d.findChild<QLineEdit*>(QStringLiteral("database"))->setText(QStringLiteral("archive"));
        d.findChild<QLineEdit*>(QStringLiteral("user"))->setText(QStringLiteral("anna"));
        d.accept();
        return d.result();
    });
    ShowArchiveStoreDialog(settingsFile(), ui, nullptr);
    // Every scripted dialog was consumed.
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ReadArchiveSettings(settingsFile()),
              (ArchiveSettings{true, QStringLiteral("db.example.org"), 5433,
                               QStringLiteral("archive"), QStringLiteral("anna")}));
    const QByteArray written = Content(settingsFile());
    EXPECT_FALSE(written.contains("Password")) << written.toStdString();
    EXPECT_TRUE(written.contains("Left=5"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("next start")));

    // A server without a database is not taken: OK warns and the dialog stays open.
    ui.messages.clear();
    // If accept() with an empty database leaves the dialog open, the script rejects it and returns
    // Rejected; if accept went through, it returns Accepted, so the settings would change and the
    // database check below fails.
    ui.dialogs.push_back([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("database"))->clear();
        d.accept();
        const bool stayedOpen = d.result() != QDialog::Accepted;
        d.reject();
        return stayedOpen ? d.result() : int(QDialog::Accepted);
    });
    ShowArchiveStoreDialog(settingsFile(), ui, nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
    // The database is still what the first dialog wrote, since the second one was rejected.
    EXPECT_EQ(ReadArchiveSettings(settingsFile()).Database, QStringLiteral("archive"));
}

// The host field's hint says what may be entered; at the dialog's own size it shows whole.
TEST(ArchiveStoreDialog, TheHostHintShowsWholeAtTheDialogsSize) {
    // Default settings; showing the dialog and processing events lets the layout give the field
    // its real width.
    TArchiveStoreDlg dialog(ArchiveSettings{}, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    auto* host = dialog.findChild<QLineEdit*>(QStringLiteral("host"));
    ASSERT_NE(host, nullptr);
    ASSERT_FALSE(host->placeholderText().isEmpty());
    EXPECT_GT(host->width(), host->fontMetrics().horizontalAdvance(host->placeholderText()) + 8);
}

// As the cases show, names are lower-cased and the quote, semicolon and space are dropped, while
// underscores and digits stay.
TEST(ArchiveSchema, ProgramNamesMakePlainSchemaNames) {
    EXPECT_EQ(ArchiveSchemaOf(QStringLiteral("TALVERO")), QStringLiteral("talvero"));
    EXPECT_EQ(ArchiveSchemaOf(QStringLiteral("TALVERO_ZK3")), QStringLiteral("talvero_zk3"));
    EXPECT_EQ(ArchiveSchemaOf(QStringLiteral("x\"; DROP")), QStringLiteral("xdrop"));
}

} // namespace
} // namespace talvero::test

namespace talvero::test {
namespace {

// A server that wants a password: asked once, kept for the run only, never written.
TEST(ArchiveStartPassword, AskedOncePerRunAndNeverWritten) {
    const std::optional<ServerAddress> server = TestServer();
    // Only on the throw-away server, whose access rules hold a role that needs a password.
    if (!server || qEnvironmentVariableIsEmpty("TALVERO_TEST_SERVER_CTL")) {
        GTEST_SKIP() << "needs the server of scripts/pg-test-server";
    }
    // A random number makes the password new on each run, so no leftover role can already have it.
    const QString password = QStringLiteral("pw-%1").arg(QRandomGenerator::global()->generate());
    {
        TDataModule1 admin;
        ASSERT_TRUE(admin.openServer(*server).ok());
        // The test server lets this role in with a password only.
        RunSql(admin.database(), QStringLiteral("DROP ROLE IF EXISTS talvero_pw"));
        // As a superuser the role can create the schema and tables that the first start needs.
        RunSql(
            admin.database(),
            QStringLiteral("CREATE ROLE talvero_pw LOGIN SUPERUSER PASSWORD '%1'").arg(password));
    }
    QTemporaryDir base;
    const QString settingsFile = base.filePath(QStringLiteral("talvero.ini"));
    WriteArchiveSettings(settingsFile, {true, server->Host, server->Port, server->Database,
                                        QStringLiteral("talvero_pw")});
    ScriptedInteraction ui;
    // Only one password dialog is scripted: an ask at the second start would find none, and the
    // title list below would show two.
    ui.dialogs.push_back([&](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("password"))->setText(password);
        d.accept();
        return d.result();
    });
    // Two starts with fresh stores in one run; the password entered at the first is reused at the
    // second.
    for (int start = 0; start < 2; ++start) {
        TDataModule1 dm;
        const OpenStatus status =
            OpenArchiveAtStart(dm, settingsFile, base.path(), server->Schema, ui, nullptr);
        ASSERT_TRUE(status.ok()) << status.message().toStdString();
    }
    EXPECT_TRUE(ui.allUsed());
    EXPECT_EQ(ui.dialogTitles, QStringList{QStringLiteral("Archive server password")});
    EXPECT_FALSE(Content(settingsFile).contains(password.toUtf8()));

    TDataModule1 admin;
    ASSERT_TRUE(admin.openServer(*server).ok());
    RunSql(admin.database(), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(Quoted(server->Schema)));
    // The role's privilege on the database is revoked first, since PostgreSQL refuses to drop a
    // role that still holds privileges.
    RunSql(admin.database(), QStringLiteral("REVOKE CREATE ON DATABASE %1 FROM talvero_pw")
                                 .arg(Quoted(server->Database)));
    RunSql(admin.database(), QStringLiteral("DROP ROLE talvero_pw"));
}

} // namespace
} // namespace talvero::test
