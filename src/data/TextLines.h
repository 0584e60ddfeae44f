#pragma once

// Line-oriented reading and writing of the program's text files (CR LF line ends, one
// value per line). The reader names the file and the line in every error it raises.

#include "data/Errors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

namespace talvero {

class TextLineReader {
public:
    // Reads the whole file; throws ConvertError when it cannot be opened, is no regular
    // file or holds more than maxBytes.
    TextLineReader(const QString& path, qint64 maxBytes);
    // For tests and for data that is already in memory.
    TextLineReader(const QString& name, const QByteArray& content);

    bool atEnd() const { return next_ >= static_cast<qsizetype>(lines_.size()); }
    int lineNumber() const { return static_cast<int>(next_); } // of the line read last
    const QString& fileName() const { return name_; }

    QString nextLine(const char* what);
    void skipLines(int count, const char* what);
    long long nextInteger(const char* what, long long min, long long max);
    std::uint32_t nextUnsigned(const char* what);
    double nextReal(const char* what);
    // A date as days since 1899-12-30, within the calendar's years 1..9999.
    double nextDate(const char* what);

    // Error text of the form "<file>, line <n>: <message>" for the line read last.
    [[noreturn]] void fail(const QString& message) const;
    // The same for an earlier line (1-based).
    [[noreturn]] void failAt(int line, const QString& message) const;

private:
    struct Line {
        qsizetype start;
        qsizetype length;
    };
    void split();
    // The bytes of the next line; raises when the file has ended.
    QByteArrayView nextBytes(const char* what);

    QString name_;
    QByteArray content_;
    std::vector<Line> lines_; // slices of content_, converted only when asked for
    qsizetype next_ = 0;
};

// Runs a check of values read before (a setup code, say) so that the error it raises
// points at the line they came from.
template <typename Check> void CheckAtLine(const TextLineReader& lines, int line, Check&& check) {
    try {
        check();
    } catch (const ConvertError& e) {
        lines.failAt(line, e.text());
    }
}

// Collects lines and writes them safely: to a temporary file renamed over the old one.
class TextLineWriter {
public:
    void add(const QString& line) {
        text_ += line.toLatin1();
        text_ += "\r\n";
    }
    void add(long long value);
    void addUnsigned(std::uint32_t value);
    void addReal(double value);
    // Lines already formed, each closed by CR LF.
    void addBytes(const QByteArray& lines) { text_ += lines; }
    void reserve(qsizetype bytes) { text_.reserve(bytes); }
    // Throws ConvertError naming the file and the system's reason when it cannot be
    // written; the old file is then left as it was.
    void save(const QString& path) const;
    const QByteArray& content() const { return text_; }

private:
    QByteArray text_;
};

} // namespace talvero
