// What the keys and the mouse do to the view, frame by frame, exactly as the
// camera rules say; the window's size and its extremes; and floods of input
// sent as fast as the X server takes them.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "camera.h"
#include "harness.h"
#include "steps.h"

namespace {

using e2e::Event;
using e2e::Image;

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
    std::vector<void (*)()> applied;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keysym);
        for (int i = 0; i < c.presses; ++i) {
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
        ASSERT_EQ(framesForKey(program, "Left"), 1);
    }
    // 0.3 radian at a focal length of 100 / tan 30 degrees: about 52 pixels.
    const int shift = horizontalShift(before, program.picture());
    EXPECT_GT(shift, 35);
    EXPECT_LT(shift, 70);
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
    const std::size_t mark = program.mark();
    EXPECT_EQ(framesForKey(program, "Return"), 1);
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
    EXPECT_EQ(framesForMotion(program, 200, 100), 0);
    EXPECT_EQ(framesForButton(program, leftButton, true), 0);
    // 10 pixels up and 20 right: 0.2 forward, then 0.1 radian left.
    EXPECT_EQ(framesForMotion(program, 220, 90), 1);
    expectShows(cameraAfter([] { dragCamera(20, 10.0f); }));
    EXPECT_EQ(framesForMotion(program, 180, 130), 1);
    EXPECT_EQ(framesForButton(program, leftButton, false), 0);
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
    EXPECT_EQ(framesForMotion(program, 230, 80), 0);
    EXPECT_EQ(framesForButton(program, rightButton, false), 0);
    EXPECT_EQ(framesForMotion(program, 240, 70), 0);
    EXPECT_EQ(framesForButton(program, leftButton, false), 0);
    EXPECT_EQ(framesForButton(program, leftButton, true), 0);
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

TEST_F(Input, ExtremeSizesLeaveNoErrorAndTheNextFrameIsRight)
{
    for (const auto& [width, height] : {std::pair<int, int>{1, 1}, {450, 1}, {1, 200}, {4000, 3000}, {450, 200}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const std::size_t mark = program.mark();
        program.resize(width, height);
        ASSERT_TRUE(program.settle(mark, Event::configure));
        EXPECT_GE(program.framesSince(mark), 1);
    }
    EXPECT_EQ(framesForKey(program, "Return"), 1);
    expectShows(startCamera);
}

// Thousands of keys and long drags that leave the window, sent as fast as
// the X server takes them. The harness follows the same input with the
// program's controls, so that the program must end up showing exactly that camera.
TEST_F(Input, FloodsOfKeysAndDragsKeepItResponsiveAndExact)
{
    const e2e::ScreenSize screen = e2e::screenSize();
    const e2e::Geometry window = program.geometry();
    const char* const arrows[] = {"Left", "Up", "Right", "Down"};
    const char* const others[] = {"a", "z", "5", "space", "Tab", "F1", "Home", "Return"};

    std::mt19937 random(2026);
    for (int round = 0; round < 40; ++round) {
        std::vector<e2e::Input> inputs;
        for (int i = 0; i < 100; ++i) {
            const bool arrow = random() % 4 != 0;
            const unsigned pick = static_cast<unsigned>(random());
            inputs.push_back(e2e::keyInput(arrow ? arrows[pick % 4] : others[pick % 8]));
        }
        // A drag begun inside the window that wanders over the whole screen
        // (and, with the right button pressed on the way, sometimes stops).
        inputs.push_back(e2e::moveInput(10 + static_cast<int>(random() % 430), 10 + static_cast<int>(random() % 180)));
        inputs.push_back(e2e::buttonInput(1, true));
        for (int step = 0; step < 30; ++step) {
            inputs.push_back(e2e::moveInput(static_cast<int>(random() % screen.width) - 100 - window.x,
                                            static_cast<int>(random() % screen.height) - 100 - window.y));
            if (step == 20 && round % 3 == 0) {
                inputs.push_back(e2e::buttonInput(3, true));
                inputs.push_back(e2e::moveByInput(7, -3));
                inputs.push_back(e2e::buttonInput(3, false));
            }
        }
        inputs.push_back(e2e::buttonInput(1, false));
        inputs.push_back(e2e::moveInput(5, 5));
        program.burst(inputs);
    }
    ASSERT_TRUE(program.settleAll());
    const CameraState expected = program.modelCamera();
    EXPECT_TRUE(std::isfinite(expected.x) && std::isfinite(expected.z) && std::isfinite(expected.heading));

    // Still answering: Enter gives exactly one frame, of exactly that camera.
    ASSERT_EQ(framesForKey(program, "Return"), 1);
    expectShows(expected);
    program.key("Escape");
    EXPECT_TRUE(exitedWith(program.waitForExit(), 0));
}

}  // namespace
