// The processes the harness starts: the program under test and the tools a
// test runs, each with its output in files.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace e2e {

// A value the test run is configured with; an empty string when missing.
std::string setting(const char* name);

// LD_PRELOAD as it is with `library` added after what it already holds.
std::string preloadAdding(const std::string& library);

struct Child {
    std::vector<std::string> command;
    std::string input;   // a file for standard input; inherited when empty
    std::string output;  // a file for standard output
    std::string errors;  // a file for standard error; the output's when the same
    std::vector<std::pair<std::string, std::string>> environment;  // set in the child only
    bool ownGroup = false;  // a process group of its own, so that a wrapper's children end with it
};
// Starts it; its process id, or -1 (with errno) when it could not be made.
pid_t spawn(const Child& child);

// "exited with status 3", "was ended by signal Killed": a wait status as
// failure messages say it.
std::string howItEnded(int status);

// Runs a command to its end; its wait status. Output goes to `outputPath`.
// A command that cannot be started fails the test and gives -1.
int runCommand(const std::vector<std::string>& command, const std::string& outputPath);

}  // namespace e2e
