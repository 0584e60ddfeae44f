/*
 * Checks how the help manual is located and opened, using a manual built under the runtime folder
 * and small manuals made in temporary folders. ShowHelpPage and AddHelpKey are driven through a
 * ScriptedInteraction, and each test reads back the URLs it recorded as opened and the messages it
 * recorded as shown. The last test scans every page of the built manual for broken relative links,
 * pictures and section anchors.
 */
#include "ui/HelpPages.h"

#include "ScriptedInteraction.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QShortcut>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace talvero;
using talvero::test::ScriptedInteraction;

namespace {

// The first test asserts that ManualFolderFor finds this folder, so later tests can rely on it
// holding the real manual.
const QString BuiltManual = QStringLiteral(TALVERO_RUNTIME_DIR "/manual");

// QFile does not create missing parent folders, so they are made first. An ASSERT here only
// returns from this helper, not from the calling test.
void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
}

} // namespace

// Every page a window opens is in the built manual: a renamed or forgotten page fails here,
// not in front of a user who pressed F1.
TEST(HelpPages, EveryPageAWindowOpensIsInTheBuiltManual) {
    // Compared with the cleaned path, because that is the form ManualFolderFor returns for this
    // folder.
    ASSERT_EQ(ManualFolderFor(QStringLiteral(TALVERO_RUNTIME_DIR)), QDir::cleanPath(BuiltManual));
    for (const QString& topic : HelpTopics())
        EXPECT_TRUE(QFileInfo(BuiltManual + "/" + topic + ".html").isFile()) << topic.toStdString();
}

TEST(HelpPages, TheManualIsFoundBesideTheProgramOrInTheShareFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    // Neither a manual beside the program nor a share folder exists yet, so the result is empty.
    EXPECT_TRUE(ManualFolderFor(bin).isEmpty());
    // Installed: <prefix>/bin and <prefix>/share/talvero/manual.
    Touch(root.filePath(QStringLiteral("share/talvero/manual/index.html")));
    // Each step adds a copy on top of the last, so every expectation also shows which location
    // wins.
    EXPECT_EQ(ManualFolderFor(bin), root.filePath(QStringLiteral("share/talvero/manual")));
    // A build folder's own copy beside the program comes first.
    Touch(bin + QStringLiteral("/manual/index.html"));
    EXPECT_EQ(ManualFolderFor(bin), bin + QStringLiteral("/manual"));
    // A folder without the contents page is no manual.
    QDir(bin + QStringLiteral("/manual")).removeRecursively();
    // The folder remains with only a subfolder in it, which shows that an existing folder without
    // index.html is passed over.
    QDir().mkpath(bin + QStringLiteral("/manual/images"));
    EXPECT_EQ(ManualFolderFor(bin), root.filePath(QStringLiteral("share/talvero/manual")));
}

TEST(HelpPages, OpensThePageElseTheContentsElseSaysThereIsNoHelp) {
    QTemporaryDir manual;
    ASSERT_TRUE(manual.isValid());
    Touch(manual.filePath(QStringLiteral("index.html")));
    Touch(manual.filePath(QStringLiteral("evaluation-setup.html")));
    struct Case {
        const char* topic;
        bool withManual;
        const char* page; // null: no page, the no-help box
    };
    // An unknown topic falls back to the contents page, and an empty manual path leads to the
    // no-help box instead.
    const Case cases[] = {
        {HelpTopic::EvaluationSetup, true, "evaluation-setup.html"},
        {HelpTopic::Contents, true, "index.html"},
        {"no-such-page", true, "index.html"},
        {HelpTopic::EvaluationSetup, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        // A fresh interaction for each case, so the expected count of one refers to that case
        // alone.
        ScriptedInteraction ui;
        ShowHelpPage(ui, QString::fromLatin1(c.topic), c.withManual ? manual.path() : QString());
        if (c.page) {
            ASSERT_EQ(ui.openedUrls.size(), 1);
            EXPECT_EQ(QUrl(ui.openedUrls[0]).toLocalFile(),
                      manual.filePath(QString::fromLatin1(c.page)));
            EXPECT_TRUE(ui.messages.empty());
        } else {
            EXPECT_TRUE(ui.openedUrls.isEmpty());
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].kind, MessageKind::Information);
            EXPECT_EQ(ui.messages[0].text, QStringLiteral("Sorry, currently no Help available."));
        }
    }
}

TEST(HelpPages, APageNoBrowserTookIsNamed) {
    ScriptedInteraction ui;
    // Makes opening the URL fail, as if no browser took it; the warning must then name the page's
    // full path.
    ui.browserAnswers = false;
    ShowHelpPage(ui, QString::fromLatin1(HelpTopic::Report), BuiltManual);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(ui.messages[0].text.contains(QDir::cleanPath(BuiltManual) + "/report.html"))
        << ui.messages[0].text.toStdString();
}

TEST(HelpPages, F1InAWindowOpensItsPage) {
    ScriptedInteraction ui;
    QDialog dialog;
    AddHelpKey(dialog, HelpTopic::WindClasses, &ui);
    auto* key = dialog.findChild<QShortcut*>(QStringLiteral("helpKey"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key(), QKeySequence(Qt::Key_F1));
    // Emitting activated directly runs the shortcut's handler without a real key press or a shown
    // window.
    Q_EMIT key->activated();
    ASSERT_EQ(ui.openedUrls.size(), 1);
    // Only the suffix is checked, because the manual folder depends on where the program runs.
    EXPECT_TRUE(ui.openedUrls[0].endsWith(QStringLiteral("/manual/wind-classes.html")))
        << ui.openedUrls[0].toStdString();
}

// Every relative link and picture of the built manual leads to a file of it, and a link
// to a section of a page to a heading that page has.
TEST(ManualLinks, EveryRelativeLinkAndPictureResolves) {
    // Captures only double-quoted href and src values, so single-quoted or unquoted attributes are
    // never checked.
    static const QRegularExpression ref(QStringLiteral(R"re((?:href|src)="([^"]*)")re"));
    int pages = 0;
    QDirIterator it(BuiltManual, {QStringLiteral("*.html")}, QDir::Files);
    while (it.hasNext()) {
        const QString page = it.next();
        ++pages;
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = ref.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            // External links, mail links and links within the same page are skipped.
            if (target.startsWith(QLatin1String("http://")) ||
                target.startsWith(QLatin1String("https://")) || target.startsWith(u'#') ||
                target.startsWith(QLatin1String("mailto:")))
                continue;
            // For example, "report.html#setup" gives path "report.html" and section "setup";
            // without a '#', section is empty.
            const QString path = target.section(u'#', 0, 0);
            const QString section = target.section(u'#', 1);
            // An empty path, as in href="", stands for the page itself.
            const QString file = path.isEmpty() ? page : QFileInfo(page).dir().filePath(path);
            const std::string link =
                QFileInfo(page).fileName().toStdString() + " -> " + target.toStdString();
            if (!QFileInfo(file).isFile()) {
                ADD_FAILURE() << link;
                continue;
            }
            if (!section.isEmpty()) {
                QFile linked(file);
                ASSERT_TRUE(linked.open(QIODevice::ReadOnly));
                // Only a literal id="…" counts as the target heading.
                EXPECT_TRUE(QString::fromUtf8(linked.readAll())
                                .contains(QStringLiteral("id=\"%1\"").arg(section)))
                    << link;
            }
        }
    }
    // Guards against a missing or empty manual folder, where the loop would pass without checking
    // anything.
    EXPECT_GT(pages, 1) << "no manual in " << BuiltManual.toStdString();
}
