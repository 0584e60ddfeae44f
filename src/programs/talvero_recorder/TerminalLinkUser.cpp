#include "TerminalLinkUser.h"

#include "data/VisibleText.h"

#include <QTextStream>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace talvero {

namespace {
std::atomic<bool> Interrupted{false};

// The first Ctrl+C ends the wait under way and the command with it; a second one ends
// the tool at once, should anything still hold it.
void OnInterrupt(int) {
    Interrupted = true;
    std::signal(SIGINT, SIG_DFL);
}

// The link joins the lines of a message with CR; on the terminal they run on in one
// line, and nothing in them can drive the terminal.
QString Lines(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return VisibleText(out);
}
} // namespace

TerminalLinkUser::TerminalLinkUser() : terminal_(::isatty(STDERR_FILENO) != 0) {
    std::signal(SIGINT, OnInterrupt);
}

TerminalLinkUser::~TerminalLinkUser() {
    endBar();
    std::signal(SIGINT, SIG_DFL);
}

void TerminalLinkUser::endBar() {
    if (!barShown_) return;
    QTextStream(stderr) << "\n";
    barShown_ = false;
}

void TerminalLinkUser::showStatus(const QString& text) {
    status_ = text;
    // The operation has ended: what follows starts on a line of its own.
    if (text.isEmpty()) endBar();
}

void TerminalLinkUser::setProgress(int percent) {
    if (!terminal_) return;
    constexpr int Width = 40;
    const int filled = percent * Width / 100;
    QTextStream(stderr) << "\r" << status_.leftJustified(46, QLatin1Char(' '), true) << " ["
                        << QString(filled, QLatin1Char('#'))
                        << QString(Width - filled, QLatin1Char(' ')) << "] "
                        << QString::number(percent).rightJustified(3) << "%";
    barShown_ = true;
}

bool TerminalLinkUser::cancelRequested() {
    return Interrupted;
}

void TerminalLinkUser::noteRepeat(const QString& text) {
    endBar();
    QTextStream(stderr) << "talvero-recorder: " << Lines(text) << "\n";
}

void TerminalLinkUser::warn(const QString& text) {
    endBar();
    QTextStream(stderr) << "talvero-recorder: warning: " << Lines(text) << "\n";
}

void TerminalLinkUser::inform(const QString& text) {
    endBar();
    QTextStream(stderr) << "talvero-recorder: " << Lines(text) << "\n";
}

std::optional<QString> TerminalLinkUser::askText(const QString& caption, const QString& prompt,
                                                 const QString& value) {
    endBar();
    // The default is what the recorder sent: shown escaped, taken as it is.
    QTextStream(stderr) << caption << "\n"
                        << prompt << " [" << VisibleText(value) << "]: " << Qt::flush;
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (line.isNull()) return std::nullopt;
    return line.trimmed().isEmpty() ? value : line.trimmed();
}

} // namespace talvero
