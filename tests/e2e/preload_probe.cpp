// Stands for a library that a user preloads into the tests (a tracer, a fault
// injector): every process it is loaded into adds "PID EXECUTABLE" to the
// file named by WALKTHROUGH_PROBE_LOG.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

__attribute__((constructor)) void recordProcess()
{
    const char* path = std::getenv("WALKTHROUGH_PROBE_LOG");
    if (path == nullptr) {
        return;
    }
    char executable[512] = {};
    const ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
    char line[600];
    std::snprintf(line, sizeof line, "%d %s\n", static_cast<int>(getpid()), length > 0 ? executable : "?");
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        const ssize_t written = write(fd, line, std::strlen(line));
        (void)written;
        close(fd);
    }
}

}  // namespace
