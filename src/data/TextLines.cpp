#include "data/TextLines.h"

#include "data/Errors.h"
#include "data/NumberText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace talvero {

TextLineReader::TextLineReader(const QString& path) : name_(path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ConvertError(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    split(file.readAll());
}

TextLineReader::TextLineReader(const QString& name, const QByteArray& content) : name_(name) {
    split(content);
}

void TextLineReader::split(const QByteArray& content) {
    // CR LF is the program's own form; a bare LF or CR from an edited file is accepted.
    qsizetype start = 0;
    const qsizetype size = content.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = content.at(i);
        if (c != '\r' && c != '\n') continue;
        lines_.append(QString::fromLatin1(content.mid(start, i - start)));
        if (c == '\r' && i + 1 < size && content.at(i + 1) == '\n') ++i;
        start = i + 1;
    }
    if (start < size) lines_.append(QString::fromLatin1(content.mid(start)));
}

void TextLineReader::fail(const QString& message) const {
    failAt(static_cast<int>(next_), message);
}

void TextLineReader::failAt(int line, const QString& message) const {
    throw ConvertError(
        QStringLiteral("%1, line %2: %3").arg(QFileInfo(name_).fileName()).arg(line).arg(message));
}

QString TextLineReader::nextLine(const char* what) {
    if (atEnd()) {
        ++next_;
        fail(QStringLiteral("the file ends where %1 was expected.").arg(QString::fromLatin1(what)));
    }
    return lines_.at(next_++);
}

void TextLineReader::skipLines(int count, const char* what) {
    for (int i = 0; i < count; ++i)
        nextLine(what);
}

long long TextLineReader::nextInteger(const char* what, long long min, long long max) {
    const QString line = nextLine(what);
    const auto value = ParseInteger(line);
    if (!value)
        fail(QStringLiteral("\"%1\" is not a whole number (%2).")
                 .arg(line.left(40), QString::fromLatin1(what)));
    if (*value < min || *value > max)
        fail(QStringLiteral("%1 %2 is outside %3..%4.")
                 .arg(QString::fromLatin1(what))
                 .arg(*value)
                 .arg(min)
                 .arg(max));
    return *value;
}

std::uint32_t TextLineReader::nextUnsigned(const char* what) {
    return static_cast<std::uint32_t>(nextInteger(what, 0, 4294967295LL));
}

double TextLineReader::nextReal(const char* what) {
    const QString line = nextLine(what);
    const auto value = ParseReal(line);
    if (!value)
        fail(QStringLiteral("\"%1\" is not a number (%2).")
                 .arg(line.left(40), QString::fromLatin1(what)));
    return *value;
}

void TextLineWriter::add(long long value) {
    add(IntText(value));
}

void TextLineWriter::addUnsigned(std::uint32_t value) {
    add(UIntText(value));
}

void TextLineWriter::addReal(double value) {
    add(RealText(value));
}

void TextLineWriter::save(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text_) != text_.size() || !file.commit())
        throw ConvertError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace talvero
