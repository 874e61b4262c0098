// Drives the real walkthrough binary on a real X server: starts it with the
// event log preloaded, sends it XTest input, reads back its window, and draws
// reference pictures with the program's own renderer for comparison.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "camera.h"

namespace e2e {

// A value the test run is configured with; an empty string when missing.
std::string setting(const char* name);

// The test process's own connection to the display.
Display* display();

// How many windows titled as the program's are on the display.
std::size_t programWindowCount();

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows from the top

    bool operator==(const Image& other) const
    {
        return width == other.width && height == other.height && rgb == other.rgb;
    }
    Image columns(int first, int count) const;
};

// How two pictures of the same size differ: pixels off by more than the
// tolerance in any channel, and the largest difference of any channel.
struct Difference {
    int pixelsOff = 0;
    int largest = 0;
};
Difference compare(const Image& a, const Image& b, int tolerance);

bool writePng(const std::string& path, const Image& image);
bool readPng(const std::string& path, Image& image);
// Red where the pictures differ by more than the tolerance, dimmed picture elsewhere.
Image differenceImage(const Image& a, const Image& b, int tolerance);

// The program's frame drawn in the test's own window from `camera` at the
// given size, read back before it is presented.
Image referenceFrame(const CameraState& view, int width, int height);
// The same in the current GLUT window, which must be at least that large.
Image frameInCurrentWindow(const CameraState& view, int width, int height);

// How to start one run of the program.
struct Start {
    std::vector<std::string> args;
    std::vector<std::string> prefix;  // a wrapper that runs it: valgrind, apitrace, wine
    std::string binary;               // WALKTHROUGH_BINARY when empty
    // Without the event log (a Windows build under Wine) the window is the
    // one that carries the process's _NET_WM_PID, and nothing can settle.
    bool eventLog = true;
    // For the window to appear. A program that takes its window's Expose and
    // goes idle without presenting a frame fails at once; only one that never
    // maps its window, or hangs before its first frame, waits this out.
    double startSeconds = 20.0;
};
Start withArguments(const std::vector<std::string>& args);
Start wrappedIn(const std::vector<std::string>& prefix);

// One run of the program.
class Walkthrough {
public:
    // Starts `prefix... binary args...` and waits for its window, found as the
    // one the new process made; a title other than the program's is a test
    // failure that shows the title found. So are a window that shows no frame
    // and a start that shows no window in time; a process that ends instead
    // is left for the test to judge.
    explicit Walkthrough(const Start& start = {});
    ~Walkthrough();
    Walkthrough(const Walkthrough&) = delete;
    Walkthrough& operator=(const Walkthrough&) = delete;

    bool started() const { return window_ != 0; }
    Window window() const { return window_; }
    pid_t pid() const { return pid_; }
    std::string title() const;

    // Lines of the event log: "window ID" (before the first frame),
    // "event TYPE", "key-release KEYCODE", "frame", "error-check", "idle".
    const std::vector<std::string>& log() const;
    std::size_t mark() const { return log().size(); }
    int countSince(std::size_t mark, const std::string& line) const;
    int framesSince(std::size_t mark) const { return countSince(mark, "frame"); }

    // Waits until the program has taken an X event of `eventType` after
    // `mark` and has then gone idle, so all it did about it is done. A program
    // that ends first, or takes all input sent to it without that event,
    // fails the test at once; one that hangs, after a while.
    bool settle(std::size_t mark, int eventType) const;
    // The same for the release of one key, so that it can mark the end of a
    // flood of other events.
    bool settleOnKey(std::size_t mark, const char* keysym) const;

    // Waits for the process to end; its wait status, or -1 when it did not
    // end. With the event log, a program that takes all input sent to it and
    // goes idle without ending fails the test at once; otherwise (under Wine,
    // or a program that hangs) the test fails after a while.
    int waitForExit();
    bool running() const;

    std::string standardOutput() const;
    std::string standardError() const;

    Image picture() const;

    void focus() const;
    void key(const char* keysym) const;
    void moveTo(int x, int y) const;  // window coordinates
    void button(int number, bool press) const;

private:
    bool settleOnLine(std::size_t mark, const std::string& event, const std::string& awaited) const;
    void sendKey(const char* keysym) const;
    std::string logEnd() const;  // the last lines of the log, for failure messages

    mutable std::vector<std::string> logLines_;
    mutable std::size_t logBytesRead_ = 0;
    pid_t pid_ = -1;
    mutable int status_ = -1;
    std::string directory_;
    Window window_ = 0;
    bool eventLog_ = false;
    mutable std::string lastInput_;  // what the test sent last, for failure messages
};

// LD_PRELOAD as it is with `library` added after what it already holds.
std::string preloadAdding(const std::string& library);

// Runs a command to its end; its wait status. Output goes to `outputPath`.
int runCommand(const std::vector<std::string>& command, const std::string& outputPath);

}  // namespace e2e
