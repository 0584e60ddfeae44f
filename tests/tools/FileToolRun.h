#pragma once

// Runs the built talvero-file as a user's script would, for the tool's tests.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace talvero::test {

inline QString Fixture(const char* name) {
    return QStringLiteral(TALVERO_TEST_DATA "/") + QString::fromLatin1(name);
}

struct ToolRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

inline ToolRun Tool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(TALVERO_FILE_TOOL), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

inline QJsonObject ShowJson(const QString& path) {
    const ToolRun run = Tool({QStringLiteral("show"), path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

inline void WriteFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace talvero::test
