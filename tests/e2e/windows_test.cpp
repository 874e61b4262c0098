// The Windows build, walkthrough.exe, under Wine on the same X server: the
// same window, and exactly the Linux program's pictures for the same input.
// Wine takes no event log, so each step waits until the window shows the
// picture that the program's own renderer draws for the camera the rules give.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "camera.h"
#include "harness.h"
#include "icons.h"
#include "reference_frame.h"

namespace {

using e2e::Image;
using e2e::Walkthrough;

constexpr int leftButton = 1;
const CameraState startCamera = camera;

e2e::Start underWine()
{
    e2e::Start start = e2e::wrappedIn({"wine"});
    start.binary = e2e::setting("WALKTHROUGH_WINDOWS_PROGRAM");
    start.eventLog = false;
    return start;
}

class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(e2e::setting("WALKTHROUGH_WINDOWS_PROGRAM").empty());
        ASSERT_TRUE(program.started()) << "walkthrough.exe showed no window: " << program.standardError();
        program.focus();
    }
    void TearDown() override { EXPECT_EQ(program.standardOutput(), ""); }

    // Waits until the window shows exactly what the renderer draws from
    // `view`; the rules applied so far give `view`. Without an event log
    // nothing tells that the picture cannot come any more, so only the clock
    // ends a wait for a wrong one.
    void expectShows(const CameraState& view)
    {
        constexpr int seconds = 20;
        Image shown;
        Image expected;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        do {
            shown = program.picture();
            expected = e2e::referenceFrame(view, shown.width, shown.height);
            if (shown == expected) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < deadline);
        const e2e::Difference difference = e2e::compare(shown, expected, 0);
        ADD_FAILURE() << "waited " << seconds << " s for the picture: at " << shown.width << "x" << shown.height
                      << " the window still shows " << difference.pixelsOff << " pixels that differ, by up to "
                      << difference.largest;
    }

    // Applies `rule` to the camera the window should now show.
    void apply(const std::function<void()>& rule)
    {
        camera = expected;
        rule();
        expected = camera;
    }

    Walkthrough program{underWine()};
    CameraState expected = startCamera;
};

TEST_F(Windows, OneWindowTitledAsTheProgramWithA450By200ClientArea)
{
    EXPECT_EQ(program.title(), "Deplacement de camera");
    EXPECT_EQ(e2e::programWindowCount(), 1u);
    const e2e::Geometry geometry = program.geometry();
    EXPECT_EQ(geometry.width, 450);
    EXPECT_EQ(geometry.height, 200);
    EXPECT_TRUE(geometry.viewable);
    expectShows(startCamera);
}

TEST_F(Windows, RealInputGivesExactlyTheLinuxProgramsPictures)
{
    expectShows(expected);
    for (const auto& [keysym, count, rule] :
         {std::tuple<const char*, int, void (*)()>{"Up", 12, [] { stepCamera(+arrowStep); }},
          {"Left", 9, [] { turnCamera(+arrowTurn); }},
          {"Down", 4, [] { stepCamera(-arrowStep); }},
          {"Right", 3, [] { turnCamera(-arrowTurn); }}}) {
        SCOPED_TRACE(keysym);
        for (int i = 0; i < count; ++i) {
            program.key(keysym);
            apply(rule);
        }
        expectShows(expected);
    }
    program.key("Return");
    expectShows(expected);

    // A left drag, one motion at a time: each step walks and turns by what
    // the pointer covered since the one before.
    int lastX = 200;
    int lastY = 100;
    program.moveTo(lastX, lastY);
    program.button(leftButton, true);
    for (const auto& [x, y] : {std::pair<int, int>{220, 90}, {260, 60}, {180, 130}, {150, 150}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        program.moveTo(x, y);
        apply([&] { dragCamera(x - lastX, static_cast<float>(lastY - y)); });
        lastX = x;
        lastY = y;
        expectShows(expected);
    }
    program.button(leftButton, false);
    program.moveTo(10, 10);
    expectShows(expected);

    program.resize(900, 200);
    expectShows(expected);
    EXPECT_EQ(program.picture().width, 900);
}

// Wine hands a window's icons to X as _NET_WM_ICON: for each picture its
// width and height, then its pixels as ARGB, one to a long.
TEST_F(Windows, ItsWindowCarriesTheProgramsIconAtEachSizeWineGives)
{
    std::vector<unsigned long> icons;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((icons = program.cardinalProperty("_NET_WM_ICON")).empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(icons.empty()) << "the window has no _NET_WM_ICON";
    int pictures = 0;
    for (std::size_t at = 0; at + 2 <= icons.size(); ++pictures) {
        const auto width = static_cast<int>(icons[at]);
        const auto height = static_cast<int>(icons[at + 1]);
        const std::size_t count = static_cast<std::size_t>(width) * height;
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ASSERT_LE(at + 2 + count, icons.size());
        e2e::Image shown;
        shown.width = width;
        shown.height = height;
        int transparent = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // Xlib hands 32-bit items over in longs, sign-extended.
            const auto argb = static_cast<std::uint32_t>(icons[at + 2 + i]);
            transparent += (argb >> 24) != 0xff ? 1 : 0;
            for (const int shift : {16, 8, 0}) {
                shown.rgb.push_back(static_cast<std::uint8_t>(argb >> shift));
            }
        }
        at += 2 + count;
        EXPECT_EQ(transparent, 0);
        Image icon;
        ASSERT_TRUE(width == height && e2e::readPng(e2e::iconPath(width), icon)) << "not a size the icon is drawn at";
        EXPECT_TRUE(shown == icon) << e2e::compare(shown, icon, 0).pixelsOff << " pixels differ";
    }
    EXPECT_GT(pictures, 0);
}

TEST_F(Windows, EscapeEndsItWithStatusZero)
{
    program.key("Escape");
    const int status = program.waitForExit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
