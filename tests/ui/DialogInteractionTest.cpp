#include "ui/Interaction.h"
#include "ui/NoticeLine.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace talvero;

TEST(FileDialogStart, BareNamesGoToTheLastFolderElseTheDocuments) {
    struct Case {
        const char *given, *last, *expected;
    };
    const Case cases[] = {
        {"00010001.VDT", "", "/home/eng/Documents/00010001.VDT"},
        {"", "", "/home/eng/Documents"},
        {"graph.pdf", "/media/usb/site 4", "/media/usb/site 4/graph.pdf"},
        {"", "/media/usb", "/media/usb"},
        // A path the command chose itself is kept.
        {"/tmp/report.pdf", "/media/usb", "/tmp/report.pdf"},
        {"sub/report.pdf", "/media/usb", "sub/report.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileDialogStart(QString::fromUtf8(c.given), QString::fromUtf8(c.last),
                                  QStringLiteral("/home/eng/Documents")),
                  QString::fromUtf8(c.expected))
            << c.given << " / " << c.last;
    EXPECT_EQ(FileDialogStart(QStringLiteral("a.csv"), QString(), QString()),
              QStringLiteral("a.csv"));
}

TEST(DialogInteraction, EnterOnAConfirmationAnswersNo) {
    // The box is answered as a hurried user would: Enter at once.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Return);
    });
    DialogInteraction ui;
    EXPECT_FALSE(ui.confirm(QStringLiteral("Delete measurement no. 1 of recorder no. 123")));
}

TEST(FilterSuffix, IsTheFirstPatternsExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"QM560 dump file (*.VDP *.vdp)", "VDP"},
        {"PNG images (*.png)", "png"},
        {"Recorder-Setup (*.QMS *.qms)", "QMS"},
        {"All files (*)", ""},
        {"", ""},
    };
    for (const auto& [filter, suffix] : cases)
        EXPECT_EQ(FilterSuffix(QString::fromLatin1(filter)), QString::fromLatin1(suffix)) << filter;
}

TEST(DialogInteraction, AFreshAccountWithoutDocumentsFolderStartsAtHome) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    const QString folder = DocumentsFolder();
    qputenv("HOME", oldHome);
    // Never a folder that is not there: the dialog would offer its name as the file name.
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_FALSE(folder.endsWith(QStringLiteral("Documents"))) << folder.toStdString();
}

// The save dialog as a user meets it: "dump" typed where dump.VDP exists. The dialog adds
// the suffix first and so asks about the file it is going to replace.
TEST(DialogInteraction, TypedNameWithoutSuffixIsCoveredByTheReplaceQuestion) {
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("dump.VDP"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier dump");
    }
    for (const bool replace : {false, true}) {
        QStringList questions;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                if (QWidget* other = QApplication::activeModalWidget()) other->close();
                return;
            }
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) {
                ADD_FAILURE() << "no file name field";
                dialog->reject();
                return;
            }
            // The question comes while Return is being handled; it is answered from there.
            QTimer::singleShot(0, dialog, [&, dialog] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) {
                    dialog->reject(); // asked nothing: the test fails below
                    return;
                }
                questions << box->text();
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                if (!replace) QTimer::singleShot(0, dialog, &QDialog::reject);
            });
            name->setText(QStringLiteral("dump"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        DialogInteraction ui;
        const QString chosen =
            ui.saveFileName(QStringLiteral("Read and dump recorder data"), dir.filePath("x.VDP"),
                            QStringLiteral("QM560 dump file (*.VDP *.vdp)"), QStringLiteral("VDP"));
        ASSERT_EQ(questions.size(), 1) << "replace " << replace;
        EXPECT_TRUE(questions[0].contains(QStringLiteral("dump.VDP")))
            << questions[0].toStdString();
        EXPECT_EQ(chosen, replace ? existing : QString());
    }
}

// A notice goes to the status line of the window the interaction belongs to, never to a
// dialog that window opened; the path is a link to the file, with one to its folder.
TEST(DialogInteraction, ANoticeGoesToTheStatusLineOfItsWindowWithThePathToOpen) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page 1.png"));
    QFile(file).open(QIODevice::WriteOnly);

    QMainWindow window;
    auto* line = new NoticeLine;
    window.statusBar()->addWidget(line, 1);
    auto* inside = new QWidget;
    window.setCentralWidget(inside);
    // A dialog of the window with a line of its own, not shown: not the window's line.
    QDialog other(&window);
    auto* otherLine = new NoticeLine(&other);
    window.resize(900, 300);
    window.show();

    DialogInteraction ui(inside);
    ui.notice(QStringLiteral("Page exported to %1"), file);
    EXPECT_EQ(line->NoticePath(), file);
    EXPECT_TRUE(otherLine->NoticePath().isEmpty());
    EXPECT_EQ(line->toolTip(),
              QStringLiteral("Page exported to ") + QDir::toNativeSeparators(file));
    EXPECT_TRUE(line->text().contains(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)))
        << line->text().toStdString();
    EXPECT_TRUE(
        line->text().contains(QUrl::fromLocalFile(dir.path()).toString(QUrl::FullyEncoded)));
    // A long path never widens the window: it is shortened in the middle.
    ui.notice(QStringLiteral("Page exported to %1"),
              dir.filePath(QString(300, QLatin1Char('x')) + QStringLiteral(".png")));
    EXPECT_LT(window.minimumSizeHint().width(), 600);
    EXPECT_TRUE(line->text().contains(QChar(0x2026))) << line->text().toStdString();

    // A notice without a path is plain text.
    ui.notice(QStringLiteral("Page copied to the clipboard."), QString());
    EXPECT_EQ(line->toolTip(), QStringLiteral("Page copied to the clipboard."));
    EXPECT_FALSE(line->text().contains(QStringLiteral("<a ")));
}

TEST(NoticeText, ThePathStandsWhereTheTextSays) {
    EXPECT_EQ(NoticeText(QStringLiteral("Data exported to: %1"), QStringLiteral("/tmp/a.VDT")),
              QDir::toNativeSeparators(QStringLiteral("Data exported to: /tmp/a.VDT")));
    EXPECT_EQ(NoticeText(QStringLiteral("Stored"), QString()), QStringLiteral("Stored"));
}
