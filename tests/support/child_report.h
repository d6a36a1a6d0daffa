// What a forked child said through a pipe, read to its end, and how the child ended.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

struct ChildReport {
    std::string said;
    int status = 0;  // as waitpid gives it
};

// Reads readFd until the child closes its end, closes it, and waits for the child.
inline ChildReport AwaitChild(int readFd, pid_t pid) {
    ChildReport report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(readFd, buffer, sizeof buffer)) > 0;) report.said.append(buffer, static_cast<size_t>(n));
    ::close(readFd);
    ::waitpid(pid, &report.status, 0);
    return report;
}
