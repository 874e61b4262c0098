// The harness's own checks: it finds the window the program made whatever its
// title, fails at once on a program that cannot do what is awaited (a
// stand-in with one fault each, faulty_program.cpp), gives up on a start that
// shows no window, follows only the input that reaches the program, and
// passes on a library preloaded into the tests.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "harness.h"
#include "steps.h"

namespace {

using e2e::Event;
using e2e::Start;
using e2e::Walkthrough;

// The failures that `run` reports, kept from failing the test that runs it.
std::vector<std::string> failuresOf(const std::function<void()>& run)
{
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        run();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < failures.size(); ++i) {
        messages.emplace_back(failures.GetTestPartResult(i).message());
    }
    return messages;
}

// What a start came to, with the failures that it reported caught.
struct CaughtStart {
    bool started = false;
    bool running = false;
    std::vector<std::string> failures;
};

CaughtStart startCatchingFailures(const Start& start)
{
    CaughtStart caught;
    caught.failures = failuresOf([&] {
        Walkthrough program(start);
        caught.started = program.started();
        caught.running = program.running();
    });
    return caught;
}

// A start of the harness's stand-in program with one fault.
Start faultyProgram(const char* fault)
{
    Start start;
    start.binary = e2e::setting("WALKTHROUGH_FAULTY_PROGRAM");
    if (start.binary.empty()) {
        ADD_FAILURE() << "set WALKTHROUGH_FAULTY_PROGRAM";
        start.binary = "false";
    }
    start.args = {fault};
    return start;
}

TEST(Harness, FindsTheWindowThatTheProgramMadeAndFailsOnAnotherTitle)
{
    const CaughtStart start = startCatchingFailures(faultyProgram("another-title"));
    EXPECT_TRUE(start.started);
    ASSERT_EQ(start.failures.size(), 1u);
    EXPECT_NE(start.failures[0].find("\"Deplacement de camera (copy)\""), std::string::npos) << start.failures[0];
}

// Each wait ends as soon as the event log shows that what it awaits cannot
// come any more, and says so; none of these waits for a clock.
TEST(Harness, FailsAtOnceOnAProgramThatTakesEscapeAndDoesNotExit)
{
    Walkthrough program(faultyProgram("ignores-keys"));
    ASSERT_TRUE(program.started());
    program.focus();
    program.key("Escape");
    int status = 0;
    const std::vector<std::string> failures = failuresOf([&] { status = program.waitForExit(); });
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(program.running());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("took Escape, went idle and did not exit"), std::string::npos) << failures[0];
}

TEST(Harness, FailsAtOnceOnAWindowThatShowsNoFrame)
{
    const CaughtStart start = startCatchingFailures(faultyProgram("no-frame"));
    EXPECT_FALSE(start.started);
    EXPECT_TRUE(start.running) << "the harness waited for the process instead of the frame";
    ASSERT_EQ(start.failures.size(), 1u);
    EXPECT_NE(start.failures[0].find("took its window's Expose and went idle without presenting"), std::string::npos)
        << start.failures[0];
}

TEST(Harness, FailsAtOnceOnAProgramThatEndsBeforeWhatIsAwaited)
{
    Walkthrough program(faultyProgram("ends-on-a-click"));
    ASSERT_TRUE(program.started());
    program.focus();
    const std::size_t mark = program.mark();
    program.button(leftButton, true);
    bool settled = true;
    const std::vector<std::string> failures = failuresOf([&] { settled = program.settle(mark, Event::buttonRelease); });
    program.button(leftButton, false);  // the server's button, held for the next test otherwise
    EXPECT_FALSE(settled);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("take a ButtonRelease and go idle: it exited with status 3 before taking it"),
              std::string::npos)
        << failures[0];
}

TEST(Harness, FailsAtOnceOnAProgramThatHasTakenAllInputWithoutTheAwaitedEvent)
{
    Walkthrough program(faultyProgram("tiny-window"));
    ASSERT_TRUE(program.started());
    program.focus();
    program.moveTo(220, 90);  // outside its window, where no one takes a press
    const std::size_t mark = program.mark();
    program.button(leftButton, true);
    bool settled = true;
    const std::vector<std::string> failures = failuresOf([&] { settled = program.settle(mark, Event::buttonPress); });
    program.button(leftButton, false);
    EXPECT_FALSE(settled);
    EXPECT_TRUE(program.running());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("take a ButtonPress and go idle: it took all input sent, up to the F8 sent after it, "
                               "and went idle without it"),
              std::string::npos)
        << failures[0];
}

// The model takes what the program takes: a press outside its window, and
// the drag that follows, reach no one; keys and a drag begun inside do.
TEST(Harness, TheModelFollowsOnlyTheInputThatReachesTheProgram)
{
    Walkthrough program;
    ASSERT_TRUE(program.started());
    program.focus();
    program.moveTo(-30, 100);  // on the screen, left of the window
    program.button(leftButton, true);
    program.moveTo(200, 50);
    program.button(leftButton, false);
    ASSERT_TRUE(program.settleAll());
    expectPicture(program, program.modelCamera());
    EXPECT_EQ(program.modelCamera().x, startCamera.x);
    EXPECT_EQ(program.modelCamera().heading, startCamera.heading);

    program.key("Up");
    program.key("Left");
    program.burst({e2e::moveInput(200, 100), e2e::buttonInput(leftButton, true), e2e::moveInput(220, 90),
                   e2e::moveByInput(-40, 30), e2e::buttonInput(leftButton, false)});
    ASSERT_TRUE(program.settleAll());
    expectPicture(program, program.modelCamera());
    EXPECT_NE(program.modelCamera().z, startCamera.z);
    EXPECT_NE(program.modelCamera().heading, startCamera.heading);
}

// Only a program that never maps its window, or hangs, waits for a clock.
TEST(Harness, GivesUpOnAStartThatShowsNoWindow)
{
    EXPECT_LE(Start{}.startSeconds, 20.0);
    Start start;
    start.binary = "sleep";
    start.args = {"600"};
    const CaughtStart caught = startCatchingFailures(start);
    EXPECT_FALSE(caught.started);
    EXPECT_TRUE(caught.running) << "the harness waited for the process instead of the window";
    ASSERT_EQ(caught.failures.size(), 1u);
    EXPECT_NE(caught.failures[0].find("s for the program's window: it is still running and has presented no frame"),
              std::string::npos)
        << caught.failures[0];
}

// Run on a display of 16 bits a pixel (e2e_harness_shallow_display): the
// pictures are compared at 8 bits a channel, so the harness says it cannot,
// rather than comparing shifted bits.
TEST(ShallowDisplay, TheHarnessRefusesToReadPicturesAndSaysWhy)
{
    Walkthrough program;
    ASSERT_TRUE(program.started());
    const std::vector<std::string> failures = failuresOf([&] { (void)program.picture(); });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("8 bits a channel, so run the tests on a 24-bit display"), std::string::npos)
        << failures[0];
}

TEST(Harness, ALibraryPreloadedIntoTheTestsReachesTheProgram)
{
    const std::string probeLog = e2e::setting("WALKTHROUGH_PROBE_LOG");
    ASSERT_NE(e2e::setting("LD_PRELOAD"), "");
    ASSERT_FALSE(probeLog.empty());
    Walkthrough program;
    ASSERT_TRUE(program.started()) << "the event log did not reach the program";
    std::ifstream in(probeLog);
    bool reached = false;
    for (std::string line; std::getline(in, line);) {
        reached = reached || line == std::to_string(program.pid()) + " " + e2e::setting("WALKTHROUGH_BINARY");
    }
    EXPECT_TRUE(reached) << "no line for process " << program.pid() << " in " << probeLog;
}

}  // namespace
