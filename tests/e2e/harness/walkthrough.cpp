// One run of the program: its process, its event log, and the waits that read
// the log to know when the program has done all it will do.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "harness.h"
#include "xtest_input.h"

namespace e2e {

namespace {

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

}  // namespace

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
    log_.path = directory_ + "/events";
    const std::string binary = start.binary.empty() ? setting("WALKTHROUGH_BINARY") : start.binary;
    const std::string eventLog = setting("WALKTHROUGH_EVENT_LOG_LIB");
    if (directory_.empty() || binary.empty() || (start.eventLog && eventLog.empty()) || !displayOpen()) {
        ADD_FAILURE() << "set WALKTHROUGH_BINARY and WALKTHROUGH_EVENT_LOG_LIB, and give a display";
        return;
    }
    Child child;
    child.command = start.prefix;
    child.command.push_back(binary);
    child.command.insert(child.command.end(), start.args.begin(), start.args.end());
    child.input = "/dev/null";
    child.output = directory_ + "/stdout";
    child.errors = directory_ + "/stderr";
    child.ownGroup = true;
    if (start.eventLog) {
        child.environment = {{"WALKTHROUGH_EVENT_LOG", log_.path}, {"LD_PRELOAD", preloadAdding(eventLog)}};
    }
    pid_ = spawn(child);
    if (pid_ < 0) {
        ADD_FAILURE() << "could not start " << binary << ": fork failed: " << std::strerror(errno);
        return;
    }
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
                exposedWithoutFrame = window_ == 0 && tookThenIdle(lines, 0, eventLine(Event::expose));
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
    EXPECT_EQ(title(), programTitle) << "the window that the program made has another title";
    if (start.eventLog) {
        // The window's first events (configure, expose) may still be on
        // their way and draw again. A key that draws nothing, sent now,
        // queues behind them: once it is taken, the start is over.
        focus();
        const std::size_t beforeSentinel = mark();
        sendOne(keyInput(startSentinel), "");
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
                const std::vector<WindowId> windows = programWindows();
                return std::find(windows.begin(), windows.end(), window_) == windows.end();
            },
            5.0);
    }
    for (const char* file : {"/events", "/stdout", "/stderr"}) {
        std::remove((directory_ + file).c_str());
    }
    rmdir(directory_.c_str());
}

std::string Walkthrough::title() const { return windowTitle(window_); }

Geometry Walkthrough::geometry() const { return windowGeometry(window_); }

std::vector<unsigned long> Walkthrough::cardinalProperty(const char* name) const
{
    return e2e::cardinalProperty(window_, name);
}

const std::vector<std::string>& Walkthrough::log() { return readMore(log_); }

int Walkthrough::countSince(std::size_t mark, const std::string& line)
{
    const std::vector<std::string>& lines = log();
    if (mark >= lines.size()) {
        return 0;
    }
    return static_cast<int>(std::count(lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end(), line));
}

bool Walkthrough::settle(std::size_t mark, Event event)
{
    return settleOnLine(mark, eventLine(event), describe(event));
}

bool Walkthrough::settleAll()
{
    const std::size_t beforeTaken = mark();
    sendOne(keyInput(inputTaken), "");
    return settleOnLine(beforeTaken, keyReleaseLine(inputTaken),
                        std::string("the release of the ") + inputTaken + " sent after all input");
}

bool Walkthrough::settleOnLine(std::size_t mark, const std::string& event, const std::string& awaited)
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
                sendOne(keyInput(inputTaken), "");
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

std::string Walkthrough::logEnd() { return eventLog_ ? lastLines(log()) : "it keeps no event log"; }

bool Walkthrough::running()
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
        sendOne(keyInput(inputTaken), "");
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
    Image image;
    std::string problem;
    if (!readWindow(window_, image, problem)) {
        ADD_FAILURE() << "could not read the program's window: " << problem;
    }
    return image;
}

}  // namespace e2e
