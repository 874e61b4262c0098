// The program's icon is its start view, drawn square by its own renderer at
// each size desktops ask for. With WALKTHROUGH_REGENERATE set, the icons in
// WALKTHROUGH_ICONS are drawn again instead (tools/regenerate-references.sh),
// except under CI=true, where that fails the test.
#include <gtest/gtest.h>

#include "camera.h"
#include "icons.h"
#include "image.h"
#include "reference_frame.h"
#include "test_window.h"

namespace {

const CameraState startCamera = camera;

TEST(Icon, IsTheStartViewDrawnSquareAtEverySize)
{
    openTestWindow("icon", e2e::largestIconSize, e2e::largestIconSize, 0, 0);
    const bool regenerate = !e2e::regenerateSetting().empty();
    for (const int size : e2e::iconSizes) {
        SCOPED_TRACE(size);
        const e2e::Image drawn = e2e::frameInCurrentWindow(startCamera, size, size);
        if (regenerate) {
            EXPECT_TRUE(e2e::writePng(e2e::iconPath(size), drawn));
            continue;
        }
        e2e::Image icon;
        ASSERT_TRUE(e2e::readPng(e2e::iconPath(size), icon)) << e2e::iconPath(size);
        // The reference pictures' tolerance: a channel off by 2 on 0.1% of the pixels.
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        EXPECT_LE(e2e::compare(drawn, icon, 2).pixelsOff, size * size / 1000);
    }
}

}  // namespace
