// The GLUT side of the controls, where it needs no window.
#include <gtest/gtest.h>

#include "controls.h"
#include "input_callbacks.h"

namespace {

TEST(InputCallbacks, EscapeEndsTheProgramWithStatusZero)
{
    EXPECT_EXIT(handleKey(inputCode::escape, 10, 10), ::testing::ExitedWithCode(0), "");
}

}  // namespace
