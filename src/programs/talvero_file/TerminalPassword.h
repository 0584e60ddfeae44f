#pragma once

// Asking for a password on the terminal, as PostgreSQL's own tools do: once, without
// echo. The answer is kept in memory only.

#include <QString>
#include <optional>

namespace talvero::filetool {

// Nothing when standard input is no terminal (a script, a pipe): nobody could answer.
std::optional<QString> AskPasswordOnTerminal(const QString& prompt);

} // namespace talvero::filetool
