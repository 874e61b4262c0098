// An OpenGL error pending after a frame is printed once, on standard output,
// in the program's own words.
#include <cstdlib>
#include <string>

#include "harness.h"
#include "steps.h"

namespace {

using e2e::Event;
using e2e::Walkthrough;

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
        ASSERT_TRUE(program.settle(mark, Event::keyRelease));
        EXPECT_EQ(program.framesSince(mark), 1);
        EXPECT_EQ(program.standardOutput(), line);
    }
    program.key("Escape");
    EXPECT_TRUE(exitedWith(program.waitForExit(), 0));
    EXPECT_EQ(program.standardOutput(), line);
}

}  // namespace
