#include "ui/Interaction.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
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
