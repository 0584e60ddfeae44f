#pragma once

// The program's logging categories (talvero.link, talvero.database, ...) speak only when
// asked: a tool's message is then its one line, not a log line and the message. A tool
// asks with its --verbose option; QT_LOGGING_RULES (and QT_LOGGING_CONF) win over both.

namespace talvero {

void SetLoggingRules(bool verbose);

} // namespace talvero
