// The steps that the end-to-end tests share: one input and the wait until
// the program has done all it does about it, the check that the window shows
// the renderer's picture of a camera, a fixture that runs the program for a
// test, and what a test needs of the machine (a tool, a folder for pictures).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "camera.h"
#include "harness.h"

constexpr int leftButton = 1;
constexpr int middleButton = 2;
constexpr int rightButton = 3;

// The camera as the program starts with it.
extern const CameraState startCamera;

// The camera that the program's own rules make of a start camera.
CameraState cameraAfter(const std::function<void()>& rules);

bool exitedWith(int status, int code);

// Each sends one input and waits until the program has done all it does
// about it; they give the number of frames it presented meanwhile.
int framesForKey(e2e::Walkthrough& program, const char* keysym);
int framesForButton(e2e::Walkthrough& program, int number, bool press);
int framesForMotion(e2e::Walkthrough& program, int x, int y);

// The window shows exactly what the program's renderer draws from `view`.
void expectPicture(const e2e::Walkthrough& program, const CameraState& view);

// The one window as the X server has it, then Escape ends the program.
void expectOpensTheWindowAndQuits(e2e::Walkthrough& program);

// One run of the program for each test, its window focused; after the test
// it has printed nothing, and its sanitizers (in their build) reported nothing.
class Program : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void expectShows(const CameraState& view) const { expectPicture(program, view); }

    e2e::Walkthrough program;
};

// Under CI a missing tool fails the run; elsewhere the test is skipped.
bool haveTool(const char* name);
#define REQUIRE_TOOL(name)                     \
    if (!haveTool(name)) {                     \
        if (e2e::setting("CI") == "true") {    \
            FAIL() << name << " is missing";   \
        }                                      \
        GTEST_SKIP() << name << " is missing"; \
    }

// A file in WALKTHROUGH_ARTIFACTS, the folder made if need be.
std::string artifactPath(const std::string& name);
