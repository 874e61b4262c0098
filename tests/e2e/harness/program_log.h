// The event log that support/event_log.cpp writes from inside the program,
// as the harness reads it: one line for each X event the program takes, each
// frame it presents and each time it goes idle (the lines are listed in
// harness.h, at Walkthrough::log).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "x_window.h"

namespace e2e {

// The X events that a test waits for the program to take.
enum class Event { keyRelease, buttonPress, buttonRelease, motion, configure, expose };

struct ProgramLog {
    std::string path;
    std::vector<std::string> lines;
    std::size_t bytesRead = 0;
};

// Adds what the program has written since the last reading; the lines so far.
const std::vector<std::string>& readMore(ProgramLog& log);

// The line for an event, and for the release of a key.
std::string eventLine(Event event);
std::string keyReleaseLine(const char* keysym);
// "a ButtonRelease": an event as a failure message names it.
std::string describe(Event event);

// Whether the program took `line` after `mark`.
bool took(const std::vector<std::string>& lines, std::size_t mark, const std::string& line);
// Whether it took `line` after `mark` and then went idle, so that all it did
// about it is done.
bool tookThenIdle(const std::vector<std::string>& lines, std::size_t mark, const std::string& line);
// The window that the log names with the first frame, or 0.
WindowId windowIn(const std::vector<std::string>& lines);
// The last lines, with X's names for events and keys, for failure messages.
std::string lastLines(const std::vector<std::string>& lines);

}  // namespace e2e
