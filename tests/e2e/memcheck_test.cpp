// The program under valgrind: a run with input and Escape has no memory error
// and leaks nothing of its own.
#include <string>

#include "harness.h"
#include "steps.h"

namespace {

using e2e::Start;
using e2e::Walkthrough;

TEST(Memcheck, ARunWithInputAndEscapeHasNoMemoryError)
{
    REQUIRE_TOOL("valgrind");
    const std::string suppressions = e2e::setting("WALKTHROUGH_VALGRIND_SUPPRESSIONS");
    ASSERT_FALSE(suppressions.empty());
    Start underValgrind =
        e2e::wrappedIn({"valgrind", "--error-exitcode=99", "--leak-check=full", "--errors-for-leak-kinds=definite",
                        "--show-leak-kinds=definite", "--keep-debuginfo=yes", "--suppressions=" + suppressions});
    underValgrind.startSeconds = 180.0;  // valgrind starts the program many times slower
    Walkthrough program(underValgrind);
    ASSERT_TRUE(program.started()) << program.standardError();
    program.focus();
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
