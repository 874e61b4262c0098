// The real program's window after real input, against the reference pictures
// in tests/references and, frame by frame, against the renderer.
#include <cstdio>
#include <functional>
#include <string>

#include "harness.h"
#include "reference_frame.h"
#include "steps.h"

namespace {

using e2e::Image;
using e2e::Walkthrough;

// Reference pictures of the real program's window after real input. With
// WALKTHROUGH_REGENERATE set the pictures are written there instead, except
// under CI=true, where that fails the test.
TEST(Images, WindowMatchesTheReferencePictures)
{
    struct Case {
        const char* name;
        std::function<void(Walkthrough&)> input;
    };
    const Case cases[] = {
        {"first-frame", [](Walkthrough&) {}},
        {"walked",
         [](Walkthrough& program) {
             for (int i = 0; i < 15; ++i) {
                 framesForKey(program, "Up");
             }
         }},
        {"turned",
         [](Walkthrough& program) {
             for (int i = 0; i < 25; ++i) {
                 framesForKey(program, "Left");
             }
             for (int i = 0; i < 10; ++i) {
                 framesForKey(program, "Down");
             }
         }},
        {"dragged",
         [](Walkthrough& program) {
             framesForMotion(program, 225, 150);
             framesForButton(program, 1, true);
             framesForMotion(program, 185, 60);
             framesForButton(program, 1, false);
         }},
    };
    // A channel may be off by 2, on at most 0.1% of the pixels.
    constexpr int tolerance = 2;
    constexpr int pixelsAllowed = 450 * 200 / 1000;
    const std::string regenerate = e2e::regenerateSetting();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walkthrough program;
        ASSERT_TRUE(program.started());
        program.focus();
        c.input(program);
        const Image shown = program.picture();
        if (!regenerate.empty()) {
            EXPECT_TRUE(e2e::writePng(regenerate + "/" + c.name + ".png", shown));
            continue;
        }
        Image reference;
        ASSERT_TRUE(e2e::readPng(e2e::setting("WALKTHROUGH_REFERENCES") + "/" + c.name + ".png", reference));
        const e2e::Difference difference = e2e::compare(shown, reference, tolerance);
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
    const auto record = [&] {
        const Image shown = program.picture();
        EXPECT_EQ(
            e2e::compare(shown, e2e::referenceFrame(program.modelCamera(), shown.width, shown.height), 0).pixelsOff, 0)
            << "frame " << frame;
        if (!framesDirectory.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "/%03d.png", frame);
            EXPECT_TRUE(e2e::writePng(framesDirectory + name, shown));
        }
        ++frame;
    };
    const CameraState start = program.modelCamera();
    record();
    for (int i = 0; i < 14; ++i) {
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
        ASSERT_EQ(framesForMotion(program, 225 - 5 * i, 150 - 6 * i), 1);
        record();
    }
    framesForButton(program, leftButton, false);
    EXPECT_NE(program.modelCamera().z, start.z);
    EXPECT_GE(frame, 10);
}

}  // namespace
