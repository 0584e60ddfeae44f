// The file types the package installs, read by Qt's MIME database from a shared-mime-info
// database built from them (as the desktop's is): each of the program's files gets its
// type, a .VDT or .THS of TALVERO_ZK3 by its first line; and every type a menu entry
// opens exists.

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvero {
namespace {

const QString Packaging = QStringLiteral(TALVERO_PACKAGING_DIR);

// A data folder holding the package's file types as update-mime-database compiles them,
// put before the system's; once per test program, before Qt reads any MIME data.
class FileTypes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(xdg.isValid());
        const QString packages = xdg.filePath(QStringLiteral("data/mime/packages"));
        ASSERT_TRUE(QDir().mkpath(packages));
        ASSERT_TRUE(QFile::copy(Packaging + QStringLiteral("/talvero-mime.xml"),
                                packages + QStringLiteral("/talvero.xml")));
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        ASSERT_FALSE(tool.isEmpty()) << "update-mime-database missing (scripts/deps installs it)";
        QProcess update;
        update.start(tool, {xdg.filePath(QStringLiteral("data/mime"))});
        ASSERT_TRUE(update.waitForFinished(60000));
        ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();
        qputenv("XDG_DATA_HOME", QFile::encodeName(xdg.filePath(QStringLiteral("home"))));
        qputenv("XDG_DATA_DIRS",
                QFile::encodeName(xdg.filePath(QStringLiteral("data"))) + ":/usr/share");
    }

    QString write(const QString& name, const QByteArray& content) {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    static inline QTemporaryDir xdg;
    QTemporaryDir files;
};

TEST_F(FileTypes, EachFileOfTheProgramsGetsItsTypeTheSecondProgramsByTheFirstLine) {
    const QString demo = QStringLiteral(TALVERO_RUNTIME_DIR "/demodata/");
    const QString demoZk3 = QStringLiteral(TALVERO_RUNTIME_DIR "/demodata_zk3/");
    const struct {
        QString path;
        const char* type;
    } cases[] = {
        {demo + "sample.vdt", "application/x-talvero-measurement"},
        {demoZk3 + "00010001.VDT", "application/x-talvero-zk3-measurement"},
        {demoZk3 + "00010002.THS", "application/x-talvero-zk3-time-history"},
        {write("0001000A.THS", "QM560 560\r\n4203010100123\r\n"),
         "application/x-talvero-time-history"},
        // The same name, the other program's first line: the line decides.
        {write("A.vdt", "QM560ZK3 560\r\n0301010001\r\n"), "application/x-talvero-zk3-measurement"},
        {write("B.VDT", "QM560 560\r\n4203010100123\r\n"), "application/x-talvero-measurement"},
        {QStringLiteral(TALVERO_TEST_DATA "/hand_written.MTX"), "application/x-talvero-matrix"},
        {write("r.vdp", "Z4203010100123\r\n"), "application/x-talvero-dump"},
        {write("Setup 1.QMS", "QM560ZK3 560\r\n203\r\n"), "application/x-talvero-zk3-setup"},
    };
    QMimeDatabase db;
    for (const auto& c : cases) {
        ASSERT_TRUE(QFile::exists(c.path)) << c.path.toStdString();
        EXPECT_EQ(db.mimeTypeForFile(c.path).name(), QString::fromLatin1(c.type))
            << c.path.toStdString();
    }
    // A text editor may open them all.
    EXPECT_TRUE(db.mimeTypeForName(QStringLiteral("application/x-talvero-measurement"))
                    .inherits(QStringLiteral("text/plain")));
}

TEST_F(FileTypes, TheMenuEntriesOpenOnlyTypesThatExistAndOnlyTheirOwnProgramsFiles) {
    QMimeDatabase db;
    for (const char* entry : {"talvero.desktop", "talvero-zk3.desktop"}) {
        QFile file(Packaging + u'/' + QString::fromLatin1(entry));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << entry;
        QStringList types;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith("MimeType="))
                types = QString::fromUtf8(line.mid(9)).split(u';', Qt::SkipEmptyParts);
        ASSERT_FALSE(types.isEmpty()) << entry;
        const bool zk3 = QByteArrayView(entry).contains("zk3");
        for (const QString& type : types) {
            EXPECT_TRUE(db.mimeTypeForName(type).isValid()) << entry << ": " << type.toStdString();
            EXPECT_EQ(type.contains(QStringLiteral("-zk3-")), zk3)
                << entry << ": " << type.toStdString();
        }
    }
}

} // namespace
} // namespace talvero
