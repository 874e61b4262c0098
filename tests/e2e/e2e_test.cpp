// The real walkthrough binary on a real X server, driven by XTest input.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <regex>

#include "camera.h"
#include "harness.h"
#include "pillar_random.h"
#include "reference_frame.h"

namespace {

using e2e::Event;
using e2e::Image;
using e2e::Start;
using e2e::Walkthrough;

constexpr int leftButton = 1;
constexpr int middleButton = 2;
constexpr int rightButton = 3;

// Taken before any test runs, because cameraAfter overwrites the global camera of this process.
const CameraState startCamera = camera;

// The camera that the program's own rules make of a start camera.
CameraState cameraAfter(const std::function<void()>& rules)
{
    // The rules work on this test process's own global camera; the program under test has another
    // one in its own process. Starting over each time makes the result depend on the given rules
    // alone and not on earlier calls.
    camera = startCamera;
    rules();
    return camera;
}

// WEXITSTATUS is meaningful only after WIFEXITED. The -1 that waitForExit gives for a program that
// did not exit fails the first test, so it is not taken for a status.
bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// Each sends one input and waits until the program has done all it does
// about it; they give the number of frames it presented meanwhile.
int framesForKey(const Walkthrough& program, const char* keysym)
{
    // The mark is a position in the program's event log. It is taken before the key goes out, so
    // that neither the events nor the frames it causes can be missed. A key is a press and a
    // release, so the release is the one to wait for.
    const std::size_t mark = program.mark();
    program.key(keysym);
    EXPECT_TRUE(program.settle(mark, Event::keyRelease)) << keysym;
    return program.framesSince(mark);
}

// With press true the button stays down on the X server when this returns, so the caller has to
// send the matching release, or later moves would count as a drag.
int framesForButton(const Walkthrough& program, int number, bool press)
{
    const std::size_t mark = program.mark();
    program.button(number, press);
    EXPECT_TRUE(program.settle(mark, press ? Event::buttonPress : Event::buttonRelease));
    return program.framesSince(mark);
}

// x and y are relative to the window. A move makes a frame only during a left drag, so callers
// expect 1 there and 0 elsewhere.
int framesForMotion(const Walkthrough& program, int x, int y)
{
    const std::size_t mark = program.mark();
    program.moveTo(x, y);
    EXPECT_TRUE(program.settle(mark, Event::motion));
    return program.framesSince(mark);
}

// The window shows exactly what the program's renderer draws from `view`.
void expectPicture(const Walkthrough& program, const CameraState& view)
{
    // The reference is drawn at the size of the picture just taken, so this also works after a
    // resize. A tolerance of 0 lets no channel of any pixel differ.
    const Image shown = program.picture();
    const e2e::Difference difference = e2e::compare(shown, e2e::referenceFrame(view, shown.width, shown.height), 0);
    EXPECT_EQ(difference.pixelsOff, 0) << "largest channel difference " << difference.largest;
}

// googletest makes a new fixture object for each test, so each test has its own process, started
// when the member below is constructed and thus before SetUp.
class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can take a
        // started program for granted.
        ASSERT_TRUE(program.started()) << "the program did not show its window: " << program.standardError();
        // Key events go to the window that has the input focus, so without this the keys of the
        // tests would not reach the program.
        program.focus();
    }
    void TearDown() override
    {
        // The program prints a line for a pending OpenGL error, so empty output also means that no
        // frame of the test reported one. Tests that expect such a line do not use this fixture.
        EXPECT_EQ(program.standardOutput(), "");
        // In the sanitizer build, the program's own reports end up here.
        const std::string errors = program.standardError();
        EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
    }

    void expectShows(const CameraState& view) const { expectPicture(program, view); }

    Walkthrough program;
};

// The one window as the X server has it, then Escape ends the program.
void expectOpensTheWindowAndQuits(Walkthrough& program)
{
    // A fatal failure leaves only this function, not the test that called it; what follows needs a
    // started program.
    ASSERT_TRUE(program.started()) << program.standardError();
    EXPECT_EQ(e2e::programWindowCount(), 1u);
    const e2e::Geometry geometry = program.geometry();
    EXPECT_EQ(geometry.x, 50);
    EXPECT_EQ(geometry.y, 50);
    EXPECT_EQ(geometry.width, 450);
    EXPECT_EQ(geometry.height, 200);
    EXPECT_TRUE(geometry.viewable);
    EXPECT_EQ(program.title(), "Deplacement de camera");
    // Escape is a key like the others and reaches the program only once its window has the focus.
    program.focus();
    program.key("Escape");
    EXPECT_TRUE(exitedWith(program.waitForExit(), 0));
    EXPECT_EQ(program.standardOutput(), "");
}

void expectWindowGeometry(const std::vector<std::string>& args)
{
    Walkthrough program(e2e::withArguments(args));
    expectOpensTheWindowAndQuits(program);
}

// --- the harness itself --------------------------------------------------

// The failures that `run` reports, kept from failing the test that runs it.
std::vector<std::string> failuresOf(const std::function<void()>& run)
{
    ::testing::TestPartResultArray failures;
    {
        // While this object lives, failures raised on this thread go to the array instead of the
        // running test. The inner block ends its life before the messages are read, which puts
        // normal reporting back.
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        run();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < failures.size(); ++i) {
        // Copied out as strings, because the array and its results end with this function.
        messages.emplace_back(failures.GetTestPartResult(i).message());
    }
    return messages;
}

// What a start came to, with the failures that it reported caught.
struct CaughtStart {
    bool started = false;
    // Tells a harness that gave up on a live program from one that waited until the process had
    // ended.
    bool running = false;
    std::vector<std::string> failures;
};

// The program object lives entirely inside the caught run, so failures from its construction, its
// queries and its destruction all end up in the list. Both flags are read before it goes, since
// they describe the live process.
CaughtStart startCatchingFailures(const Start& start)
{
    CaughtStart caught;
    caught.failures = failuresOf([&] {
        Walkthrough program(start);
        caught.started = program.started();
        caught.running = program.running();
    });
    return caught;
}

// A start of the harness's stand-in program with one fault.
Start faultyProgram(const char* fault)
{
    Start start;
    start.binary = e2e::setting("WALKTHROUGH_FAULTY_PROGRAM");
    if (start.binary.empty()) {
        ADD_FAILURE() << "set WALKTHROUGH_FAULTY_PROGRAM";
        // The failure above is not fatal, so the caller still gets a Start that it can run: false
        // exits at once and shows no window.
        start.binary = "false";
    }
    start.args = {fault};
    return start;
}

TEST(Harness, FindsTheWindowThatTheProgramMadeAndFailsOnAnotherTitle)
{
    // The window is found although its title is wrong, so the start succeeds, and the title is the
    // single failure reported.
    const CaughtStart start = startCatchingFailures(faultyProgram("another-title"));
    EXPECT_TRUE(start.started);
    ASSERT_EQ(start.failures.size(), 1u);
    EXPECT_NE(start.failures[0].find("\"Deplacement de camera (copy)\""), std::string::npos) << start.failures[0];
}

// Each wait ends as soon as the event log shows that what it awaits cannot
// come any more, and says so; none of these waits for a clock.
TEST(Harness, FailsAtOnceOnAProgramThatTakesEscapeAndDoesNotExit)
{
    Walkthrough program(faultyProgram("ignores-keys"));
    ASSERT_TRUE(program.started());
    program.focus();
    program.key("Escape");
    int status = 0;
    // Only the wait is caught. Failures of the start or of the key before it would still fail this
    // test directly.
    const std::vector<std::string> failures = failuresOf([&] { status = program.waitForExit(); });
    // -1 stands for no exit status, as the program is still running.
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(program.running());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("took Escape, went idle and did not exit"), std::string::npos) << failures[0];
}

TEST(Harness, FailsAtOnceOnAWindowThatShowsNoFrame)
{
    const CaughtStart start = startCatchingFailures(faultyProgram("no-frame"));
    EXPECT_FALSE(start.started);
    // A program that is still alive shows that the harness gave up on the evidence of the log and
    // did not wait for an exit.
    EXPECT_TRUE(start.running) << "the harness waited for the process instead of the frame";
    ASSERT_EQ(start.failures.size(), 1u);
    EXPECT_NE(start.failures[0].find("took its window's Expose and went idle without presenting"), std::string::npos)
        << start.failures[0];
}

TEST(Harness, FailsAtOnceOnAProgramThatEndsBeforeWhatIsAwaited)
{
    Walkthrough program(faultyProgram("ends-on-a-click"));
    ASSERT_TRUE(program.started());
    program.focus();
    const std::size_t mark = program.mark();
    program.button(leftButton, true);
    // Starts true, so the check below passes only if settle really ran and returned false.
    bool settled = true;
    // The release has not been sent at this point. The program ends on the press, so the release
    // can no longer arrive, and settle has to notice that from the exit.
    const std::vector<std::string> failures = failuresOf([&] { settled = program.settle(mark, Event::buttonRelease); });
    program.button(leftButton, false);  // the server's button, held for the next test otherwise
    EXPECT_FALSE(settled);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("take a ButtonRelease and go idle: it exited with status 3 before taking it"),
              std::string::npos)
        << failures[0];
}

TEST(Harness, FailsAtOnceOnAProgramThatHasTakenAllInputWithoutTheAwaitedEvent)
{
    Walkthrough program(faultyProgram("tiny-window"));
    ASSERT_TRUE(program.started());
    program.focus();
    // The keyboard focus stays with the program while the pointer is outside it. The press
    // therefore passes it by, but the F8 that the harness sends afterwards arrives and proves that
    // all earlier input has been taken.
    program.moveTo(220, 90);  // outside its window, where no one takes a press
    const std::size_t mark = program.mark();
    program.button(leftButton, true);
    bool settled = true;
    const std::vector<std::string> failures = failuresOf([&] { settled = program.settle(mark, Event::buttonPress); });
    // Button state belongs to the X server and outlives this program, so the press is undone here
    // as well.
    program.button(leftButton, false);
    EXPECT_FALSE(settled);
    EXPECT_TRUE(program.running());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("take a ButtonPress and go idle: it took all input sent, up to the F8 sent after it, "
                               "and went idle without it"),
              std::string::npos)
        << failures[0];
}

// The model takes what the program takes: a press outside its window, and
// the drag that follows, reach no one; keys and a drag begun inside do.
TEST(Harness, TheModelFollowsOnlyTheInputThatReachesTheProgram)
{
    Walkthrough program;
    ASSERT_TRUE(program.started());
    program.focus();
    // The window opens at x = 50, so -30 in window coordinates is 20 on the screen.
    program.moveTo(-30, 100);  // on the screen, left of the window
    program.button(leftButton, true);
    // X gives the pointer events of a held button to the window where the press happened. This
    // move over the program's window therefore does not reach it as a drag, and the camera must
    // stay at its start.
    program.moveTo(200, 50);
    program.button(leftButton, false);
    ASSERT_TRUE(program.settleAll());
    expectPicture(program, program.modelCamera());
    EXPECT_EQ(program.modelCamera().x, startCamera.x);
    EXPECT_EQ(program.modelCamera().heading, startCamera.heading);

    program.key("Up");
    program.key("Left");
    // Sent in one go without waiting between the inputs. The relative move goes from (220, 90) to
    // (180, 120), so the drag has one absolute and one relative step for the model to follow.
    program.burst({e2e::moveInput(200, 100), e2e::buttonInput(leftButton, true), e2e::moveInput(220, 90),
                   e2e::moveByInput(-40, 30), e2e::buttonInput(leftButton, false)});
    ASSERT_TRUE(program.settleAll());
    expectPicture(program, program.modelCamera());
    // The picture would also match if neither side had moved; these two checks rule that out.
    EXPECT_NE(program.modelCamera().z, startCamera.z);
    EXPECT_NE(program.modelCamera().heading, startCamera.heading);
}

// Only a program that never maps its window, or hangs, waits for a clock.
TEST(Harness, GivesUpOnAStartThatShowsNoWindow)
{
    // Bounds the default time limit, because this test sits through all of it.
    EXPECT_LE(Start{}.startSeconds, 20.0);
    Start start;
    // sleep never opens a window and outlasts the limit by far, so the start ends by the clock
    // while the process is still running.
    start.binary = "sleep";
    start.args = {"600"};
    const CaughtStart caught = startCatchingFailures(start);
    EXPECT_FALSE(caught.started);
    EXPECT_TRUE(caught.running) << "the harness waited for the process instead of the window";
    ASSERT_EQ(caught.failures.size(), 1u);
    EXPECT_NE(caught.failures[0].find("s for the program's window: it is still running and has presented no frame"),
              std::string::npos)
        << caught.failures[0];
}

TEST(Harness, ALibraryPreloadedIntoTheTestsReachesTheProgram)
{
    const std::string probeLog = e2e::setting("WALKTHROUGH_PROBE_LOG");
    ASSERT_NE(e2e::setting("LD_PRELOAD"), "");
    ASSERT_FALSE(probeLog.empty());
    Walkthrough program;
    ASSERT_TRUE(program.started()) << "the event log did not reach the program";
    std::ifstream in(probeLog);
    bool reached = false;
    for (std::string line; std::getline(in, line);) {
        // A line counts only if it is exactly the process number, a space and the path of the
        // binary, so lines of other processes in the same log do not match. Once a line has
        // matched, reached stays true.
        reached = reached || line == std::to_string(program.pid()) + " " + e2e::setting("WALKTHROUGH_BINARY");
    }
    EXPECT_TRUE(reached) << "no line for process " << program.pid() << " in " << probeLog;
}

TEST(Window, OpensAt50By50With450By200AndItsTitle) { expectWindowGeometry({}); }

TEST(Window, GeometryOptionsDoNotChangeTheWindow)
{
    // The helper still expects 450 by 200 at (50, 50), so these options must have no effect on
    // either size or position.
    expectWindowGeometry({"-geometry", "100x100+300+300"});
    expectWindowGeometry({"-geometry", "=640x480-0-0"});
}

using Input = Program;

TEST_F(Input, FirstFrameIsTheStartViewAndNothingRedrawsUnasked)
{
    expectShows(startCamera);
    // Only input makes frames: the pointer moving over the window with no
    // button held asks for none.
    EXPECT_EQ(framesForMotion(program, 300, 150), 0);
    EXPECT_EQ(framesForMotion(program, 10, 10), 0);
}

TEST_F(Input, ArrowKeysStepAndTurnOneFrameAPress)
{
    struct Case {
        const char* keysym;
        int presses;
        void (*rule)();
    };
    const Case cases[] = {
        {"Up", 12, [] { stepCamera(+arrowStep); }},
        {"Left", 15, [] { turnCamera(+arrowTurn); }},
        {"Down", 5, [] { stepCamera(-arrowStep); }},
        {"Right", 4, [] { turnCamera(-arrowTurn); }},
    };
    // Collects the rules of all presses so far, over all cases. The camera is replayed from the
    // start in the same order, since a step depends on the heading at that moment and float sums
    // depend on their order. After the Down case that means 12 steps, 15 turns and 5 steps back.
    std::vector<void (*)()> applied;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keysym);
        for (int i = 0; i < c.presses; ++i) {
            // Waiting for each press to settle keeps GLUT from merging several redraw requests
            // into one frame, which would spoil the count.
            ASSERT_EQ(framesForKey(program, c.keysym), 1);
            applied.push_back(c.rule);
        }
        expectShows(cameraAfter([&] {
            for (auto rule : applied) {
                rule();
            }
        }));
    }
}

// How far the pillars moved to the right between two pictures: the columns'
// counts of pillar pixels above the horizon, matched at the best shift.
int horizontalShift(const Image& before, const Image& after)
{
    // The camera looks level, so the horizon lies at half the height and the rows above it hold
    // just sky and pillars. Whatever is not the grey 153 background there counts as pillar.
    const auto pillarColumns = [](const Image& image) {
        std::vector<int> counts(static_cast<std::size_t>(image.width), 0);
        for (int y = 0; y < image.height / 2; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::size_t i = 3 * (static_cast<std::size_t>(y) * image.width + x);
                const bool sky = image.rgb[i] == 153 && image.rgb[i + 1] == 153 && image.rgb[i + 2] == 153;
                counts[static_cast<std::size_t>(x)] += sky ? 0 : 1;
            }
        }
        return counts;
    };
    const std::vector<int> from = pillarColumns(before);
    const std::vector<int> to = pillarColumns(after);
    int best = 0;
    long bestMatch = -1;
    // Tries each shift within 80 pixels and multiplies the column counts that would then lie on
    // top of each other. The sum is greatest where tall columns meet tall columns. Both pictures
    // must have the same width.
    for (int shift = -80; shift <= 80; ++shift) {
        long match = 0;
        // The bounds keep both x and x - shift inside the picture: a shift of 30 runs from 30 to
        // the right edge, a shift of -30 from 0 to 30 short of it.
        for (int x = std::max(0, shift); x < std::min(before.width, before.width + shift); ++x) {
            match += static_cast<long>(from[static_cast<std::size_t>(x - shift)]) * to[static_cast<std::size_t>(x)];
        }
        // Strictly greater, so the first of several equal matches stays. As bestMatch starts at
        // -1, even a match of 0 is taken, and two pictures without pillars give -80.
        if (match > bestMatch) {
            bestMatch = match;
            best = shift;
        }
    }
    return best;
}

TEST_F(Input, LeftArrowSwingsTheViewTowardPlusXSoTheSceneMovesRight)
{
    const Image before = program.picture();
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(framesForKey(program, "Left"), 1);
    }
    // 0.3 radian at a focal length of 100 / tan 30 degrees: about 52 pixels.
    const int shift = horizontalShift(before, program.picture());
    // The range is wide because a turn moves columns near the edges of a perspective view further
    // than those in the middle.
    EXPECT_GT(shift, 35);
    EXPECT_LT(shift, 70);
    // Ten presses undo the left turn and ten more go as far to the other side, so the shift
    // against the first picture changes its sign.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(framesForKey(program, "Right"), 1);
    }
    EXPECT_LT(horizontalShift(before, program.picture()), -35);
}

TEST_F(Input, OnlyEnterAmongOrdinaryKeysPresentsAFrame)
{
    const Image first = program.picture();
    for (const char* keysym : {"a", "q", "z", "5", "0", "space", "Tab", "BackSpace", "F1", "F12", "Home", "End",
                               "Prior", "Next", "Insert"}) {
        EXPECT_EQ(framesForKey(program, keysym), 0) << keysym;
    }
    // framesForKey keeps its mark to itself, so a second one is taken here to find where the lines
    // of this frame begin in the log.
    const std::size_t mark = program.mark();
    EXPECT_EQ(framesForKey(program, "Return"), 1);
    EXPECT_EQ(program.picture(), first);
    // The frame checks for an OpenGL error once, after presenting.
    const std::vector<std::string> log = program.log();
    std::vector<std::string> frameLines;
    for (std::size_t i = mark; i < log.size(); ++i) {
        // Other entries, such as the key events, are dropped. The comparison below then demands
        // exactly one frame and one check, in that order.
        if (log[i] == "frame" || log[i] == "error-check") {
            frameLines.push_back(log[i]);
        }
    }
    EXPECT_EQ(frameLines, (std::vector<std::string>{"frame", "error-check"}));
}

TEST_F(Input, LeftDragWalksAndTurnsAsItGoes)
{
    EXPECT_EQ(framesForMotion(program, 200, 100), 0);
    EXPECT_EQ(framesForButton(program, leftButton, true), 0);
    // 10 pixels up and 20 right: 0.2 forward, then 0.1 radian left.
    EXPECT_EQ(framesForMotion(program, 220, 90), 1);
    // From (200, 100) to (220, 90) is 20 to the right and 10 up. Window y grows downward, so the
    // second argument is the old y minus the new one and is positive for a move up.
    expectShows(cameraAfter([] { dragCamera(20, 10.0f); }));
    // Measured from the last position, (220, 90), and not from the press: 40 to the left and 40
    // down, hence the -40 and -40 replayed below.
    EXPECT_EQ(framesForMotion(program, 180, 130), 1);
    EXPECT_EQ(framesForButton(program, leftButton, false), 0);
    // The button is up again, so even a long move neither draws nor changes the camera.
    EXPECT_EQ(framesForMotion(program, 300, 20), 0);
    expectShows(cameraAfter([] {
        dragCamera(20, 10.0f);
        dragCamera(-40, -40.0f);
    }));
}

TEST_F(Input, RightAndMiddleDragsAndALonePressDoNothing)
{
    for (int number : {rightButton, middleButton, leftButton}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(framesForMotion(program, 200, 100), 0);
        EXPECT_EQ(framesForButton(program, number, true), 0);
        // A move with the left button down would walk the camera, so the left button is only
        // pressed and released.
        if (number != leftButton) {
            EXPECT_EQ(framesForMotion(program, 250, 40), 0);
        }
        EXPECT_EQ(framesForButton(program, number, false), 0);
    }
    expectShows(startCamera);
}

TEST_F(Input, RightPressDuringALeftDragStopsItUntilTheLeftIsPressedAgain)
{
    EXPECT_EQ(framesForMotion(program, 200, 100), 0);
    EXPECT_EQ(framesForButton(program, leftButton, true), 0);
    EXPECT_EQ(framesForMotion(program, 200, 95), 1);
    EXPECT_EQ(framesForButton(program, rightButton, true), 0);
    // The left button is still down, but the press of the right one has ended the drag.
    EXPECT_EQ(framesForMotion(program, 230, 80), 0);
    EXPECT_EQ(framesForButton(program, rightButton, false), 0);
    // Releasing the right button does not resume it, although the left one has been down all
    // along.
    EXPECT_EQ(framesForMotion(program, 240, 70), 0);
    EXPECT_EQ(framesForButton(program, leftButton, false), 0);
    EXPECT_EQ(framesForButton(program, leftButton, true), 0);
    // The new press at (240, 70) is the new origin, so this is a drag of 10 up. Counted from the
    // last dragged position, (200, 95), it would be 40 to the right and 35 up.
    EXPECT_EQ(framesForMotion(program, 240, 60), 1);
    EXPECT_EQ(framesForButton(program, leftButton, false), 0);
    expectShows(cameraAfter([] {
        dragCamera(0, 5.0f);
        dragCamera(0, 10.0f);
    }));
}

TEST_F(Input, ResizedTo900By200TheSceneWidensWithTheSameVerticalField)
{
    const Image narrow = program.picture();
    const std::size_t mark = program.mark();
    program.resize(900, 200);
    ASSERT_TRUE(program.settle(mark, Event::configure));
    // At least one and not exactly one: a resize may bring the program more than one event that
    // asks for a redraw.
    EXPECT_GE(program.framesSince(mark), 1);
    const Image wide = program.picture();
    ASSERT_EQ(wide.width, 900);
    expectShows(startCamera);
    // The middle of the wide view is the narrow view: widened, not stretched.
    const e2e::Difference middle = e2e::compare(wide.columns(225, 450), narrow, 2);
    // 450 * 200 / 1000 is 90, so fewer than 90 of the 90,000 pixels may differ by more than 2.
    EXPECT_LT(middle.pixelsOff, 450 * 200 / 1000) << "largest channel difference " << middle.largest;
}

TEST_F(Input, EscapeEndsTheProgramWithStatusZero)
{
    program.key("Escape");
    EXPECT_TRUE(exitedWith(program.waitForExit(), 0));
}

// Uses no fixture, because Program would fail at the end on any standard output, and this test
// expects some.
TEST(ErrorReport, APendingErrorIsPrintedOnceAfterItsFrame)
{
    const std::string line = "Attention, erreur OpenGL 1280\n";
    // The program inherits the variable when it is constructed on the next line. It is removed
    // right after that, so that programs started by later tests run without it.
    setenv("WALKTHROUGH_BREAK_FRAME", "2", 1);  // an invalid enumerant after frame 2
    Walkthrough program;
    unsetenv("WALKTHROUGH_BREAK_FRAME");
    ASSERT_TRUE(program.started());
    program.focus();
    // Frame 1 is the one drawn at the start and comes before the broken one, so nothing may have
    // been printed yet.
    EXPECT_EQ(program.standardOutput(), "");

    // Each Enter draws one frame, here frames 2 to 4. The output is compared as a whole since the
    // start, so a single line after frames 3 and 4 shows that the error was not reported again.
    for (int frame = 2; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        const std::size_t mark = program.mark();
        program.key("Return");
        ASSERT_TRUE(program.settle(mark, Event::keyRelease));
        EXPECT_EQ(program.framesSince(mark), 1);
        EXPECT_EQ(program.standardOutput(), line);
    }
    program.key("Escape");
    EXPECT_TRUE(exitedWith(program.waitForExit(), 0));
    EXPECT_EQ(program.standardOutput(), line);
}

// Under CI a missing tool fails the run; elsewhere the test is skipped.
bool haveTool(const char* name)
{
    // command is built into the shell and not a program of its own, hence the sh. It gives 0 only
    // when the name is found.
    return e2e::runCommand({"sh", "-c", std::string("command -v ") + name}, "/dev/null") == 0;
}
// A macro and not a function, because FAIL and GTEST_SKIP return from the function they stand in,
// which has to be the test itself.
#define REQUIRE_TOOL(name)                     \
    if (!haveTool(name)) {                     \
        if (e2e::setting("CI") == "true") {    \
            FAIL() << name << " is missing";   \
        }                                      \
        GTEST_SKIP() << name << " is missing"; \
    }

std::string artifactPath(const std::string& name)
{
    const std::string directory = e2e::setting("WALKTHROUGH_ARTIFACTS");
    // The result is ignored because the directory often exists already. Only the last part of the
    // path is created, so its parent must be there.
    mkdir(directory.c_str(), 0755);
    return directory + "/" + name;
}

struct Call {
    std::string name;
    std::string arguments;
    // Puts the call back into the form of the dump, without its number and result, for comparison
    // with an expected line.
    std::string text() const { return name + "(" + arguments + ")"; }
};

// The calls of a dumped trace, with the call numbers taken off.
std::vector<Call> readDump(const std::string& path)
{
    // The number in front, a result and a fake mark are matched but not kept: "57 glGetError() =
    // GL_NO_ERROR" gives the name glGetError and empty arguments.
    static const std::regex line(R"(^\d+ (\w+)\((.*)\)( = .*)?( // fake)?$)");
    std::vector<Call> calls;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        std::smatch match;
        // The whole line has to match, so blank lines and other text in the dump are passed over.
        if (std::regex_match(text, match, line)) {
            calls.push_back({match[1], match[2]});
        }
    }
    return calls;
}

// Numbers in an argument list, in order: "x = -9.24, y = 1" gives -9.24, 1.
std::vector<float> numbers(const std::string& arguments)
{
    // Digits inside names count too, so GL_LIGHT0 would give a 0. It is used for glTranslatef and
    // glRotatef, whose arguments are plain numbers with names free of digits.
    static const std::regex number(R"(-?\d+(\.\d+)?(e-?\d+)?)");
    std::vector<float> values;
    for (auto it = std::sregex_iterator(arguments.begin(), arguments.end(), number); it != std::sregex_iterator();
         ++it) {
        values.push_back(std::stof(it->str()));
    }
    return values;
}

// Checks one frame's calls, from the clear at `i` to the swap, and leaves
// `i` on the swap.
void expectFrame(const std::vector<Call>& calls, std::size_t& i)
{
    const std::size_t at = i;
    // The assertion leaves only this lambda. At the end of the dump each further expectation fails
    // without reading past the calls. A wrong text still moves i on, so one changed call gives one
    // failure, while a missing or extra one shifts all that follow.
    const auto expectNext = [&](const std::string& text) {
        ASSERT_LT(i, calls.size());
        EXPECT_EQ(calls[i].text(), text) << "call " << i - at << " of the frame";
        ++i;
    };
    expectNext("glClearColor(red = 0.6, green = 0.6, blue = 0.6, alpha = 1)");
    expectNext("glClear(mask = GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT)");
    expectNext("glPushMatrix()");
    // gluLookAt from (0, 0.5, 0) toward +Z: a turn of half a circle about Y, then the eye.
    expectNext("glMultMatrixf(m = {-1, 0, -0, 0, 0, 1, -0, 0, 0, -0, -1, 0, 0, 0, 0, 1})");
    expectNext("glTranslated(x = -0, y = -0.5, z = -0)");
    for (const char* cap : {"GL_LIGHTING", "GL_LIGHT0", "GL_DEPTH_TEST", "GL_NORMALIZE"}) {
        expectNext(std::string("glEnable(cap = ") + cap + ")");
    }
    // OpenGL transforms a light position by the model-view matrix of the moment it is set. It has
    // to come after the view's two calls, or the light would move with the camera instead of
    // staying at (1, 1, -1) in the world.
    expectNext("glLightfv(light = GL_LIGHT0, pname = GL_POSITION, params = {1, 1, -1, 1})");
    expectNext("glPushMatrix()");
    expectNext("glNormal3f(nx = 0, ny = 1, nz = 0)");
    // The floor is drawn in one pass for each colour, the white squares with odd x + z first. Each
    // pass has 200 of the 400 squares, so the colour is set just twice.
    for (const auto& [colour, parity] : {std::pair<const char*, int>{"{1, 1, 1, 1}", 1}, {"{0.1, 0.7, 0.6, 1}", 0}}) {
        expectNext(std::string("glMaterialfv(face = GL_FRONT, pname = GL_DIFFUSE, params = ") + colour + ")");
        expectNext(std::string("glColor4fv(v = ") + colour + ")");
        expectNext("glBegin(mode = GL_QUADS)");
        for (int x = -10; x < 10; ++x) {
            for (int z = -10; z < 10; ++z) {
                // In C++ the remainder of a negative number is not positive: -19 % 2 is -1. Adding
                // 2 and taking the remainder again makes it 1, so squares on the negative side
                // keep the checkerboard going.
                if (((x + z) % 2 + 2) % 2 != parity) {
                    continue;
                }
                // The corners go round the square, so the first and the third are opposite each
                // other.
                for (const auto& [cx, cz] : {std::pair<int, int>{x, z}, {x + 1, z}, {x + 1, z + 1}, {x, z + 1}}) {
                    expectNext("glVertex3f(x = " + std::to_string(cx) + ", y = 0, z = " + std::to_string(cz) + ")");
                }
            }
        }
        expectNext("glEnd()");
    }
    expectNext("glMaterialfv(face = GL_FRONT, pname = GL_DIFFUSE, params = {1, 1, 0, 1})");
    expectNext("glColor4fv(v = {1, 1, 0, 1})");
    // The same seed and the same generator give the poses that the program has to send, in the
    // same order.
    seedPillarRandom(0);
    for (int k = 0; k < 100; ++k) {
        SCOPED_TRACE("pillar " + std::to_string(k));
        const PillarPose pose = nextPillarPose();
        expectNext("glPushMatrix()");
        // The next calls are read directly and not through expectNext, so the bounds are checked
        // here first.
        ASSERT_LT(i + 2, calls.size());
        EXPECT_EQ(calls[i].name, "glTranslatef");
        // The cube is 1 high before the scale by 2, so with its centre at y = 1 the pillar stands
        // on the floor.
        EXPECT_EQ(numbers(calls[i].arguments), (std::vector<float>{pose.x, 1.0f, pose.z}));
        EXPECT_EQ(calls[i + 1].name, "glRotatef");
        EXPECT_EQ(numbers(calls[i + 1].arguments), (std::vector<float>{static_cast<float>(pose.degrees), 0, 1, 0}));
        i += 2;
        expectNext("glScalef(x = 0.1, y = 2, z = 0.1)");
        // Then GLUT's solid cube, up to the pillar's pop.
        int draws = 0;
        // How GLUT draws its cube is left open: the loop passes over whatever it calls and counts
        // the names that begin with glDraw, and glBegin. One such call is enough to show that
        // something was drawn.
        for (; i < calls.size() && calls[i].name != "glPopMatrix"; ++i) {
            draws += calls[i].name.rfind("glDraw", 0) == 0 || calls[i].name == "glBegin" ? 1 : 0;
        }
        EXPECT_GE(draws, 1);
        expectNext("glPopMatrix()");
    }
    // The two matrices still open are popped here: the one pushed before the floor, then the one
    // that holds the view.
    expectNext("glPopMatrix()");
    expectNext("glPopMatrix()");
    expectNext("glFlush()");
    // glutSwapBuffers flushes once more before the swap.
    expectNext("glFlush()");
    // i stays on the swap and is not moved past it, since the caller's loop does that step.
    ASSERT_LT(i, calls.size());
    EXPECT_EQ(calls[i].name, "glXSwapBuffers");
}

TEST(Trace, EachFrameMakesTheSceneCallsInOrderAndOnlyOnDemand)
{
    REQUIRE_TOOL("apitrace");
    const std::string trace = artifactPath("walkthrough.trace");
    // An old trace goes first, so that a recording that failed cannot be mistaken for a new one.
    std::remove(trace.c_str());
    {
        // The program runs in a block of its own and has exited before the trace is dumped, so
        // that the file is complete.
        Walkthrough program(e2e::wrappedIn({"apitrace", "trace", "--output=" + trace}));
        ASSERT_TRUE(program.started()) << program.standardError();
        program.focus();
        EXPECT_EQ(framesForKey(program, "Return"), 1);
        // A key that draws nothing, between two that do, shows that frames come only on demand:
        // the total below stays at three.
        EXPECT_EQ(framesForKey(program, "a"), 0);
        EXPECT_EQ(framesForKey(program, "Return"), 1);
        program.key("Escape");
        EXPECT_TRUE(exitedWith(program.waitForExit(), 0));
        EXPECT_EQ(program.standardOutput(), "");
    }
    const std::string dump = artifactPath("walkthrough.dump");
    ASSERT_EQ(e2e::runCommand({"apitrace", "dump", "--color=never", trace}, dump), 0);
    const std::vector<Call> calls = readDump(dump);

    // The first pillar and the hundredth, as they reach OpenGL.
    std::vector<std::string> translations;
    for (const Call& call : calls) {
        if (call.name == "glTranslatef") {
            translations.push_back(call.arguments);
        }
        // The scene is sent afresh in each frame, so calls that store lists, textures or buffers
        // must be absent from the whole run, also outside the frames.
        for (const char* stored : {"glGenLists", "glNewList", "glCallList", "glGenTextures", "glBindTexture",
                                   "glTexImage2D", "glGenBuffers", "glBindBuffer", "glBufferData"}) {
            EXPECT_NE(call.name, stored);
        }
    }
    // Three frames of 100 pillars. The view's own move is a glTranslated and so is not among them.
    ASSERT_EQ(translations.size(), 300u);
    // Fixed values, because expectFrame takes its poses from the same generator as the program and
    // would not notice if the generator changed.
    EXPECT_EQ(translations[0], "x = -9.24, y = 1, z = 4.38");
    EXPECT_EQ(translations[99], "x = -6.2, y = 1, z = -0.5");

    // Three frames (the first, then one per Enter), each the same calls.
    std::size_t frames = 0;
    // expectFrame moves i to the frame's swap, so the loop goes on behind it. Calls outside a
    // frame, such as those of the setup, are passed over.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name == "glClearColor") {
            SCOPED_TRACE("frame " + std::to_string(frames));
            expectFrame(calls, i);
            ++frames;
        }
    }
    EXPECT_EQ(frames, 3u);
    // As many swaps as frames, so nothing was presented without a full frame before it.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const Call& c) { return c.name == "glXSwapBuffers"; }), 3);
}

// Reference pictures of the real program's window after real input. With
// WALKTHROUGH_REGENERATE set the pictures are written there instead.
TEST(Images, WindowMatchesTheReferencePictures)
{
    struct Case {
        const char* name;
        std::function<void(const Walkthrough&)> input;
    };
    const Case cases[] = {
        {"first-frame", [](const Walkthrough&) {}},
        {"walked",
         [](const Walkthrough& program) {
             for (int i = 0; i < 15; ++i) {
                 framesForKey(program, "Up");
             }
         }},
        {"turned",
         [](const Walkthrough& program) {
             for (int i = 0; i < 25; ++i) {
                 framesForKey(program, "Left");
             }
             for (int i = 0; i < 10; ++i) {
                 framesForKey(program, "Down");
             }
         }},
        {"dragged",
         [](const Walkthrough& program) {
             framesForMotion(program, 225, 150);
             framesForButton(program, 1, true);
             framesForMotion(program, 185, 60);
             framesForButton(program, 1, false);
         }},
    };
    // A channel may be off by 2, on at most 0.1% of the pixels.
    constexpr int tolerance = 2;
    // 90 pixels of the window's 90,000.
    constexpr int pixelsAllowed = 450 * 200 / 1000;
    const std::string regenerate = e2e::setting("WALKTHROUGH_REGENERATE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new program for each case, so the input of one picture cannot carry over into the
        // next.
        Walkthrough program;
        ASSERT_TRUE(program.started());
        program.focus();
        c.input(program);
        const Image shown = program.picture();
        if (!regenerate.empty()) {
            EXPECT_TRUE(e2e::writePng(regenerate + "/" + c.name + ".png", shown));
            // A run that writes new references compares nothing.
            continue;
        }
        Image reference;
        ASSERT_TRUE(e2e::readPng(e2e::setting("WALKTHROUGH_REFERENCES") + "/" + c.name + ".png", reference));
        const e2e::Difference difference = e2e::compare(shown, reference, tolerance);
        // The actual picture and the marked differences are written only for a failing case.
        if (difference.pixelsOff > pixelsAllowed) {
            e2e::writePng(artifactPath(std::string(c.name) + "-actual.png"), shown);
            e2e::writePng(artifactPath(std::string(c.name) + "-diff.png"),
                          e2e::differenceImage(shown, reference, tolerance));
        }
        EXPECT_LE(difference.pixelsOff, pixelsAllowed)
            << "largest channel difference " << difference.largest << "; see " << artifactPath(c.name);
    }
}

// A short walk, frame by frame: forward, a turn to the left, a drag that
// walks on and turns back. Each frame of the real program is exactly the
// renderer's for the camera the rules give. With WALKTHROUGH_WALK_FRAMES set,
// the frames are also written there, numbered, for the README's animation.
TEST(Images, AShortWalkShowsTheRulesCameraAtEveryFrame)
{
    Walkthrough program;
    ASSERT_TRUE(program.started());
    program.focus();
    const std::string framesDirectory = e2e::setting("WALKTHROUGH_WALK_FRAMES");
    int frame = 0;
    // Takes one picture of the walk and checks it against the camera that the harness has
    // followed. It counts frames even when nothing is written, so that failures name the same
    // number as the files.
    const auto record = [&] {
        const Image shown = program.picture();
        EXPECT_EQ(
            e2e::compare(shown, e2e::referenceFrame(program.modelCamera(), shown.width, shown.height), 0).pixelsOff, 0)
            << "frame " << frame;
        if (!framesDirectory.empty()) {
            char name[32];
            // Three digits with leading zeros, "/000.png" and "/001.png", keep the files in order
            // when sorted by name.
            std::snprintf(name, sizeof name, "/%03d.png", frame);
            EXPECT_TRUE(e2e::writePng(framesDirectory + name, shown));
        }
        ++frame;
    };
    const CameraState start = program.modelCamera();
    record();
    for (int i = 0; i < 14; ++i) {
        // Three presses go into one picture, so the 14 pictures cover 42 steps.
        for (int press = 0; press < 3; ++press) {
            ASSERT_EQ(framesForKey(program, "Up"), 1);
        }
        record();
    }
    for (int i = 0; i < 10; ++i) {
        for (int press = 0; press < 2; ++press) {
            ASSERT_EQ(framesForKey(program, "Left"), 1);
        }
        record();
    }
    framesForMotion(program, 225, 150);
    framesForButton(program, leftButton, true);
    for (int i = 1; i <= 12; ++i) {
        // Each position is worked out from the start of the drag: 5 to the left and 6 up per
        // picture, ending at (165, 78). Moving left turns the view back while moving up walks on.
        ASSERT_EQ(framesForMotion(program, 225 - 5 * i, 150 - 6 * i), 1);
        record();
    }
    framesForButton(program, leftButton, false);
    EXPECT_NE(program.modelCamera().z, start.z);
    EXPECT_GE(frame, 10);
}

// --- bad command lines and environments -----------------------------------

void expectEndsWithGlutsMessage(Walkthrough& program)
{
    // Reaching this point with a started program would mean that GLUT accepted the display or
    // option after all.
    EXPECT_FALSE(program.started());
    const int status = program.waitForExit();
    EXPECT_TRUE(WIFEXITED(status)) << "ended by a signal: " << status;
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(program.standardError().find("freeglut"), std::string::npos) << program.standardError();
    EXPECT_EQ(program.standardOutput(), "");
}

TEST(CommandLine, WithoutADisplayGlutEndsTheProgramWithItsMessage)
{
    ASSERT_TRUE(e2e::displayOpen());  // the test's own connection, made before DISPLAY goes
    const std::string display = e2e::setting("DISPLAY");
    unsetenv("DISPLAY");
    // The process takes over the environment without DISPLAY as it starts, and the next line
    // restores it for this process before any check can fail.
    Walkthrough program;
    setenv("DISPLAY", display.c_str(), 1);
    expectEndsWithGlutsMessage(program);
}

TEST(CommandLine, GlutEndsTheProgramOnADisplayItCannotUseOrAnOptionWithoutItsValue)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-display", ":999"},
                                                 {"-display", "/nonexistent/socket:0"},
                                                 {"-display"},
                                                 {"-geometry"}}) {
        // The option alone is named when no value follows it, because args[1] does not exist then.
        SCOPED_TRACE(args.size() > 1 ? args[1] : args[0] + " alone");
        Walkthrough program(e2e::withArguments(args));
        expectEndsWithGlutsMessage(program);
    }
}

TEST(CommandLine, OtherArgumentsLeaveTheWindowAsItIs)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--unknown", "-foo", "bar"},   {std::string(3000, 'x')},        {"-geometry", "0x0"},
        {"-geometry", "1x1-5000+5000"}, {"-geometry", "not-a-geometry"}, {"-geometry", std::string(3000, '9')},
    };
    for (const std::vector<std::string>& args : cases) {
        // Keeps the arguments of 3000 characters from flooding a failure message.
        SCOPED_TRACE(args.back().substr(0, 40));
        Walkthrough program(e2e::withArguments(args));
        expectOpensTheWindowAndQuits(program);
    }
}

// --- the window system's extremes -----------------------------------------

TEST_F(Input, ExtremeSizesLeaveNoErrorAndTheNextFrameIsRight)
{
    // The list ends at 450 by 200, so that the picture compared after the loop has the start size
    // again. Errors at the sizes before it would appear on standard output, which the fixture
    // requires to be empty.
    for (const auto& [width, height] : {std::pair<int, int>{1, 1}, {450, 1}, {1, 200}, {4000, 3000}, {450, 200}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const std::size_t mark = program.mark();
        program.resize(width, height);
        ASSERT_TRUE(program.settle(mark, Event::configure));
        EXPECT_GE(program.framesSince(mark), 1);
    }
    // Enter asks for one more frame, which shows that the program still answers after all the
    // sizes.
    EXPECT_EQ(framesForKey(program, "Return"), 1);
    expectShows(startCamera);
}

// --- floods ------------------------------------------------------------------

// Thousands of keys and long drags that leave the window, sent as fast as
// the X server takes them. The harness follows the same input with the
// program's controls, so that the program must end up showing exactly that camera.
TEST_F(Input, FloodsOfKeysAndDragsKeepItResponsiveAndExact)
{
    const e2e::ScreenSize screen = e2e::screenSize();
    const e2e::Geometry window = program.geometry();
    const char* const arrows[] = {"Left", "Up", "Right", "Down"};
    const char* const others[] = {"a", "z", "5", "space", "Tab", "F1", "Home", "Return"};

    // A fixed seed repeats the same flood on each run, so a failure can be reproduced.
    std::mt19937 random(2026);
    for (int round = 0; round < 40; ++round) {
        std::vector<e2e::Input> inputs;
        for (int i = 0; i < 100; ++i) {
            // Three keys in four are arrows on average; the others mix in keys that draw nothing
            // and Enter, which draws without moving.
            const bool arrow = random() % 4 != 0;
            const unsigned pick = static_cast<unsigned>(random());
            inputs.push_back(e2e::keyInput(arrow ? arrows[pick % 4] : others[pick % 8]));
        }
        // A drag begun inside the window that wanders over the whole screen
        // (and, with the right button pressed on the way, sometimes stops).
        inputs.push_back(e2e::moveInput(10 + static_cast<int>(random() % 430), 10 + static_cast<int>(random() % 180)));
        // The press has to fall inside the window, or the whole drag would reach no one. The
        // position before it is between 10 and 439 across and between 10 and 189 down.
        inputs.push_back(e2e::buttonInput(1, true));
        for (int step = 0; step < 30; ++step) {
            // A screen position less the window's corner gives window coordinates. The further 100
            // moves the range so that it also reaches beyond the left and top edges of the screen.
            inputs.push_back(e2e::moveInput(static_cast<int>(random() % screen.width) - 100 - window.x,
                                            static_cast<int>(random() % screen.height) - 100 - window.y));
            // In every third round the right button goes down after step 20 and ends the drag, so
            // the 9 steps left, though the left button is still held, must not move the camera.
            if (step == 20 && round % 3 == 0) {
                inputs.push_back(e2e::buttonInput(3, true));
                inputs.push_back(e2e::moveByInput(7, -3));
                inputs.push_back(e2e::buttonInput(3, false));
            }
        }
        inputs.push_back(e2e::buttonInput(1, false));
        // Brings the pointer back inside, so that the next round starts from a known place.
        inputs.push_back(e2e::moveInput(5, 5));
        program.burst(inputs);
    }
    ASSERT_TRUE(program.settleAll());
    const CameraState expected = program.modelCamera();
    // An infinite or undefined camera could still give two equal pictures, so it is ruled out
    // first.
    EXPECT_TRUE(std::isfinite(expected.x) && std::isfinite(expected.z) && std::isfinite(expected.heading));

    // Still answering: Enter gives exactly one frame, of exactly that camera.
    ASSERT_EQ(framesForKey(program, "Return"), 1);
    expectShows(expected);
    program.key("Escape");
    EXPECT_TRUE(exitedWith(program.waitForExit(), 0));
}

// --- a long run ------------------------------------------------------------

// Resident memory of a process in KiB, from /proc.
long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // 6 is the length of "VmRSS:". stol skips the blanks before the number and stops at
            // the unit after it.
            return std::stol(line.substr(6));
        }
    }
    // Also the result for a process that is gone, as its status file can no longer be read.
    return -1;
}

// About 20,000 keys that draw and 4,000 drag steps. Every fifth input waits
// until the program has taken all before it, so that it draws often: GLUT
// merges the frames asked for between two frames, so there are fewer frames
// than keys, as there should be.
using LongRun = Program;

TEST_F(LongRun, MemoryStaysFlatNothingIsPrintedAndTheViewStaysExact)
{
    const char* const keys[] = {"Left", "Up", "Right", "Down", "Return"};
    std::mt19937 random(42);
    long warmKiB = -1;
    int keysSent = 0;
    int dragSteps = 0;
    // Called after each key and each drag step. Waiting at every fifth keeps the program close
    // behind the input. Its assertion leaves only the lambda, so the run itself goes on after a
    // failure.
    const auto paced = [&](int count) {
        if (count % 5 == 0) {
            ASSERT_TRUE(program.settleAll()) << keysSent << " keys, " << dragSteps << " steps";
        }
        // The first reading comes once 2,000 frames have been drawn, so that memory taken while
        // warming up is not counted as growth. It is taken once, since warmKiB is not negative
        // afterwards.
        if (warmKiB < 0 && program.framesSince(0) >= 2000) {
            warmKiB = residentKiB(program.pid());
        }
    };
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 500; ++i) {
            program.key(keys[random() % 5]);
            paced(++keysSent);
        }
        // A drag that wanders over the window.
        int x = 225;
        int y = 100;
        program.moveTo(x, y);
        program.button(leftButton, true);
        for (int step = 0; step < 100; ++step) {
            // A step of -10 to 10, held between 5 and 445, so the pointer stays inside the window
            // of 450. The height is handled likewise.
            x = std::clamp(x + static_cast<int>(random() % 21) - 10, 5, 445);
            y = std::clamp(y + static_cast<int>(random() % 21) - 10, 5, 195);
            program.moveTo(x, y);
            paced(++dragSteps);
        }
        program.button(leftButton, false);
        program.moveTo(5, 5);
    }
    const int frames = program.framesSince(0);
    const long endKiB = residentKiB(program.pid());
    // Fails both when the run had too few frames for a first reading and when that reading could
    // not be made.
    ASSERT_GT(warmKiB, 0) << "fewer than 2,000 frames in " << keysSent << " keys: " << frames;
    std::printf("%d keys, %d drag steps, %d frames; resident %ld KiB after 2,000 frames, %ld KiB at the end\n",
                keysSent, dragSteps, frames, warmKiB, endKiB);
    // Allows 1 MiB of growth over all the frames after the first reading. A leak of 1 KiB per
    // frame would pass that limit after 1,024 frames.
    EXPECT_LE(endKiB - warmKiB, 1024) << warmKiB << " KiB after 2,000 frames, " << endKiB << " KiB after " << frames
                                      << " frames, " << keysSent << " keys and " << dragSteps << " drag steps";

    const std::size_t mark = program.mark();
    // Sent without pauses, unlike the keys above, so that the run ends with a backlog to work off.
    for (int i = 0; i < 1000; ++i) {
        program.key("Up");
    }
    ASSERT_TRUE(program.settle(mark, Event::keyRelease));
    // The wait above needs only a release after the mark, so this one makes sure that the whole
    // backlog has been taken before the picture.
    ASSERT_TRUE(program.settleAll());
    expectShows(program.modelCamera());
    EXPECT_EQ(program.standardError(), "");  // and standard output, as after every test
}

// --- valgrind --------------------------------------------------------------

TEST(Memcheck, ARunWithInputAndEscapeHasNoMemoryError)
{
    REQUIRE_TOOL("valgrind");
    const std::string suppressions = e2e::setting("WALKTHROUGH_VALGRIND_SUPPRESSIONS");
    ASSERT_FALSE(suppressions.empty());
    // Valgrind exits with 99 if it found an error and otherwise with the program's own status, so
    // the check for 0 at the end covers both. Only definite leaks count as errors. Debug
    // information is kept for libraries unloaded before the report, so that their stack frames
    // still have names.
    Start underValgrind =
        e2e::wrappedIn({"valgrind", "--error-exitcode=99", "--leak-check=full", "--errors-for-leak-kinds=definite",
                        "--show-leak-kinds=definite", "--keep-debuginfo=yes", "--suppressions=" + suppressions});
    underValgrind.startSeconds = 180.0;  // valgrind starts the program many times slower
    Walkthrough program(underValgrind);
    ASSERT_TRUE(program.started()) << program.standardError();
    program.focus();
    // The input takes the program through its arrow keys, a left drag, a redraw by Enter and the
    // exit, so that each of these paths runs under the checker.
    EXPECT_EQ(framesForKey(program, "Up"), 1);
    EXPECT_EQ(framesForKey(program, "Left"), 1);
    EXPECT_EQ(framesForMotion(program, 200, 100), 0);
    EXPECT_EQ(framesForButton(program, leftButton, true), 0);
    EXPECT_EQ(framesForMotion(program, 210, 80), 1);
    EXPECT_EQ(framesForButton(program, leftButton, false), 0);
    EXPECT_EQ(framesForKey(program, "Return"), 1);
    program.key("Escape");
    const int status = program.waitForExit();
    EXPECT_TRUE(exitedWith(status, 0)) << "status " << status << "\n" << program.standardError();
    EXPECT_EQ(program.standardOutput(), "");
}

}  // namespace
