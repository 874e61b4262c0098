// A long run: the program's memory stays flat, it prints nothing, and its
// view stays exactly the camera rules' after thousands of inputs.
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "harness.h"
#include "steps.h"

namespace {

using e2e::Event;

// Resident memory of a process in KiB, from /proc.
long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// About 20,000 keys that draw and 4,000 drag steps. Every fifth input waits
// until the program has taken all before it, so that it draws often: GLUT
// merges the frames asked for between two frames, so there are fewer frames
// than keys, as there should be. How many fewer is the machine's affair, so
// the memory is first read after a share of the input, not of the frames.
using LongRun = Program;

TEST_F(LongRun, MemoryStaysFlatNothingIsPrintedAndTheViewStaysExact)
{
    const char* const keys[] = {"Left", "Up", "Right", "Down", "Return"};
    std::mt19937 random(42);
    long warmKiB = -1;
    int warmFrames = 0;
    int keysSent = 0;
    int dragSteps = 0;
    const auto paced = [&](int count) {
        if (count % 5 == 0) {
            ASSERT_TRUE(program.settleAll()) << keysSent << " keys, " << dragSteps << " steps";
        }
    };
    const int rounds = 40;
    const int warmingRounds = rounds / 5;
    for (int round = 0; round < rounds; ++round) {
        if (round == warmingRounds) {
            warmKiB = residentKiB(program.pid());
            warmFrames = program.framesSince(0);
        }
        for (int i = 0; i < 500; ++i) {
            program.key(keys[random() % 5]);
            paced(++keysSent);
        }
        // A drag that wanders over the window.
        int x = 225;
        int y = 100;
        program.moveTo(x, y);
        program.button(leftButton, true);
        for (int step = 0; step < 100; ++step) {
            x = std::clamp(x + static_cast<int>(random() % 21) - 10, 5, 445);
            y = std::clamp(y + static_cast<int>(random() % 21) - 10, 5, 195);
            program.moveTo(x, y);
            paced(++dragSteps);
        }
        program.button(leftButton, false);
        program.moveTo(5, 5);
    }
    const int frames = program.framesSince(0);
    const long endKiB = residentKiB(program.pid());
    ASSERT_GT(warmKiB, 0) << "no resident size read for the program";
    std::printf("%d keys, %d drag steps, %d frames; resident %ld KiB after %d frames, %ld KiB at the end\n", keysSent,
                dragSteps, frames, warmKiB, warmFrames, endKiB);
    EXPECT_LE(endKiB - warmKiB, 1024) << warmKiB << " KiB after " << warmFrames << " frames, " << endKiB
                                      << " KiB after " << frames << " frames, " << keysSent << " keys and " << dragSteps
                                      << " drag steps";

    const std::size_t mark = program.mark();
    for (int i = 0; i < 1000; ++i) {
        program.key("Up");
    }
    ASSERT_TRUE(program.settle(mark, Event::keyRelease));
    ASSERT_TRUE(program.settleAll());
    expectShows(program.modelCamera());
    EXPECT_EQ(program.standardError(), "");  // and standard output, as after every test
}

}  // namespace
