#pragma once

#include <QString>
#include <stdexcept>

namespace talvero {

// Raised when text from a user or a file cannot be converted. The message is what the
// application's error box shows, so it names the file and line where there is one.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const QString& message)
        : std::runtime_error(message.toStdString()), text_(message) {}
    const QString& text() const noexcept { return text_; }

private:
    QString text_;
};

} // namespace talvero
