/*
 * Starts child processes with their streams redirected to files, and puts their wait statuses into
 * words. A Child record describes the start; spawn forks and returns at once, leaving the caller
 * to wait for the process, while runCommand does both.
 */
#include "process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace e2e {

namespace {

std::vector<char*> argumentVector(std::vector<std::string>& words)
{
    // The pointers lead into the caller's strings, so `words` must outlive the result and stay
    // unchanged. execvp needs the null at the end.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// In the child, between fork and exec.
[[noreturn]] void becomeChild(const Child& child)
{
    if (child.ownGroup) {
        setpgid(0, 0);
    }
    for (const auto& [name, value] : child.environment) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    if (!child.input.empty()) {
        dup2(open(child.input.c_str(), O_RDONLY), 0);
    }
    const int out = open(child.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    // When both names are equal, one open file serves both streams, so they share a write position
    // and do not overwrite each other.
    dup2(child.errors == child.output ? out : open(child.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    std::vector<std::string> words = child.command;
    std::vector<char*> argv = argumentVector(words);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit leaves the parent's copied stdio buffers and exit
    // handlers alone; the parent learns of it as "exited with status 127".
    _exit(127);
}

}  // namespace

std::string setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string preloadAdding(const std::string& library)
{
    const std::string already = setting("LD_PRELOAD");
    return already.empty() ? library : already + " " + library;
}

pid_t spawn(const Child& child)
{
    const pid_t pid = fork();
    if (pid == 0) {
        becomeChild(child);
    }
    if (pid > 0 && child.ownGroup) {
        setpgid(pid, pid);  // in the parent too, so that the group is there before either goes on
    }
    return pid;
}

std::string howItEnded(int status)
{
    if (WIFEXITED(status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return std::string("was ended by signal ") + strsignal(WTERMSIG(status));
    }
    return "ended with wait status " + std::to_string(status);
}

int runCommand(const std::vector<std::string>& command, const std::string& outputPath)
{
    Child child;
    child.command = command;
    child.output = outputPath;
    child.errors = outputPath;
    const pid_t pid = spawn(child);
    if (pid < 0) {
        ADD_FAILURE() << "could not start " << command.front() << ": fork failed: " << std::strerror(errno);
        return -1;
    }
    // Stays -1 if waitpid fails; otherwise it is a raw wait status, not an exit code, which
    // howItEnded can decode.
    int status = -1;
    waitpid(pid, &status, 0);
    return status;
}

}  // namespace e2e
