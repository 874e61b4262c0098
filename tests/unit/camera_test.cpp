// The camera rules and the controls, driven without a display or any GL.
#include <gtest/gtest.h>

#include <cmath>

#include "camera.h"
#include "controls.h"

namespace {

// The codes GLUT delivers for the keys and buttons these tests press.
constexpr int keyF1 = 1;
constexpr int keyF12 = 12;
constexpr int keyPageUp = 104;
constexpr int keyPageDown = 105;
constexpr int keyHome = 106;
constexpr int keyEnd = 107;
constexpr int keyInsert = 108;
constexpr int leftButton = inputCode::leftButton;
// GLUT counts buttons from 0, so these are one less than the X button numbers in steps.h.
constexpr int middleButton = 1;
constexpr int rightButton = 2;
constexpr int down = inputCode::pressed;
constexpr int up = inputCode::released;

// Both records are constant-initialised, so this copy sees their start values.
const CameraState startCamera = camera;
const DragState startDrag = dragState;

// The camera, the drag record and the Enter toggle are globals that the rules change in place, so
// each test starts by putting all three back. Otherwise its result would depend on the tests run
// before it.
class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        camera = startCamera;
        dragState = startDrag;
        enterToggle = 1;
    }
};

using CameraRules = Controls;

// Position and heading may be off by four units in the last place, which absorbs the rounding of
// the expected values. Eye height and field of view are compared exactly, since no input may
// change them.
void expectCamera(float x, float z, float heading)
{
    EXPECT_FLOAT_EQ(camera.x, x);
    EXPECT_FLOAT_EQ(camera.z, z);
    EXPECT_FLOAT_EQ(camera.heading, heading);
    EXPECT_EQ(camera.eyeHeight, 0.5f);
    EXPECT_EQ(camera.fieldOfView, 60.0f);
}

// The target lies one unit ahead of the eye at the same height: heading 0 has sine 0 and cosine 1,
// so only z grows.
TEST_F(CameraRules, StartsAtOriginLookingAlongPlusZ)
{
    const LookAt view = lookAtFromCamera();
    EXPECT_EQ(view.eye[0], 0.0);
    EXPECT_EQ(view.eye[1], 0.5);
    EXPECT_EQ(view.eye[2], 0.0);
    EXPECT_EQ(view.target[0], 0.0);
    EXPECT_EQ(view.target[1], 0.5);
    EXPECT_EQ(view.target[2], 1.0);
    EXPECT_EQ(view.up[0], 0.0);
    EXPECT_EQ(view.up[1], 1.0);
    EXPECT_EQ(view.up[2], 0.0);
    EXPECT_EQ(camera.fieldOfView, 60.0f);
}

TEST_F(CameraRules, TargetUsesSinesRoundedToSinglePrecision)
{
    camera.x = 1.0f;
    camera.z = -2.0f;
    camera.heading = 0.7f;
    const LookAt view = lookAtFromCamera();
    EXPECT_EQ(view.target[0], 1.0 + static_cast<float>(std::sin(0.7f)));
    EXPECT_EQ(view.target[2], -2.0 + static_cast<float>(std::cos(0.7f)));
    // Shows that 0.7 is a telling heading: with the sine left in double precision the sum would
    // differ, so the checks above can tell the two apart.
    EXPECT_NE(view.target[0], 1.0 + std::sin(static_cast<double>(0.7f)));
}

TEST_F(CameraRules, StepsAlongTheHeading)
{
    stepCamera(+arrowStep);
    EXPECT_EQ(camera.x, 0.0f);
    EXPECT_EQ(camera.z, 0.1f);

    camera = startCamera;
    turnCamera(+arrowTurn);
    stepCamera(+arrowStep);
    // 0.1 sin 0.03 and 0.1 cos 0.03, through single-precision sines.
    EXPECT_EQ(camera.x, 0.00299954996f);
    EXPECT_EQ(camera.z, 0.0999550074f);
    EXPECT_EQ(camera.heading, 0.03f);

    // The way back uses the same heading, so it ends at the origin except for rounding.
    stepCamera(-arrowStep);
    EXPECT_NEAR(camera.x, 0.0f, 1e-7f);
    EXPECT_NEAR(camera.z, 0.0f, 1e-7f);
}

TEST_F(CameraRules, DragWalksWithTheOldHeadingThenTurns)
{
    // Walks 0.1 * 50 / 5 = 1 unit and turns 200 / 200 = 1 radian. Turning first would have put x
    // at sin 1, about 0.84, instead of 0.
    dragCamera(200, 50.0f);
    expectCamera(0.0f, 1.0f, 1.0f);

    // A second step walks along the new heading of 1 radian.
    dragCamera(0, 5.0f);
    EXPECT_FLOAT_EQ(camera.x, 0.1f * std::sin(1.0f));
    EXPECT_FLOAT_EQ(camera.z, 1.0f + 0.1f * std::cos(1.0f));
}

TEST_F(CameraRules, DragArithmeticIsDoubleRoundedOnceToSingle)
{
    // These values differ from the ones that single-precision arithmetic, or
    // a double-precision 0.1, would give.
    struct Case {
        float dy;
        float x;
        float z;
    };
    for (const Case& c : {Case{15.0f, 0.00899865013f, 0.299865007f}, Case{17.0f, 0.0101984702f, 0.339847028f},
                          Case{3.0f, 0.00179973f, 0.0599730052f}}) {
        SCOPED_TRACE(c.dy);
        camera = startCamera;
        // At heading 0 the sine and cosine are exact and would hide their rounding. With 0.03 and
        // dy = 15 the walk is 0.3 units, so x is 0.3 sin 0.03, about 0.009.
        turnCamera(+arrowTurn);
        dragCamera(0, c.dy);
        // Exact comparison is needed: EXPECT_FLOAT_EQ would accept neighbouring values, which are
        // just what other arithmetic gives.
        EXPECT_EQ(camera.x, c.x);
        EXPECT_EQ(camera.z, c.z);
    }
}

TEST_F(CameraRules, HeadingIsNeverWrapped)
{
    for (int i = 0; i < 1000; ++i) {
        turnCamera(+arrowTurn);
    }
    // 1000 turns of 0.03 make 30 radians, almost five full circles; a wrapped heading would be far
    // from that. The tolerance is for the rounding that adds up over the turns.
    EXPECT_NEAR(camera.heading, 30.0f, 0.001f);
    for (int i = 0; i < 2000; ++i) {
        turnCamera(-arrowTurn);
    }
    EXPECT_NEAR(camera.heading, -30.0f, 0.002f);
}

TEST_F(CameraRules, WalksPastTheFloorEdgeWithoutLimit)
{
    for (int i = 0; i < 150; ++i) {
        stepCamera(+arrowStep);
    }
    // 150 steps of 0.1 reach 15, while the floor ends at 10; the 300 steps back then end at 15 -
    // 30 = -15.
    EXPECT_NEAR(camera.z, 15.0f, 1e-4f);
    for (int i = 0; i < 300; ++i) {
        stepCamera(-arrowStep);
    }
    EXPECT_NEAR(camera.z, -15.0f, 1e-4f);
    EXPECT_EQ(camera.x, 0.0f);
}

TEST_F(Controls, KeysAskForAFrameOnlyOnEnter)
{
    struct Case {
        unsigned char key;
        KeyAction action;
    };
    // Of the control codes only 13 (Enter) and 27 (Escape) act; 10, the line feed, does not count
    // as Enter. The camera is not reset between cases, as no key here may move it.
    for (const Case& c : {Case{13, KeyAction::redraw}, Case{27, KeyAction::quit}, Case{'a', KeyAction::none},
                          Case{'Z', KeyAction::none}, Case{'5', KeyAction::none}, Case{' ', KeyAction::none},
                          Case{'\t', KeyAction::none}, Case{8, KeyAction::none}, Case{10, KeyAction::none},
                          Case{127, KeyAction::none}, Case{255, KeyAction::none}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(applyKey(c.key), c.action);
        expectCamera(0.0f, 0.0f, 0.0f);
    }
}

TEST_F(Controls, EnterFlipsItsToggleAndNothingElse)
{
    EXPECT_EQ(applyKey(13), KeyAction::redraw);
    EXPECT_EQ(enterToggle, 0);
    EXPECT_EQ(applyKey(13), KeyAction::redraw);
    EXPECT_EQ(enterToggle, 1);
    EXPECT_EQ(applyKey('x'), KeyAction::none);
    EXPECT_EQ(enterToggle, 1);
}

TEST_F(Controls, ArrowKeysTurnAndStepOtherSpecialKeysDoNothing)
{
    struct Case {
        int key;
        bool frame;
        float x;
        float z;
        float heading;
    };
    for (const Case& c :
         {Case{inputCode::keyLeft, true, 0.0f, 0.0f, 0.03f}, Case{inputCode::keyRight, true, 0.0f, 0.0f, -0.03f},
          Case{inputCode::keyUp, true, 0.0f, 0.1f, 0.0f}, Case{inputCode::keyDown, true, 0.0f, -0.1f, 0.0f},
          Case{keyF1, false, 0.0f, 0.0f, 0.0f}, Case{keyF12, false, 0.0f, 0.0f, 0.0f},
          Case{keyPageUp, false, 0.0f, 0.0f, 0.0f}, Case{keyPageDown, false, 0.0f, 0.0f, 0.0f},
          Case{keyHome, false, 0.0f, 0.0f, 0.0f}, Case{keyEnd, false, 0.0f, 0.0f, 0.0f},
          Case{keyInsert, false, 0.0f, 0.0f, 0.0f}, Case{-1, false, 0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.key);
        // Without this the turn of one case would carry into the next: Right after Left would end
        // at 0, not -0.03.
        camera = startCamera;
        EXPECT_EQ(applySpecialKey(c.key), c.frame);
        expectCamera(c.x, c.z, c.heading);
    }
}

TEST_F(Controls, ButtonEventsRecordButtonPositionAndState)
{
    applyMouseButton(leftButton, down, 30, 40);
    EXPECT_EQ(dragState.lastButton, leftButton);
    EXPECT_EQ(dragState.buttonDown, 1);
    EXPECT_EQ(dragState.lastX, 30);
    EXPECT_EQ(dragState.lastY, 40);

    // A state that is neither press nor release keeps buttonDown.
    applyMouseButton(middleButton, 7, 5, 6);
    EXPECT_EQ(dragState.lastButton, middleButton);
    EXPECT_EQ(dragState.buttonDown, 1);
    EXPECT_EQ(dragState.lastX, 5);
    EXPECT_EQ(dragState.lastY, 6);

    applyMouseButton(rightButton, up, 1, 2);
    EXPECT_EQ(dragState.buttonDown, 0);
    expectCamera(0.0f, 0.0f, 0.0f);
}

TEST_F(Controls, LeftDragWalksAndTurnsByTheDistanceSinceTheLastEvent)
{
    applyMouseButton(leftButton, down, 100, 100);
    expectCamera(0.0f, 0.0f, 0.0f);

    // 10 pixels up and 20 right: 0.2 units forward, then 0.1 radian left.
    EXPECT_TRUE(applyMouseMotion(120, 90));
    expectCamera(0.0f, 0.2f, 0.1f);
    EXPECT_EQ(dragState.lastX, 120);
    EXPECT_EQ(dragState.lastY, 90);

    // Back to the press point: walks back along the new heading, turns right.
    EXPECT_TRUE(applyMouseMotion(100, 100));
    EXPECT_NEAR(camera.heading, 0.0f, 1e-7f);
    // The walk back follows heading 0.1, not 0, so a drag that returns to its start leaves the
    // camera near (-0.02, 0.001) rather than at the origin.
    EXPECT_NEAR(camera.x, -0.2f * std::sin(0.1f), 1e-7f);
    EXPECT_NEAR(camera.z, 0.2f - 0.2f * std::cos(0.1f), 1e-7f);
}

TEST_F(Controls, OtherButtonsAndReleasedButtonsDoNotDrag)
{
    struct Case {
        const char* name;
        int button;
        int state;
    };
    for (const Case& c : {Case{"right drag", rightButton, down}, Case{"middle drag", middleButton, down},
                          Case{"left released", leftButton, up}}) {
        SCOPED_TRACE(c.name);
        applyMouseButton(c.button, c.state, 50, 50);
        EXPECT_FALSE(applyMouseMotion(80, 10));
        expectCamera(0.0f, 0.0f, 0.0f);
        // A motion that does not drag leaves the stored position alone, so it stays where the
        // button event put it.
        EXPECT_EQ(dragState.lastX, 50);
        EXPECT_EQ(dragState.lastY, 50);
    }
}

TEST_F(Controls, RightPressDuringLeftDragStopsItUntilTheLeftIsPressedAgain)
{
    applyMouseButton(leftButton, down, 10, 10);
    EXPECT_TRUE(applyMouseMotion(10, 5));
    const CameraState walked = camera;

    // There is one record for all buttons: the right press replaces the left as the last button,
    // and its release clears buttonDown though the left was never released.
    applyMouseButton(rightButton, down, 10, 5);
    EXPECT_FALSE(applyMouseMotion(40, 0));
    applyMouseButton(rightButton, up, 40, 0);
    EXPECT_EQ(dragState.buttonDown, 0);
    EXPECT_FALSE(applyMouseMotion(60, 0));
    expectCamera(walked.x, walked.z, walked.heading);

    // The new press also stores its position, so the next motion counts from (60, 0), not from
    // where the right button was released. A y of -5, above the window, is taken like any other
    // and walks forward.
    applyMouseButton(leftButton, down, 60, 0);
    EXPECT_TRUE(applyMouseMotion(60, -5));
    EXPECT_GT(camera.z, walked.z);
}

TEST_F(Controls, WhatAnInputWouldDoIsToldWithoutDoingIt)
{
    struct Case {
        int key;
        const char* ruleName;
        float amount;
    };
    for (const Case& c :
         {Case{inputCode::keyLeft, "turnCamera", 0.03f}, Case{inputCode::keyUp, "stepCamera", 0.1f},
          Case{inputCode::keyRight, "turnCamera", -0.03f}, Case{inputCode::keyDown, "stepCamera", -0.1f}}) {
        SCOPED_TRACE(c.key);
        const ArrowKeyRule* arrow = arrowKeyRule(c.key);
        // The pointer is read next, and a key without a rule gives null, as F1 does below.
        ASSERT_NE(arrow, nullptr);
        EXPECT_STREQ(arrow->ruleName, c.ruleName);
        EXPECT_EQ(arrow->amount, c.amount);
    }
    EXPECT_EQ(arrowKeyRule(keyF1), nullptr);
    EXPECT_EQ(keyAction(13), KeyAction::redraw);
    EXPECT_EQ(keyAction(27), KeyAction::quit);
    EXPECT_EQ(keyAction('a'), KeyAction::none);
    // keyAction only tells what Enter means; applyKey is what flips the toggle.
    EXPECT_EQ(enterToggle, 1);

    EXPECT_FALSE(motionWalks());
    applyMouseButton(leftButton, down, 100, 100);
    EXPECT_TRUE(motionWalks());
    // dx is 105 - 100 = 5 and dy is 100 - 103 = -3, as moving down is backwards. The stored
    // position stays at (100, 100), so asking again would give the same step.
    const DragStep step = dragStepTo(105, 103);
    EXPECT_EQ(step.dx, 5);
    EXPECT_EQ(step.dy, -3.0f);
    EXPECT_EQ(dragState.lastX, 100);
    EXPECT_EQ(dragState.lastY, 100);
    applyMouseButton(rightButton, down, 100, 100);
    EXPECT_FALSE(motionWalks());
    expectCamera(0.0f, 0.0f, 0.0f);
}

}  // namespace
