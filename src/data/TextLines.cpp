/*
 * TextLineReader keeps a whole file's bytes and splits them once into line slices. Each next...
 * call takes the following slice, converts it and raises a ConvertError naming file and line
 * through fail or failAt. next_ is the index of the next line, and after a read it is also the
 * 1-based number of the line just read. TextLineWriter appends Latin-1 lines closed by CR LF and
 * hands the bytes to WriteFileSafely.
 */
#include "data/TextLines.h"

#include "data/Errors.h"
#include "data/FileAccess.h"
#include "data/NumberText.h"

#include <QFileInfo>
#include <charconv>
#include <optional>

namespace talvero {

TextLineReader::TextLineReader(const QString& path, qint64 maxBytes)
    : name_(path), content_(ReadRegularFile(path, maxBytes)) {
    split();
}

TextLineReader::TextLineReader(const QString& name, const QByteArray& content)
    : name_(name), content_(content) {
    split();
}

void TextLineReader::split() {
    // CR LF is the program's own form; a bare LF or CR from an edited file is accepted.
    qsizetype start = 0;
    const qsizetype size = content_.size();
    const char* data = content_.constData();
    // A first guess of one line per four bytes.
    lines_.reserve(static_cast<std::size_t>(size / 4));
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n') continue;
        // Any CR, LF or CR LF closes a line, so "a\r\nb\n\nc" gives "a", "b", "" and "c".
        lines_.push_back({start, i - start});
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without a line end still counts; a file that ends in a line break gets no empty
    // line after it.
    if (start < size) lines_.push_back({start, size - start});
}

QByteArrayView TextLineReader::nextBytes(const char* what) {
    if (atEnd()) {
        ++next_;
        fail(QStringLiteral("the file ends where %1 was expected.").arg(QString::fromLatin1(what)));
    }
    // The post-increment leaves next_ as the 1-based number of the line returned.
    const Line line = lines_[static_cast<std::size_t>(next_++)];
    return QByteArrayView(content_.constData() + line.start, line.length);
}

namespace {

// Plain digits with an optional sign, as the program writes them; anything else takes
// the general path of ParseInteger.
std::optional<long long> FastInteger(QByteArrayView bytes) {
    while (!bytes.isEmpty() && (bytes.front() == ' ' || bytes.front() == '\t'))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\t'))
        bytes.chop(1);
    const char* first = bytes.data();
    const char* last = first + bytes.size();
    // from_chars takes no leading '+', so it is skipped here.
    if (first != last && *first == '+') ++first;
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last) return std::nullopt;
    // After the '+' is skipped, from_chars would accept "-5"; this check refuses a second sign.
    if (first != bytes.data() && *first == '-') return std::nullopt; // "+-5"
    return value;
}

} // namespace

void TextLineReader::fail(const QString& message) const {
    // next_ is the number of the line read last, or the line after the end when nextBytes ran out.
    failAt(static_cast<int>(next_), message);
}

void TextLineReader::failAt(int line, const QString& message) const {
    // Messages quote pieces of lines; whatever a caller quoted, a line megabytes long
    // never reaches the message box whole.
    throw ConvertError(QStringLiteral("%1, line %2: %3")
                           .arg(QuotedPiece(QFileInfo(name_).fileName(), 100))
                           .arg(line)
                           .arg(QuotedPiece(message, 160)));
}

QString TextLineReader::nextLine(const char* what) {
    const QByteArrayView bytes = nextBytes(what);
    // Latin-1 maps each byte to one character, so no input fails to convert.
    return QString::fromLatin1(bytes.data(), bytes.size());
}

void TextLineReader::skipLines(int count, const char* what) {
    for (int i = 0; i < count; ++i)
        nextBytes(what);
}

long long TextLineReader::nextInteger(const char* what, long long min, long long max) {
    const QByteArrayView bytes = nextBytes(what);
    auto value = FastInteger(bytes);
    // The QString is built only when the fast path fails; it feeds both ParseInteger and the error
    // text.
    const QString line = value ? QString() : QString::fromLatin1(bytes.data(), bytes.size());
    if (!value) value = ParseInteger(line);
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
    // The range ends at 4294967295, so the cast keeps every accepted value.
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

double TextLineReader::nextDate(const char* what) {
    // 0001-01-01 and 9999-12-31 23:59:59; beyond them a date shows as no date at all.
    constexpr double FirstDay = -693593, LastDay = 2958466;
    const double value = nextReal(what);
    // The negated test also rejects NaN, which fails every comparison.
    if (!(value >= FirstDay && value < LastDay))
        fail(QStringLiteral("%1 is no date (%2).").arg(value).arg(QString::fromLatin1(what)));
    return value;
}

void TextLineWriter::add(long long value) {
    // Each writer overload formats through the NumberText helpers and adds the text as one line.
    add(IntText(value));
}

void TextLineWriter::addUnsigned(std::uint32_t value) {
    add(UIntText(value));
}

void TextLineWriter::addReal(double value) {
    add(RealText(value));
}

void TextLineWriter::save(const QString& path) const {
    WriteFileSafely(path, text_);
}

} // namespace talvero
