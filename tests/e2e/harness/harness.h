// Drives the real walkthrough binary on a real X server: starts it with the
// event log preloaded, sends it XTest input, follows that input with the
// program's own controls (input_model.h), and reads back its window, to be
// compared with the pictures the program's own renderer draws
// (reference_frame.h). Xlib stays inside the harness: nothing here needs it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "camera.h"
#include "image.h"
#include "input_model.h"
#include "process.h"
#include "program_log.h"
#include "x_window.h"

namespace e2e {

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

// One input of a burst: a key pressed and released, the pointer moved to a
// place in the window's coordinates or by an amount, a button pressed or
// released.
struct Input {
    enum class Kind { key, moveTo, moveBy, button };
    Kind kind = Kind::key;
    const char* keysym = nullptr;
    int x = 0;
    int y = 0;
    int number = 0;  // of the button
    bool press = false;
};
Input keyInput(const char* keysym);
Input moveInput(int x, int y);
Input moveByInput(int dx, int dy);
Input buttonInput(int number, bool press);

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
    pid_t pid() const { return pid_; }
    std::string title() const;
    Geometry geometry() const;
    // A property of the window made of 32-bit items, such as _NET_WM_ICON.
    std::vector<unsigned long> cardinalProperty(const char* name) const;

    // Lines of the event log: "window ID" (before the first frame),
    // "event TYPE", "key-release KEYCODE", "frame", "error-check", "idle";
    // each reading takes in what the program has written since.
    const std::vector<std::string>& log();
    std::size_t mark() { return log().size(); }
    int countSince(std::size_t mark, const std::string& line);
    int framesSince(std::size_t mark) { return countSince(mark, "frame"); }

    // Waits until the program has taken `event` after `mark` and has then
    // gone idle, so all it did about it is done. A program that ends first,
    // or takes all input sent to it without that event, fails the test at
    // once; one that hangs, after a while.
    bool settle(std::size_t mark, Event event);
    // Waits until the program has taken all input sent so far and has gone
    // idle: the end of a burst, or of a flood of keys.
    bool settleAll();

    // Waits for the process to end; its wait status, or -1 when it did not
    // end. With the event log, a program that takes all input sent to it and
    // goes idle without ending fails the test at once; otherwise (under Wine,
    // or a program that hangs) the test fails after a while.
    int waitForExit();
    // Whether it still runs; once it has ended, its wait status is kept.
    bool running();

    std::string standardOutput() const;
    std::string standardError() const;

    // What the window shows; a display that cannot show the pictures as
    // they are compared fails the test.
    Image picture() const;

    // Each input waits until the X server has made its events.
    void focus();
    void key(const char* keysym);
    void moveTo(int x, int y);  // window coordinates
    void button(int number, bool press);
    void resize(int width, int height);
    // Inputs sent as fast as the X server takes them, with no wait in between.
    void burst(const std::vector<Input>& inputs);

    // The camera that the program's own controls make of all input sent
    // since the start, as GLUT hands it to the program.
    const CameraState& modelCamera() const { return model_.camera; }

private:
    bool settleOnLine(std::size_t mark, const std::string& event, const std::string& awaited);
    // Where the window is, for the pointer's input, once asked of the server.
    struct Placement {
        bool known = false;
        Point origin;  // on the screen
        Geometry size;
    };
    // Queues one input and follows it with the model.
    void send(const Input& input, Placement& placement);
    void sendOne(const Input& input, const std::string& description);
    std::string logEnd();  // the last lines of the log, for failure messages

    ProgramLog log_;
    pid_t pid_ = -1;
    int status_ = -1;
    std::string directory_;
    WindowId window_ = 0;
    bool eventLog_ = false;
    InputModel model_ = startedModel();
    std::string lastInput_;  // what the test sent last, for failure messages
};

}  // namespace e2e
