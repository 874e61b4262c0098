// Bad command lines and environments: GLUT ends the program with its own
// message on a display it cannot use, and other arguments change nothing.
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"
#include "steps.h"

namespace {

using e2e::Walkthrough;

// For a program that must give up before it shows a window. The exit status means something only
// after WIFEXITED: a program killed by a signal has none, so that is checked first.
void expectEndsWithGlutsMessage(Walkthrough& program)
{
    EXPECT_FALSE(program.started());
    const int status = program.waitForExit();
    EXPECT_TRUE(WIFEXITED(status)) << "ended by a signal: " << status;
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(program.standardError().find("freeglut"), std::string::npos) << program.standardError();
    EXPECT_EQ(program.standardOutput(), "");
}

TEST(CommandLine, WithoutADisplayGlutEndsTheProgramWithItsMessage)
{
    ASSERT_TRUE(e2e::displayOpen());  // the test's own connection, made before DISPLAY goes
    const std::string display = e2e::setting("DISPLAY");
    unsetenv("DISPLAY");
    // Constructing it starts the process, which inherits the environment of that moment. DISPLAY
    // is put back straight afterwards, before the checks, so that later tests find it again.
    Walkthrough program;
    setenv("DISPLAY", display.c_str(), 1);
    expectEndsWithGlutsMessage(program);
}

TEST(CommandLine, GlutEndsTheProgramOnADisplayItCannotUseOrAnOptionWithoutItsValue)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-display", ":999"},
                                                 {"-display", "/nonexistent/socket:0"},
                                                 {"-display"},
                                                 {"-geometry"}}) {
        // The last two cases have just the option itself, so args[1] exists only when there is
        // more than one entry.
        SCOPED_TRACE(args.size() > 1 ? args[1] : args[0] + " alone");
        Walkthrough program(e2e::withArguments(args));
        expectEndsWithGlutsMessage(program);
    }
}

TEST(CommandLine, OtherArgumentsLeaveTheWindowAsItIs)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--unknown", "-foo", "bar"},   {std::string(3000, 'x')},        {"-geometry", "0x0"},
        {"-geometry", "1x1-5000+5000"}, {"-geometry", "not-a-geometry"}, {"-geometry", std::string(3000, '9')},
    };
    for (const std::vector<std::string>& args : cases) {
        // Some arguments are 3000 characters long; 40 are enough to tell the cases apart in a
        // failure message.
        SCOPED_TRACE(args.back().substr(0, 40));
        Walkthrough program(e2e::withArguments(args));
        expectOpensTheWindowAndQuits(program);
    }
}

}  // namespace
