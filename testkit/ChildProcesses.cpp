#include "orlan/testkit/ChildProcesses.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace orlan::testkit {
namespace {

// Blocks until the parent closes the pipe's writing end, which it does once
// every child is forked: the children then start their work together.
void WaitForTheStart(int readEnd) {
    char byte = 0;
    while (::read(readEnd, &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(readEnd);
}

}  // namespace

std::vector<int> RunInChildProcesses(int count, const std::function<int(int index)>& work) {
    std::fflush(nullptr);  // a child must not print this process's buffered output again
    int start[2];
    if (::pipe(start) != 0) throw std::runtime_error("pipe failed");
    std::vector<pid_t> children;
    for (int index = 0; index < count; ++index) {
        const pid_t child = ::fork();
        if (child < 0) {
            ::close(start[1]);  // the children forked so far start and end
            throw std::runtime_error("fork failed");
        }
        if (child == 0) {
            ::close(start[1]);
            WaitForTheStart(start[0]);
            int status = 255;
            try {
                status = work(index);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "child %d: %s\n", index, e.what());
            }
            std::fflush(nullptr);
            ::_exit(status);  // no destructor of the parent's objects runs here
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);  // the start
    std::vector<int> statuses;
    for (pid_t child : children) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    return statuses;
}

}  // namespace orlan::testkit
