// The real walkthrough binary on a real X server, driven by XTest input.
// gtest before Xlib, whose None and Bool macros would break it.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "camera.h"
#include "harness.h"

namespace {

using e2e::Image;
using e2e::Walkthrough;

// X event types, as the event log names them.
constexpr int buttonPress = 4;
constexpr int buttonRelease = 5;
constexpr int keyRelease = 3;
constexpr int motionNotify = 6;
constexpr int configureNotify = 22;

constexpr int leftButton = 1;
constexpr int middleButton = 2;
constexpr int rightButton = 3;

const CameraState startCamera = camera;

// The camera that the program's own rules make of a start camera.
CameraState cameraAfter(const std::function<void()>& rules)
{
    camera = startCamera;
    rules();
    return camera;
}

bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.started()) << "the program did not show its window: " << program.standardError();
        program.focus();
    }
    void TearDown() override { EXPECT_EQ(program.standardOutput(), ""); }

    // Sends one key and waits until the program has done all it does about it.
    int framesForKey(const char* keysym)
    {
        const std::size_t mark = program.mark();
        program.key(keysym);
        EXPECT_TRUE(program.settle(mark, keyRelease)) << keysym;
        return program.framesSince(mark);
    }
    int framesForButton(int number, bool press)
    {
        const std::size_t mark = program.mark();
        program.button(number, press);
        EXPECT_TRUE(program.settle(mark, press ? buttonPress : buttonRelease));
        return program.framesSince(mark);
    }
    int framesForMotion(int x, int y)
    {
        const std::size_t mark = program.mark();
        program.moveTo(x, y);
        EXPECT_TRUE(program.settle(mark, motionNotify));
        return program.framesSince(mark);
    }
    void expectShows(const CameraState& view)
    {
        const Image shown = program.picture();
        const e2e::Difference difference = e2e::compare(shown, e2e::referenceFrame(view, shown.width, shown.height), 0);
        EXPECT_EQ(difference.pixelsOff, 0) << "largest channel difference " << difference.largest;
    }

    Walkthrough program;
};

void expectWindowGeometry(const std::vector<std::string>& args)
{
    Walkthrough program(args);
    ASSERT_TRUE(program.started()) << program.standardError();
    XWindowAttributes attributes{};
    XGetWindowAttributes(e2e::display(), program.window(), &attributes);
    EXPECT_EQ(attributes.x, 50);
    EXPECT_EQ(attributes.y, 50);
    EXPECT_EQ(attributes.width, 450);
    EXPECT_EQ(attributes.height, 200);
    EXPECT_EQ(attributes.map_state, IsViewable);
    char* name = nullptr;
    ASSERT_NE(XFetchName(e2e::display(), program.window(), &name), 0);
    EXPECT_STREQ(name, "Deplacement de camera");
    XFree(name);
    EXPECT_EQ(program.standardOutput(), "");
}

TEST(Window, OpensAt50By50With450By200AndItsTitle) { expectWindowGeometry({}); }

TEST(Window, GeometryOptionsDoNotChangeTheWindow)
{
    expectWindowGeometry({"-geometry", "100x100+300+300"});
    expectWindowGeometry({"-geometry", "=640x480-0-0"});
}

using Input = Program;

TEST_F(Input, FirstFrameIsTheStartViewAndNothingRedrawsUnasked)
{
    expectShows(startCamera);
    // Only input makes frames: the pointer moving over the window with no
    // button held asks for none.
    EXPECT_EQ(framesForMotion(300, 150), 0);
    EXPECT_EQ(framesForMotion(10, 10), 0);
}

TEST_F(Input, ArrowKeysStepAndTurnOneFrameAPress)
{
    struct Case {
        const char* keysym;
        int presses;
        void (*rule)();
    };
    const Case cases[] = {
        {"Up", 12, [] { stepCamera(+arrowStep); }},   {"Left", 15, [] { turnCamera(+arrowTurn); }},
        {"Down", 5, [] { stepCamera(-arrowStep); }},  {"Right", 4, [] { turnCamera(-arrowTurn); }},
    };
    std::vector<void (*)()> applied;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keysym);
        for (int i = 0; i < c.presses; ++i) {
            ASSERT_EQ(framesForKey(c.keysym), 1);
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
    for (int shift = -80; shift <= 80; ++shift) {
        long match = 0;
        for (int x = std::max(0, shift); x < std::min(before.width, before.width + shift); ++x) {
            match += static_cast<long>(from[static_cast<std::size_t>(x - shift)]) * to[static_cast<std::size_t>(x)];
        }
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
        ASSERT_EQ(framesForKey("Left"), 1);
    }
    // 0.3 radian at a focal length of 100 / tan 30 degrees: about 52 pixels.
    const int shift = horizontalShift(before, program.picture());
    EXPECT_GT(shift, 35);
    EXPECT_LT(shift, 70);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(framesForKey("Right"), 1);
    }
    EXPECT_LT(horizontalShift(before, program.picture()), -35);
}

TEST_F(Input, OnlyEnterAmongOrdinaryKeysPresentsAFrame)
{
    const Image first = program.picture();
    for (const char* keysym : {"a", "q", "z", "5", "0", "space", "Tab", "BackSpace", "F1", "F12", "Home", "End",
                               "Prior", "Next", "Insert"}) {
        EXPECT_EQ(framesForKey(keysym), 0) << keysym;
    }
    const std::size_t mark = program.mark();
    EXPECT_EQ(framesForKey("Return"), 1);
    EXPECT_EQ(program.picture(), first);
    // The frame checks for an OpenGL error once, after presenting.
    const std::vector<std::string> log = program.log();
    std::vector<std::string> frameLines;
    for (std::size_t i = mark; i < log.size(); ++i) {
        if (log[i] == "frame" || log[i] == "error-check") {
            frameLines.push_back(log[i]);
        }
    }
    EXPECT_EQ(frameLines, (std::vector<std::string>{"frame", "error-check"}));
}

TEST_F(Input, LeftDragWalksAndTurnsAsItGoes)
{
    EXPECT_EQ(framesForMotion(200, 100), 0);
    EXPECT_EQ(framesForButton(leftButton, true), 0);
    // 10 pixels up and 20 right: 0.2 forward, then 0.1 radian left.
    EXPECT_EQ(framesForMotion(220, 90), 1);
    expectShows(cameraAfter([] { dragCamera(20, 10.0f); }));
    EXPECT_EQ(framesForMotion(180, 130), 1);
    EXPECT_EQ(framesForButton(leftButton, false), 0);
    EXPECT_EQ(framesForMotion(300, 20), 0);
    expectShows(cameraAfter([] {
        dragCamera(20, 10.0f);
        dragCamera(-40, -40.0f);
    }));
}

TEST_F(Input, RightAndMiddleDragsAndALonePressDoNothing)
{
    for (int number : {rightButton, middleButton, leftButton}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(framesForMotion(200, 100), 0);
        EXPECT_EQ(framesForButton(number, true), 0);
        if (number != leftButton) {
            EXPECT_EQ(framesForMotion(250, 40), 0);
        }
        EXPECT_EQ(framesForButton(number, false), 0);
    }
    expectShows(startCamera);
}

TEST_F(Input, RightPressDuringALeftDragStopsItUntilTheLeftIsPressedAgain)
{
    EXPECT_EQ(framesForMotion(200, 100), 0);
    EXPECT_EQ(framesForButton(leftButton, true), 0);
    EXPECT_EQ(framesForMotion(200, 95), 1);
    EXPECT_EQ(framesForButton(rightButton, true), 0);
    EXPECT_EQ(framesForMotion(230, 80), 0);
    EXPECT_EQ(framesForButton(rightButton, false), 0);
    EXPECT_EQ(framesForMotion(240, 70), 0);
    EXPECT_EQ(framesForButton(leftButton, false), 0);
    EXPECT_EQ(framesForButton(leftButton, true), 0);
    EXPECT_EQ(framesForMotion(240, 60), 1);
    EXPECT_EQ(framesForButton(leftButton, false), 0);
    expectShows(cameraAfter([] {
        dragCamera(0, 5.0f);
        dragCamera(0, 10.0f);
    }));
}

TEST_F(Input, ResizedTo900By200TheSceneWidensWithTheSameVerticalField)
{
    const Image narrow = program.picture();
    const std::size_t mark = program.mark();
    XResizeWindow(e2e::display(), program.window(), 900, 200);
    XSync(e2e::display(), False);
    ASSERT_TRUE(program.settle(mark, configureNotify));
    EXPECT_GE(program.framesSince(mark), 1);
    const Image wide = program.picture();
    ASSERT_EQ(wide.width, 900);
    expectShows(startCamera);
    // The middle of the wide view is the narrow view: widened, not stretched.
    const e2e::Difference middle = e2e::compare(wide.columns(225, 450), narrow, 2);
    EXPECT_LT(middle.pixelsOff, 450 * 200 / 1000) << "largest channel difference " << middle.largest;
}

TEST_F(Input, EscapeEndsTheProgramWithStatusZero)
{
    program.key("Escape");
    EXPECT_TRUE(exitedWith(program.waitForExit(), 0));
}

TEST(ErrorReport, APendingErrorIsPrintedOnceAfterItsFrame)
{
    const std::string line = "Attention, erreur OpenGL 1280\n";
    setenv("WALKTHROUGH_BREAK_FRAME", "2", 1);  // an invalid enumerant after frame 2
    Walkthrough program;
    unsetenv("WALKTHROUGH_BREAK_FRAME");
    ASSERT_TRUE(program.started());
    program.focus();
    EXPECT_EQ(program.standardOutput(), "");

    for (int frame = 2; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        const std::size_t mark = program.mark();
        program.key("Return");
        ASSERT_TRUE(program.settle(mark, keyRelease));
        EXPECT_EQ(program.framesSince(mark), 1);
        EXPECT_EQ(program.standardOutput(), line);
    }
    program.key("Escape");
    EXPECT_TRUE(exitedWith(program.waitForExit(), 0));
    EXPECT_EQ(program.standardOutput(), line);
}

}  // namespace
