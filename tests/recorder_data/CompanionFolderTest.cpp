// Where a program finds SZ.TXT and its demonstration data: beside itself in a build
// folder, in <prefix>/share/talvero/ when installed under <prefix>/bin/.

#include "data/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvero {
namespace {

// Each case builds a fresh temporary tree with bin and the listed empty files, then passes bin as
// the program's folder. Bin is chosen whenever it holds SZ.TXT, even with share/talvero beside it.
// Share/talvero is chosen when bin has no SZ.TXT and share/talvero holds data, even demodata
// alone. Otherwise the answer falls back to bin, also when nothing exists.
TEST(CompanionFolder, BesideTheProgramElseTheInstalledDataFolder) {
    struct Case {
        const char* what;
        QStringList files; // made below the temporary folder
        const char* expected;
    };
    const Case cases[] = {
        {"a build folder", {"bin/SZ.TXT", "bin/demodata/sample.vdt"}, "bin"},
        {"a build folder wins over an installation beside it",
         {"bin/SZ.TXT", "share/talvero/SZ.TXT"},
         "bin"},
        {"installed",
         {"share/talvero/SZ.TXT", "share/talvero/demodata/sample.vdt"},
         "share/talvero"},
        {"installed without SZ.TXT", {"share/talvero/demodata/sample.vdt"}, "share/talvero"},
        {"another program's data beside an unrelated share folder", {"share/other/x"}, "bin"},
        {"nothing anywhere: named beside the program", {}, "bin"},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
        for (const QString& name : c.files) {
            // Parent folders are made first so that nested names such as
            // share/talvero/demodata/sample.vdt can be created; each file stays empty, since only
            // its presence is tested.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(root.filePath(name)).path()));
            QFile file(root.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The expected path is normalized with cleanPath, so CompanionFolder's answer must come
        // back in that same form.
        EXPECT_EQ(CompanionFolder(root.filePath(QStringLiteral("bin"))),
                  QDir::cleanPath(root.filePath(QString::fromLatin1(c.expected))))
            << c.what;
    }
}

} // namespace
} // namespace talvero
