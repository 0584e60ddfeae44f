#pragma once

// Runs a piece of a test in a forked child process, for faults that must not touch the
// test itself: a full disk (a small file-size limit, SIGXFSZ ignored, so a write fails
// with EFBIG as it would with ENOSPC) or a crash (the child ends with _exit at a chosen
// point, leaving files and tables as a killed program would).

#include <QString>
#include <cstdio>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace talvero::test {

struct ChildOutcome {
    bool ExitedNormally = false; // returned from the body (not stopped by _exit)
    QString Text;                // the body's answer or the text of what it threw
};

// The exit code a crash point uses; a body that returns exits with 0.
inline constexpr int CrashExitCode = 77;

inline ChildOutcome RunInChild(const std::function<QString()>& body, long fileSizeLimit = -1) {
    std::fflush(nullptr);
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (fileSizeLimit >= 0) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(fileSizeLimit);
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        QString text;
        try {
            text = body();
        } catch (const std::exception& e) {
            text = QStringLiteral("threw: ") + QString::fromUtf8(e.what());
        }
        const QByteArray bytes = text.toUtf8();
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fds[1], bytes.constData() + done, bytes.size() - done);
            if (n <= 0) break;
            done += n;
        }
        _exit(0);
    }
    close(fds[1]);
    QByteArray answer;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ChildOutcome outcome;
    outcome.ExitedNormally = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != CrashExitCode)
        ADD_FAILURE() << "the child process failed with exit code " << WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        ADD_FAILURE() << "the child process died of signal " << WTERMSIG(status);
    outcome.Text = QString::fromUtf8(answer);
    return outcome;
}

// Ends the child at once, as a kill would: no destructor, no rollback, no flush.
[[noreturn]] inline void CrashHere() {
    _exit(CrashExitCode);
}

} // namespace talvero::test
