#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

// The id of a process that has ended and been reaped: no process has it now (until the system
// hands it out again, which takes it a full round of ids).
inline pid_t EndedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace TestSupport
