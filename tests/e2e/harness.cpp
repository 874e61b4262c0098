// gtest before Xlib, whose None and Bool macros would break it.
#include <gtest/gtest.h>
// clang-format off
#include "harness.h"
// clang-format on

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "opengl.h"
#include "reshape.h"
#include "scene.h"
#include "test_window.h"

namespace e2e {

namespace {

constexpr const char* windowTitle = "Deplacement de camera";
// Keys that draw nothing and that the tests do not send: one ends the start,
// the other shows that the program has taken all input sent before it.
constexpr const char* startSentinel = "F6";
constexpr const char* inputTaken = "F8";
// How long a wait lets a program take once its log or the X server can no
// longer tell the outcome: only a program that hangs waits it out.
constexpr double hangSeconds = 20.0;

// Polls `done` until it holds or the time is up; the program's own log and
// the X server are what it looks at, so this waits on events, not on time.
template <typename Condition>
bool waitUntil(Condition done, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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
    return type >= first && type < first + count ? names[type - first] : "event " + std::to_string(type);
}

std::string eventLine(int type) { return "event " + std::to_string(type); }

std::string keyReleaseLine(const char* keysym)
{
    return "key-release " + std::to_string(XKeysymToKeycode(e2e::display(), XStringToKeysym(keysym)));
}

// Whether the program took `line` after `mark`.
bool took(const std::vector<std::string>& lines, std::size_t mark, const std::string& line)
{
    return mark < lines.size() &&
           std::find(lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end(), line) != lines.end();
}

// Whether it took `line` after `mark` and then went idle, so that all it did
// about it is done.
bool tookThenIdle(const std::vector<std::string>& lines, std::size_t mark, const std::string& line)
{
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

// The window that the log names with the first frame, or 0.
Window windowIn(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        if (line.rfind("window ", 0) == 0) {
            return static_cast<Window>(std::stoul(line.substr(7)));
        }
    }
    return 0;
}

// A line of the log with X's names for its events and keys.
std::string readable(const std::string& line)
{
    if (line.rfind("event ", 0) == 0) {
        return eventName(std::stoi(line.substr(6)));
    }
    if (line.rfind("key-release ", 0) == 0) {
        const auto code = static_cast<KeyCode>(std::stoul(line.substr(12)));
        const char* name = XKeysymToString(XkbKeycodeToKeysym(e2e::display(), code, 0, 0));
        return std::string("key-release ") + (name != nullptr ? name : line.substr(12));
    }
    return line;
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

std::vector<char*> argumentVector(std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// The display's top-level windows, as the X server has them now.
std::vector<Window> topLevelWindows()
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> windows;
    if (XQueryTree(display(), DefaultRootWindow(display()), &root, &parent, &children, &count) == 0) {
        return windows;
    }
    windows.assign(children, children + count);
    if (children != nullptr) {
        XFree(children);
    }
    return windows;
}

// The program's windows on the display, found by their title.
std::vector<Window> programWindows()
{
    std::vector<Window> found;
    for (Window window : topLevelWindows()) {
        char* name = nullptr;
        if (XFetchName(display(), window, &name) != 0 && name != nullptr) {
            if (std::strcmp(name, windowTitle) == 0) {
                found.push_back(window);
            }
            XFree(name);
        }
    }
    return found;
}

// The viewable top-level window that carries the process's _NET_WM_PID, or 0.
Window windowOfProcess(pid_t pid)
{
    const Atom pidAtom = XInternAtom(display(), "_NET_WM_PID", False);
    for (Window window : topLevelWindows()) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long remaining = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display(), window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &remaining,
                               &value) != Success ||
            value == nullptr) {
            continue;
        }
        const bool ours = items == 1 && *reinterpret_cast<unsigned long*>(value) == static_cast<unsigned long>(pid);
        XFree(value);
        XWindowAttributes attributes{};
        if (ours && XGetWindowAttributes(display(), window, &attributes) != 0 && attributes.map_state == IsViewable) {
            return window;
        }
    }
    return 0;
}

}  // namespace

std::string setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

namespace {

// Windows of other programs come and go while the tests look at the tree;
// one gone before it is asked about is no error of the test's.
int ignoreVanishedWindows(Display* connection, XErrorEvent* error)
{
    if (error->error_code != BadWindow) {
        char text[128];
        XGetErrorText(connection, error->error_code, text, sizeof text);
        std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
    }
    return 0;
}

}  // namespace

Display* display()
{
    static Display* connection = [] {
        XSetErrorHandler(ignoreVanishedWindows);
        return XOpenDisplay(nullptr);
    }();
    return connection;
}

std::size_t programWindowCount() { return programWindows().size(); }

Image Image::columns(int first, int count) const
{
    Image part;
    part.width = count;
    part.height = height;
    for (int y = 0; y < height; ++y) {
        const auto row = rgb.begin() + 3 * (static_cast<std::ptrdiff_t>(y) * width + first);
        part.rgb.insert(part.rgb.end(), row, row + 3 * count);
    }
    return part;
}

Difference compare(const Image& a, const Image& b, int tolerance)
{
    Difference difference;
    if (a.width != b.width || a.height != b.height) {
        difference.pixelsOff = std::max(a.width * a.height, b.width * b.height);
        difference.largest = 255;
        return difference;
    }
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(a.rgb[i + c] - b.rgb[i + c]));
        }
        difference.largest = std::max(difference.largest, worst);
        difference.pixelsOff += worst > tolerance ? 1 : 0;
    }
    return difference;
}

Image differenceImage(const Image& a, const Image& b, int tolerance)
{
    Image out = a;
    for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(a.rgb[i + c] - b.rgb[i + c]));
        }
        for (std::size_t c = 0; c < 3; ++c) {
            out.rgb[i + c] = worst > tolerance ? (c == 0 ? 255 : 0) : static_cast<std::uint8_t>(a.rgb[i + c] / 3);
        }
    }
    return out;
}

bool writePng(const std::string& path, const Image& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
}

bool readPng(const std::string& path, Image& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

Image referenceFrame(const CameraState& view, int width, int height)
{
    // Large enough for every size a test asks for, and away from the
    // program's window so that neither covers the other.
    static const bool created = [] {
        openTestWindow("reference", 900, 200, 100, 400);
        return true;
    }();
    (void)created;
    return frameInCurrentWindow(view, width, height);
}

Image frameInCurrentWindow(const CameraState& view, int width, int height)
{
    camera = view;
    reshapeWindow(width, height);
    renderFrame(1);
    glFinish();

    Image image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> bottomUp(3u * width * height);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int y = height - 1; y >= 0; --y) {
        const auto row = bottomUp.begin() + 3 * static_cast<std::ptrdiff_t>(y) * width;
        image.rgb.insert(image.rgb.end(), row, row + 3 * width);
    }
    return image;
}

Start withArguments(const std::vector<std::string>& args)
{
    Start start;
    start.args = args;
    return start;
}

Start wrappedIn(const std::vector<std::string>& prefix)
{
    Start start;
    start.prefix = prefix;
    return start;
}

Walkthrough::Walkthrough(const Start& start)
{
    char pattern[] = "/tmp/walkthrough-e2e-XXXXXX";
    directory_ = mkdtemp(pattern) ? pattern : "";
    const std::string binary = start.binary.empty() ? setting("WALKTHROUGH_BINARY") : start.binary;
    const std::string eventLog = setting("WALKTHROUGH_EVENT_LOG_LIB");
    if (directory_.empty() || binary.empty() || (start.eventLog && eventLog.empty()) || display() == nullptr) {
        ADD_FAILURE() << "set WALKTHROUGH_BINARY and WALKTHROUGH_EVENT_LOG_LIB, and give a display";
        return;
    }
    std::vector<std::string> words = start.prefix;
    words.push_back(binary);
    words.insert(words.end(), start.args.begin(), start.args.end());

    pid_ = fork();
    if (pid_ == 0) {
        setpgid(0, 0);  // a group of its own, so that a wrapper's children end with it
        if (start.eventLog) {
            setenv("WALKTHROUGH_EVENT_LOG", (directory_ + "/events").c_str(), 1);
            setenv("LD_PRELOAD", preloadAdding(eventLog).c_str(), 1);
        }
        const int in = open("/dev/null", O_RDONLY);
        const int out = open((directory_ + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((directory_ + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv = argumentVector(words);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (pid_ < 0) {
        return;
    }
    setpgid(pid_, pid_);
    eventLog_ = start.eventLog;
    // GLUT presents a frame for an Expose before it next waits for events:
    // idle after one with no frame, it will present none.
    bool exposedWithoutFrame = false;
    waitUntil(
        [&] {
            if (!start.eventLog) {
                window_ = windowOfProcess(pid_);
            } else {
                // One reading of the log for both, so that a frame written
                // between two readings cannot go unseen.
                const std::vector<std::string>& lines = log();
                window_ = windowIn(lines);
                exposedWithoutFrame = window_ == 0 && tookThenIdle(lines, 0, eventLine(Expose));
            }
            return window_ != 0 || exposedWithoutFrame || !running();
        },
        start.startSeconds);
    if (exposedWithoutFrame) {
        ADD_FAILURE() << "waited for the program's first frame: it took its window's Expose and went idle without "
                         "presenting one; "
                      << logEnd();
        return;
    }
    if (window_ == 0) {
        if (running()) {
            ADD_FAILURE() << "waited " << start.startSeconds << " s for the program's window: it is still running and "
                          << (start.eventLog
                                  ? "has presented no frame, so it never mapped its window or it hangs; " + logEnd()
                                  : "no viewable window carries its process id");
        }
        return;
    }
    EXPECT_EQ(title(), windowTitle) << "the window that the program made has another title";
    if (start.eventLog) {
        // The window's first events (configure, expose) may still be on
        // their way and draw again. A key that draws nothing, sent now,
        // queues behind them: once it is taken, the start is over.
        focus();
        const std::size_t beforeSentinel = mark();
        sendKey(startSentinel);
        settleOnLine(beforeSentinel, keyReleaseLine(startSentinel), std::string("the start's ") + startSentinel);
    }
}

Walkthrough::~Walkthrough()
{
    if (pid_ > 0) {
        kill(-pid_, SIGKILL);  // whatever is left of its group
    }
    if (running()) {
        waitpid(pid_, &status_, 0);
    }
    // Its window goes with it; wait so that the next run starts alone.
    if (window_ != 0) {
        waitUntil(
            [this] {
                const std::vector<Window> windows = programWindows();
                return std::find(windows.begin(), windows.end(), window_) == windows.end();
            },
            5.0);
    }
    for (const char* file : {"/events", "/stdout", "/stderr"}) {
        std::remove((directory_ + file).c_str());
    }
    rmdir(directory_.c_str());
}

std::string Walkthrough::title() const
{
    char* name = nullptr;
    if (XFetchName(display(), window_, &name) == 0 || name == nullptr) {
        return "";
    }
    std::string found = name;
    XFree(name);
    return found;
}

const std::vector<std::string>& Walkthrough::log() const
{
    // Only what the program wrote since the last look is read: a long run's
    // log is read many times over.
    std::ifstream in(directory_ + "/events", std::ios::binary);
    in.seekg(static_cast<std::streamoff>(logBytesRead_));
    std::string line;
    while (std::getline(in, line) && !in.eof()) {  // a line without its newline is not finished
        logBytesRead_ += line.size() + 1;
        logLines_.push_back(line);
    }
    return logLines_;
}

int Walkthrough::countSince(std::size_t mark, const std::string& line) const
{
    const std::vector<std::string>& lines = log();
    if (mark >= lines.size()) {
        return 0;
    }
    return static_cast<int>(std::count(lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end(), line));
}

bool Walkthrough::settle(std::size_t mark, int eventType) const
{
    return settleOnLine(mark, eventLine(eventType), "a " + eventName(eventType));
}

bool Walkthrough::settleOnKey(std::size_t mark, const char* keysym) const
{
    return settleOnLine(mark, keyReleaseLine(keysym), std::string("the release of ") + keysym);
}

bool Walkthrough::settleOnLine(std::size_t mark, const std::string& event, const std::string& awaited) const
{
    // An event that the program has not taken may still be on its way, or
    // may never come (a press outside its window). Once the log has been
    // still for a moment, a key that does nothing is sent: the X server gives
    // the program all that came before it first, so once it has taken that
    // key and gone idle, what it has not taken will not come.
    constexpr auto stillness = std::chrono::milliseconds(100);
    const bool canTell = eventLog_ && window_ != 0;
    constexpr std::size_t notSent = static_cast<std::size_t>(-1);
    std::size_t beforeTaken = notSent;
    std::size_t linesSeen = 0;
    auto lastChange = std::chrono::steady_clock::now();
    bool ended = false;
    bool settled = false;
    bool cannotCome = false;
    waitUntil(
        [&] {
            ended = !running();  // before the log is read: once it has ended, its log is whole
            const std::vector<std::string>& lines = log();
            const bool taken = tookThenIdle(lines, mark, event);
            const bool allTaken =
                beforeTaken != notSent && tookThenIdle(lines, beforeTaken, keyReleaseLine(inputTaken));
            // With the key sent, it too is taken before this returns, so that
            // it cannot pass for input sent after.
            settled = taken && (beforeTaken == notSent || allTaken || ended);
            cannotCome = !taken && allTaken;
            if (settled || cannotCome || ended) {
                return true;
            }
            const auto now = std::chrono::steady_clock::now();
            if (lines.size() != linesSeen) {
                linesSeen = lines.size();
                lastChange = now;
            } else if (canTell && beforeTaken == notSent && now - lastChange > stillness) {
                beforeTaken = lines.size();
                sendKey(inputTaken);
            }
            return false;
        },
        hangSeconds);
    if (settled) {
        return true;
    }
    const bool taken = took(log(), mark, event);
    const std::string sent = lastInput_.empty() ? "" : " (the last input sent was " + lastInput_ + ")";
    if (cannotCome) {
        ADD_FAILURE() << "waited for the program to take " << awaited << " and go idle: it took all input sent, up "
                      << "to the " << inputTaken << " sent after it, and went idle without it" << sent << "; "
                      << logEnd();
    } else if (ended) {
        ADD_FAILURE() << "waited for the program to take " << awaited << " and go idle: it " << howItEnded(status_)
                      << (taken ? " after taking it" : " before taking it") << sent << "; " << logEnd();
    } else {
        ADD_FAILURE() << "waited " << hangSeconds << " s for the program to take " << awaited << " and go idle: "
                      << (taken ? "it took it and has not gone idle since, so it hangs" : "it has not taken it") << sent
                      << "; " << logEnd();
    }
    return false;
}

std::string Walkthrough::logEnd() const
{
    if (!eventLog_) {
        return "it keeps no event log";
    }
    const std::vector<std::string>& lines = log();
    if (lines.empty()) {
        return "its event log is empty";
    }
    constexpr std::size_t shown = 8;
    std::string text = lines.size() > shown ? "its event log ends: ..., " : "its event log: ";
    for (std::size_t i = lines.size() > shown ? lines.size() - shown : 0; i < lines.size(); ++i) {
        text += readable(lines[i]);
        text += i + 1 < lines.size() ? ", " : "";
    }
    return text;
}

bool Walkthrough::running() const
{
    if (pid_ <= 0 || status_ != -1) {
        return false;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return false;
    }
    return true;
}

int Walkthrough::waitForExit()
{
    if (!running()) {
        return status_;
    }
    const std::string awaited = lastInput_.empty() ? "no input" : lastInput_;
    // A key sent after all else: once the program has taken it and gone idle
    // it has taken everything that was to end it, and has not ended.
    const bool canTell = eventLog_ && window_ != 0;
    const std::size_t beforeTaken = mark();
    if (canTell) {
        sendKey(inputTaken);
    }
    bool idle = false;
    const bool ended = waitUntil(
        [&] {
            if (!running()) {
                return true;
            }
            idle = canTell && tookThenIdle(log(), beforeTaken, keyReleaseLine(inputTaken));
            return idle;
        },
        hangSeconds);
    if (idle) {
        ADD_FAILURE() << "waited for the program to exit: it took " << awaited << ", went idle and did not exit (it "
                      << "has taken the " << inputTaken << " sent after it too); " << logEnd();
    } else if (!ended) {
        ADD_FAILURE() << "waited " << hangSeconds << " s for the program to exit after " << awaited
                      << ": it is still running" << (canTell ? " and has not taken all input, so it hangs; " : "; ")
                      << logEnd();
    }
    return status_;
}

std::string Walkthrough::standardOutput() const { return readFile(directory_ + "/stdout"); }
std::string Walkthrough::standardError() const { return readFile(directory_ + "/stderr"); }

Image Walkthrough::picture() const
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display(), window_, &attributes);
    Image image;
    image.width = attributes.width;
    image.height = attributes.height;
    XImage* shot = XGetImage(display(), window_, 0, 0, static_cast<unsigned>(image.width),
                             static_cast<unsigned>(image.height), AllPlanes, ZPixmap);
    if (shot == nullptr) {
        return Image{};
    }
    image.rgb.reserve(3u * image.width * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.rgb.push_back(static_cast<std::uint8_t>((pixel & shot->red_mask) >> 16));
            image.rgb.push_back(static_cast<std::uint8_t>((pixel & shot->green_mask) >> 8));
            image.rgb.push_back(static_cast<std::uint8_t>(pixel & shot->blue_mask));
        }
    }
    XDestroyImage(shot);
    return image;
}

void Walkthrough::focus() const
{
    moveTo(5, 5);
    XSetInputFocus(display(), window_, RevertToPointerRoot, CurrentTime);
    XSync(display(), False);
}

void Walkthrough::key(const char* keysym) const
{
    lastInput_ = keysym;
    sendKey(keysym);
}

void Walkthrough::sendKey(const char* keysym) const
{
    const KeyCode code = XKeysymToKeycode(display(), XStringToKeysym(keysym));
    XTestFakeKeyEvent(display(), code, True, CurrentTime);
    XTestFakeKeyEvent(display(), code, False, CurrentTime);
    XSync(display(), False);
}

void Walkthrough::moveTo(int x, int y) const
{
    lastInput_ = "a move to " + std::to_string(x) + "," + std::to_string(y);
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display(), window_, DefaultRootWindow(display()), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display(), DefaultScreen(display()), rootX, rootY, CurrentTime);
    XSync(display(), False);
}

void Walkthrough::button(int number, bool press) const
{
    lastInput_ = std::string(press ? "a press" : "a release") + " of button " + std::to_string(number);
    XTestFakeButtonEvent(display(), static_cast<unsigned>(number), press ? True : False, CurrentTime);
    XSync(display(), False);
}

std::string preloadAdding(const std::string& library)
{
    const std::string already = setting("LD_PRELOAD");
    return already.empty() ? library : already + " " + library;
}

int runCommand(const std::vector<std::string>& command, const std::string& outputPath)
{
    std::vector<std::string> words = command;
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        std::vector<char*> argv = argumentVector(words);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    return status;
}

}  // namespace e2e
