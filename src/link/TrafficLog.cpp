/*
 * Writes a text log of recorder traffic, one line per chunk of at most 16 bytes, each with a
 * millisecond timestamp, a direction mark, the hex bytes and their printable form. Notes are
 * free-text lines marked with "#". Every write is flushed at once, and while no file is open,
 * every call to add or note does nothing.
 */
#include "link/TrafficLog.h"

#include "data/DateTimeText.h"

namespace talvero {

namespace {
constexpr int BytesPerLine = 16;

QString Now() {
    return FormatDateTime(CurrentWallTime(), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}
} // namespace

bool TrafficLog::open(const QString& path, QString& error) {
    auto file = std::make_unique<QFile>(path);
    // Append keeps the lines of earlier sessions.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        error = file->errorString();
        return false;
    }
    // On failure the earlier file, if any, stays in use. On success the previous QFile is
    // destroyed, which closes it.
    file_ = std::move(file);
    note(QStringLiteral("log opened"));
    return true;
}

void TrafficLog::close() {
    file_.reset();
}

QString TrafficLog::line(const QString& time, char direction, const QByteArray& bytes) {
    QString hex, text;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        // Bytes outside printable ASCII 32..126 show as ".", e.g. CR (0D) in the text column.
        text += (b >= 32 && b < 127) ? QLatin1Char(c) : QLatin1Char('.');
    }
    // The hex column is padded to 48 characters, so "|" lines up on every line: three bytes give
    // "78 73 0D " plus 39 spaces.
    return QStringLiteral("%1 %2 %3|%4|")
        .arg(time, QString(QLatin1Char(direction)), hex.leftJustified(3 * BytesPerLine), text);
}

void TrafficLog::add(char direction, const QByteArray& bytes) {
    if (!isOpen()) return;
    // One timestamp serves every line of one chunk, so a long reply reads as a single event.
    const QString time = Now();
    // 40 bytes give lines of 16, 16 and 8 bytes, and an empty array writes no line at all.
    for (qsizetype at = 0; at < bytes.size(); at += BytesPerLine)
        file_->write(
            (line(time, direction, bytes.mid(at, BytesPerLine)) + QLatin1Char('\n')).toUtf8());
    file_->flush();
}

void TrafficLog::note(const QString& text) {
    if (!isOpen()) return;
    file_->write((Now() + QStringLiteral(" # ") + text + QLatin1Char('\n')).toUtf8());
    file_->flush();
}

} // namespace talvero
