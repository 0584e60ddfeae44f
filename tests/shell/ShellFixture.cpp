/*
 * Gives each shell test a temporary home. SetUp creates a program folder with stub demonstration
 * files and an empty home folder; options() builds start options that point at them; start()
 * constructs and shows a main window from those options. The recorder line is an in-process
 * transport, so no serial device is opened.
 */
#include "ShellFixture.h"

#include "data/ProgramFolders.h"
#include "link/InProcessTransport.h"

#include <QDir>
#include <QFile>

namespace talvero::test {

void ShellFixture::SetUp() {
    ASSERT_TRUE(root.isValid());
    // The demonstration folder has to exist before writeDemoFiles writes into it.
    ASSERT_TRUE(QDir().mkpath(programDir() + QStringLiteral("/demodata")));
    ASSERT_TRUE(QDir().mkpath(home()));
    writeDemoFiles(DemonstrationFiles());
}

void ShellFixture::writeDemoFiles(const QStringList& names) {
    for (const QString& name : names) {
        QFile file(programDir() + QStringLiteral("/demodata/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each stub's content is its own name, so a copy can be matched to its source.
        file.write(name.toUtf8());
    }
}

StartOptions ShellFixture::options(const QStringList& arguments) const {
    StartOptions o;
    o.ProgramFile = programDir() + QStringLiteral("/talvero");
    o.LocalDataPath = home();
    o.Arguments = arguments;
    // Zero ticks so that no splash delay slows the tests.
    o.SplashTicks = 0;
    o.ScreenSize = screen;
    // A line nobody answers, so that no test opens a serial device of this machine.
    o.RecorderLine = [] { return std::make_unique<InProcessTransport>(); };
    return o;
}

std::unique_ptr<TfrmMain> ShellFixture::start(const QStringList& arguments) {
    // No data module is passed, so the window works from the options' folders alone.
    auto window = std::make_unique<TfrmMain>(options(arguments), ui, nullptr);
    window->show();
    return window;
}

} // namespace talvero::test
