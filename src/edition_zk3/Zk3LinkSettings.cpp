/*
 * Chooses which TALVERO.INI to read and which to write by checking two folders, preferring the
 * settings folder. It also reads the set-default command from a QSettings. The write path may copy
 * the installed file once, so later reads through PortSettingsReadPath find the settings folder's
 * file first.
 */
#include "edition_zk3/Zk3LinkSettings.h"

#include "edition_zk3/Zk3Link.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QStringList>

namespace talvero::zk3 {

Q_LOGGING_CATEGORY(Zk3SettingsLog, "talvero.zk3.settings", QtInfoMsg)

namespace {
QString PortFileIn(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(PortSettingsFileName));
}
} // namespace

QString PortSettingsReadPath(const QString& programDir, const QString& settingsDir) {
    const QString own = PortFileIn(settingsDir);
    if (QFileInfo::exists(own)) return own;
    const QString installed = PortFileIn(programDir);
    // When neither folder has the file, the settings folder's path is returned all the same, so
    // later reads and writes name the same file.
    return QFileInfo::exists(installed) ? installed : own;
}

QString PortSettingsWritePath(const QString& programDir, const QString& settingsDir) {
    const QString own = PortFileIn(settingsDir);
    const QString installed = PortFileIn(programDir);
    // Nothing is copied when the settings folder already has its file or the program folder has
    // none; in both cases the settings folder's path is returned.
    if (QFileInfo::exists(own) || !QFileInfo::exists(installed)) return own;
    if (QFile::copy(installed, own)) {
        // A copy of a read-only installed file would stay read-only.
        QFile::setPermissions(own, QFile::permissions(own) | QFile::WriteOwner | QFile::ReadOwner);
    } else {
        // A failed copy is only logged; the settings folder's path is still returned.
        qCWarning(Zk3SettingsLog) << "cannot copy" << installed << "to" << own;
    }
    return own;
}

QString ReadSetDefaultCommand(QSettings& settings) {
    const QVariant value = settings.value(QStringLiteral("COMMAND/SetDefault"));
    // An INI value with commas comes back as a list: the command is the whole text.
    QString command = value.typeId() == QMetaType::QStringList
                          ? value.toStringList().join(QLatin1Char(','))
                          : value.toString();
    // A blank or whitespace-only value falls back to "S"; any other value keeps its spaces and is
    // cut to its first 255 characters.
    if (command.trimmed().isEmpty()) return QString::fromLatin1(DefaultSetDefaultCommand);
    command.truncate(MaxSetDefaultCommandLength);
    return command;
}

} // namespace talvero::zk3
