#include "TerminalPassword.h"

#include <algorithm>
#include <cstdio>
#include <string>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <termios.h>
#include <unistd.h>
#endif

namespace talvero::filetool {

#if defined(Q_OS_UNIX)
namespace {

termios savedTerminal{};

// Ctrl+C at the prompt ends the tool; the terminal gets its echo back first.
extern "C" void RestoreAndQuit(int signalNumber) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

} // namespace

std::optional<QString> AskPasswordOnTerminal(const QString& prompt) {
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return std::nullopt;
    termios quiet = savedTerminal;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= ECHONL;
    const auto previousInt = std::signal(SIGINT, RestoreAndQuit);
    const auto previousTerm = std::signal(SIGTERM, RestoreAndQuit);
    // Echo goes off, and what was typed before, away, before the prompt shows: an answer
    // typed as soon as the prompt appears is neither echoed nor thrown away.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::string line;
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n')
        line.push_back(c);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const QString password = QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
    // Nothing of it stays in this buffer.
    std::fill(line.begin(), line.end(), '\0');
    return password;
}
#else
std::optional<QString> AskPasswordOnTerminal(const QString&) {
    return std::nullopt;
}
#endif

} // namespace talvero::filetool
