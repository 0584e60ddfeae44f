#pragma once

// Every byte sent to and received from the recorder, with a timestamp and direction,
// in hex and printable form, so that a fault at a customer's site can be read later.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

namespace talvero {

class TrafficLog {
public:
    // Appends to the file; false with a reason when it cannot be opened.
    bool open(const QString& path, QString& error);
    void close();
    bool isOpen() const { return file_ && file_->isOpen(); }

    void sent(const QByteArray& bytes) { add('>', bytes); }
    void received(const QByteArray& bytes) { add('<', bytes); }
    void note(const QString& text);

    // One line of the log: "<time> > 78 73 0D   |xs.|"; 16 bytes a line at most.
    static QString line(const QString& time, char direction, const QByteArray& bytes);

private:
    void add(char direction, const QByteArray& bytes);
    std::unique_ptr<QFile> file_;
};

} // namespace talvero
