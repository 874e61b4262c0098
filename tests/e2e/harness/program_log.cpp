/*
 * Reads a growing event log piece by piece and answers questions about its lines. readMore appends
 * the finished lines to the record, and the searches then work on that list, taking a mark, an
 * index into it, as the place to start. Expected lines are built as text with X's numeric codes
 * and matched whole; the names of events and keys appear only in messages.
 */
#include "program_log.h"

#include <X11/X.h>

#include <algorithm>
#include <fstream>

#include "xtest_input.h"

namespace e2e {

namespace {

int eventType(Event event)
{
    switch (event) {
    case Event::keyRelease:
        return KeyRelease;
    case Event::buttonPress:
        return ButtonPress;
    case Event::buttonRelease:
        return ButtonRelease;
    case Event::motion:
        return MotionNotify;
    case Event::configure:
        return ConfigureNotify;
    case Event::expose:
        return Expose;
    }
    return 0;
}

// X's names of its core events, by type.
std::string eventName(int type)
{
    static const char* const names[] = {
        "KeyPress",         "KeyRelease",       "ButtonPress",    "ButtonRelease",    "MotionNotify",
        "EnterNotify",      "LeaveNotify",      "FocusIn",        "FocusOut",         "KeymapNotify",
        "Expose",           "GraphicsExpose",   "NoExpose",       "VisibilityNotify", "CreateNotify",
        "DestroyNotify",    "UnmapNotify",      "MapNotify",      "MapRequest",       "ReparentNotify",
        "ConfigureNotify",  "ConfigureRequest", "GravityNotify",  "ResizeRequest",    "CirculateNotify",
        "CirculateRequest", "PropertyNotify",   "SelectionClear", "SelectionRequest", "SelectionNotify",
        "ColormapNotify",   "ClientMessage",    "MappingNotify",  "GenericEvent"};
    const int first = KeyPress;
    const int count = static_cast<int>(sizeof names / sizeof names[0]);
    // Core event types start at KeyPress, which is 2, so type 12 gives names[10], "Expose". A type
    // outside the table keeps its number.
    return type >= first && type < first + count ? names[type - first] : "event " + std::to_string(type);
}

// A line of the log with X's names for its events and keys.
std::string readable(const std::string& line)
{
    if (line.rfind("event ", 0) == 0) {
        return eventName(std::stoi(line.substr(6)));
    }
    if (line.rfind("key-release ", 0) == 0) {
        return "key-release " + keyName(static_cast<unsigned>(std::stoul(line.substr(12))));
    }
    return line;
}

}  // namespace

const std::vector<std::string>& readMore(ProgramLog& log)
{
    // Only what the program wrote since the last look is read: a long run's
    // log is read many times over.
    std::ifstream in(log.path, std::ios::binary);
    // If the file cannot be opened, the seek and the reads fail and the lines so far are returned
    // unchanged.
    in.seekg(static_cast<std::streamoff>(log.bytesRead));
    std::string line;
    while (std::getline(in, line) && !in.eof()) {  // a line without its newline is not finished
        // The 1 is for the newline that getline drops. With "idle\nfra" in the file this advances
        // by 5, and the next reading starts at "fra" and gets that line whole. Binary mode keeps
        // the count equal to the file's bytes.
        log.bytesRead += line.size() + 1;
        log.lines.push_back(line);
    }
    return log.lines;
}

std::string eventLine(Event event) { return "event " + std::to_string(eventType(event)); }

std::string keyReleaseLine(const char* keysym) { return "key-release " + std::to_string(keyCode(keysym)); }

std::string describe(Event event) { return "a " + eventName(eventType(event)); }

bool took(const std::vector<std::string>& lines, std::size_t mark, const std::string& line)
{
    // The mark may equal the number of lines when nothing has been written since; checking it
    // first also keeps the iterator within the list.
    return mark < lines.size() &&
           std::find(lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end(), line) != lines.end();
}

bool tookThenIdle(const std::vector<std::string>& lines, std::size_t mark, const std::string& line)
{
    // An "idle" before the line does not count: "idle", "event 12" is not enough for "event 12",
    // but a further "idle" after it is. Other lines may come in between.
    bool taken = false;
    for (std::size_t i = mark; i < lines.size(); ++i) {
        if (lines[i] == line) {
            taken = true;
        } else if (taken && lines[i] == "idle") {
            return true;
        }
    }
    return false;
}

WindowId windowIn(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        if (line.rfind("window ", 0) == 0) {
            // The first such line decides, and the number starts after the 7 characters of "window
            // ".
            return static_cast<WindowId>(std::stoul(line.substr(7)));
        }
    }
    return 0;
}

std::string lastLines(const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        return "its event log is empty";
    }
    constexpr std::size_t shown = 8;
    std::string text = lines.size() > shown ? "its event log ends: ..., " : "its event log: ";
    // With 10 lines this starts at index 2 and shows the last 8; with 8 or fewer it shows the
    // whole log.
    for (std::size_t i = lines.size() > shown ? lines.size() - shown : 0; i < lines.size(); ++i) {
        text += readable(lines[i]);
        text += i + 1 < lines.size() ? ", " : "";
    }
    return text;
}

}  // namespace e2e
