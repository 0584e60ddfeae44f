#include "ui/HelpPages.h"

#include "data/ProgramFolders.h"
#include "ui/Interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

namespace talvero {

namespace {

QString PageFile(const QString& folder, const QString& topic) {
    return QDir(folder).filePath(topic + QStringLiteral(".html"));
}

} // namespace

const QStringList& HelpTopics() {
    using namespace HelpTopic;
    static const QStringList topics = [] {
        QStringList list;
        for (const char* topic :
             {Contents, SelectMeasurement, SelectTimeHistory, RecorderDescription,
              MeasurementDescription, EvaluationSetup, GraphWindows, MatrixEdit, WindClasses,
              Report, RecorderSetup, RecorderParameters, RecorderClock, SerialInterface, Terminal,
              ArchiveStore, Zk3EvaluationSetup, Zk3RecorderParameters})
            list << QString::fromLatin1(topic);
        return list;
    }();
    return topics;
}

QString ManualFolderFor(const QString& programDir) {
    // A build folder's own copy beside the program first, else where the installed
    // companions (SZ.TXT, the demonstration data) are.
    for (const QString& folder : {programDir, CompanionFolder(programDir)}) {
        const QString candidate = QDir(folder).filePath(QStringLiteral("manual"));
        if (QFileInfo(PageFile(candidate, QString::fromLatin1(HelpTopic::Contents))).isFile())
            return QDir::cleanPath(candidate);
    }
    return {};
}

QString ManualFolder() {
    return ManualFolderFor(QCoreApplication::applicationDirPath());
}

QString HelpPageUrl(const QString& manualFolder, const QString& topic) {
    if (manualFolder.isEmpty()) return {};
    QString page = PageFile(manualFolder, topic);
    if (!QFileInfo(page).isFile())
        page = PageFile(manualFolder, QString::fromLatin1(HelpTopic::Contents));
    if (!QFileInfo(page).isFile()) return {};
    return QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()).toString();
}

void ShowHelpPage(Interaction& ui, const QString& topic, const QString& manualFolder) {
    const QString url = HelpPageUrl(manualFolder, topic);
    if (url.isEmpty()) {
        ui.message(MessageKind::Information, QStringLiteral("Sorry, currently no Help available."));
        return;
    }
    if (!ui.openUrl(QUrl(url)))
        ui.message(MessageKind::Warning,
                   QStringLiteral("No web browser could open the manual.\nIts page is:\n%1")
                       .arg(QUrl(url).toLocalFile()));
}

void ShowHelpPage(Interaction& ui, const QString& topic) {
    ShowHelpPage(ui, topic, ManualFolder());
}

void ShowHelpPage(QWidget* parent, const QString& topic) {
    DialogInteraction ui(parent);
    ShowHelpPage(ui, topic);
}

void AddHelpKey(QWidget& window, const char* topic, Interaction* ui) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    key->setContext(Qt::WindowShortcut);
    key->setObjectName(QStringLiteral("helpKey"));
    const QString page = QString::fromLatin1(topic);
    QObject::connect(key, &QShortcut::activated, &window, [&window, ui, page] {
        if (ui)
            ShowHelpPage(*ui, page);
        else
            ShowHelpPage(&window, page);
    });
}

} // namespace talvero
