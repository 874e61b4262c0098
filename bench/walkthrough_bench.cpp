// What a frame, start-up and memory cost against the bare minimum, and what
// the camera and input rules cost per call. Runs on the display it is given
// (Xvfb with Mesa llvmpipe in CI). --short runs every part once, briefly,
// and checks no target.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "camera.h"
#include "controls.h"
#include "opengl.h"
#include "pillar_random.h"
#include "reshape.h"
#include "scene.h"
#include "test_window.h"
#include "window_settings.h"

namespace {

// --- the rules, per call ---------------------------------------------------

void BM_turnCamera(benchmark::State& state)
{
    for (auto _ : state) {
        // The camera is global, so the heading grows by 0.03 a call and carries over into the
        // benchmarks that follow.
        turnCamera(+arrowTurn);
        benchmark::DoNotOptimize(camera.heading);
    }
}
BENCHMARK(BM_turnCamera);

void BM_stepCamera(benchmark::State& state)
{
    for (auto _ : state) {
        stepCamera(+arrowStep);
        benchmark::DoNotOptimize(camera.x);
    }
}
BENCHMARK(BM_stepCamera);

void BM_dragCamera(benchmark::State& state)
{
    for (auto _ : state) {
        // Walks 0.1 * 2 / 5 = 0.04 along the heading, then turns by 3 / 200 = 0.015 radians.
        dragCamera(3, 2.0f);
        benchmark::DoNotOptimize(camera.x);
    }
}
BENCHMARK(BM_dragCamera);

void BM_lookAtFromCamera(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookAtFromCamera());
    }
}
BENCHMARK(BM_lookAtFromCamera);

void BM_applySpecialKey(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(applySpecialKey(inputCode::keyUp));
    }
}
BENCHMARK(BM_applySpecialKey);

void BM_applyMouseMotion(benchmark::State& state)
{
    // Without this press motionWalks() is false, and the loop would time only the early return.
    applyMouseButton(inputCode::leftButton, inputCode::pressed, 0, 0);
    int x = 0;
    for (auto _ : state) {
        // x goes 1, 0, 1 and so on, so no motion is zero, and turns of +1 and -1 pixel alternate
        // instead of adding up.
        x ^= 1;
        benchmark::DoNotOptimize(applyMouseMotion(x, x));
    }
}
BENCHMARK(BM_applyMouseMotion);

void BM_pillarLayout(benchmark::State& state)
{
    for (auto _ : state) {
        // Seeding is part of the timed work: one iteration is a seeding and 100 poses, not one
        // pose.
        seedPillarRandom(0);
        for (int k = 0; k < 100; ++k) {
            benchmark::DoNotOptimize(nextPillarPose());
        }
    }
}
BENCHMARK(BM_pillarLayout);

// --- frames ------------------------------------------------------------------

double seconds(std::chrono::steady_clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// CPU time adds up over the threads, so a frame's figure here can exceed its wall time.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);  // every thread, llvmpipe's too
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Spread {
    double median;
    double low;   // 25th percentile
    double high;  // 75th percentile
};

// Sorts its own copy, so the caller's samples keep their order. `values` must hold at least one
// sample, as size() - 1 wraps round at zero.
Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // The index is cut to a whole number, with no averaging of neighbours: 20 values give indexes
    // 9, 4 and 14 for the median, low and high, and a single value gives index 0 for all three.
    const auto at = [&](double fraction) { return values[static_cast<std::size_t>(fraction * (values.size() - 1))]; };
    return {at(0.5), at(0.25), at(0.75)};
}

struct FrameCost {
    Spread wall;
    Spread cpu;
};

void emptyFrame()
{
    glClearColor(0.6f, 0.6f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
    glutSwapBuffers();
}

// Frames of both kinds, taken in alternation so that both see the same machine.
void measureFrames(int frames, FrameCost& scene, FrameCost& empty)
{
    std::vector<double> sceneWall, sceneCpu, emptyWall, emptyCpu;
    const auto timeOne = [](void (*frame)(), std::vector<double>& wall, std::vector<double>& cpu) {
        // The wall interval lies inside the CPU one, so that reading the CPU clock is not counted
        // as wall time.
        const double cpuStart = processCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        frame();
        // Waits until GL has finished the frame; otherwise the clock could stop with rendering
        // still queued, and the rest would be charged to the next frame.
        glFinish();
        wall.push_back(seconds(std::chrono::steady_clock::now() - wallStart));
        cpu.push_back(processCpuSeconds() - cpuStart);
    };
    for (int i = 0; i < 20; ++i) {  // warm up: shaders compiled, buffers allocated
        displayFrame();
        emptyFrame();
        glFinish();
    }
    for (int i = 0; i < frames; ++i) {
        timeOne(displayFrame, sceneWall, sceneCpu);
        timeOne(emptyFrame, emptyWall, emptyCpu);
    }
    scene = {spreadOf(sceneWall), spreadOf(sceneCpu)};
    empty = {spreadOf(emptyWall), spreadOf(emptyCpu)};
}

// --- start-up and memory ---------------------------------------------------

struct Launch {
    double secondsToFirstFrame;
    long peakKilobytes;
};

// Starts `program` with the event log preloaded, waits for its first frame
// to be presented, then ends it and reads its peak resident memory.
bool launchOnce(const std::string& program, const char* argument, const std::string& eventLogLibrary, Launch& launch)
{
    char directory[] = "/tmp/walkthrough-bench-XXXXXX";
    // mkdtemp writes the unique name over the X's, hence the writable array. With a new directory
    // each time, no earlier log can be read as this launch's.
    if (mkdtemp(directory) == nullptr) {
        return false;
    }
    const std::string log = std::string(directory) + "/events";
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("WALKTHROUGH_EVENT_LOG", log.c_str(), 1);
        // Added to what is preloaded already, so that a tracer given to the benchmark reaches the program too.
        const char* preloaded = std::getenv("LD_PRELOAD");
        setenv("LD_PRELOAD", (preloaded ? std::string(preloaded) + " " + eventLogLibrary : eventLogLibrary).c_str(), 1);
        // Discards the program's standard output, which would otherwise mix with the report; its
        // error output still shows.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        // A null `argument` ends the list early, so the program then gets no argument.
        execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
        // Reached only if the program could not be started. _exit skips the exit handlers and
        // output buffers copied by the fork, which exit would run and flush a second time. The
        // parent then sees no frame and gives up at the deadline.
        _exit(127);
    }
    bool framed = false;
    const auto deadline = start + std::chrono::seconds(30);
    while (!framed && std::chrono::steady_clock::now() < deadline) {
        // Each poll reads the log again from the start; until the child creates it, fopen gives
        // null and the poll finds nothing.
        FILE* file = std::fopen(log.c_str(), "r");
        char line[64];
        while (file != nullptr && std::fgets(line, sizeof line, file) != nullptr) {
            // Comparing with the newline passes over a half-written line, which a later poll reads
            // whole.
            framed = framed || std::strcmp(line, "frame\n") == 0;
        }
        if (file != nullptr) {
            std::fclose(file);
        }
        if (!framed) {
            // A frame can be noticed this much later than it came, or a little more, and that
            // delay counts into the start-up time.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Taken before the kill, so the program's end is not timed.
    launch.secondsToFirstFrame = seconds(std::chrono::steady_clock::now() - start);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    // Reaps the child and gives the usage of this launch alone. getrusage with RUSAGE_CHILDREN
    // would give the largest peak of all launches so far, hiding the leaner programs.
    wait4(pid, &status, 0, &usage);
    launch.peakKilobytes = usage.ru_maxrss;
    // The log goes first, since rmdir removes only an empty directory.
    std::remove(log.c_str());
    rmdir(directory);
    return framed;
}

struct LaunchCost {
    Spread startUp;
    Spread peakKilobytes;
};

struct Contender {
    const char* name;
    std::string program;
    const char* argument;  // or null
    std::vector<double> startUp;
    std::vector<double> peakKilobytes;
    LaunchCost cost() const { return {spreadOf(startUp), spreadOf(peakKilobytes)}; }
};

// Launches each contender in turn, `runs` rounds, so that all see the same machine.
bool measureLaunches(int runs, const std::string& eventLog, std::vector<Contender>& contenders)
{
    for (int i = 0; i < runs; ++i) {
        for (Contender& contender : contenders) {
            Launch launch{};
            if (!launchOnce(contender.program, contender.argument, eventLog, launch)) {
                std::fprintf(stderr, "%s did not present its first frame\n", contender.name);
                return false;
            }
            contender.startUp.push_back(launch.secondsToFirstFrame);
            contender.peakKilobytes.push_back(static_cast<double>(launch.peakKilobytes));
        }
    }
    return true;
}

// --- report ------------------------------------------------------------------

void printSpread(const char* what, const Spread& spread, double scale, const char* unit)
{
    std::printf("  %-34s median %9.3f %s   (25%%..75%%: %.3f .. %.3f)\n", what, spread.median * scale, unit,
                spread.low * scale, spread.high * scale);
}

// The limit itself counts as met, and the test uses the unrounded ratio: 2.0004 against 2.0 prints
// as 2.000 but is missed.
bool checkTarget(const char* what, double ratio, double target)
{
    const bool met = ratio <= target;
    std::printf("  %-34s %6.3f   target <= %.2f: %s\n", what, ratio, target, met ? "met" : "MISSED");
    return met;
}

}  // namespace

// Exits with 0 when the targets are met or the run is short, 1 when a target is missed or a launch
// fails, and 2 when the environment is not set.
int main(int argc, char** argv)
{
    bool shortRun = false;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        // Taken out here, as it is this program's own option and not one of the benchmark
        // library's.
        if (std::strcmp(argv[i], "--short") == 0) {
            shortRun = true;
        } else {
            arguments.push_back(argv[i]);
        }
    }
    // A named string, because `arguments` keeps a pointer to its characters and needs them
    // writable.
    std::string minTime = "--benchmark_min_time=0.01";
    if (shortRun) {
        arguments.push_back(minTime.data());
    }
    int benchmarkArgc = static_cast<int>(arguments.size());
    benchmark::Initialize(&benchmarkArgc, arguments.data());

    const char* program = std::getenv("WALKTHROUGH_BINARY");
    const char* bare = std::getenv("WALKTHROUGH_BARE_BINARY");
    const char* eventLog = std::getenv("WALKTHROUGH_EVENT_LOG_LIB");
    if (program == nullptr || bare == nullptr || eventLog == nullptr) {
        std::fprintf(stderr, "set WALKTHROUGH_BINARY, WALKTHROUGH_BARE_BINARY and WALKTHROUGH_EVENT_LOG_LIB\n");
        return 2;
    }

    std::printf("Camera and input rules, per call:\n");
    benchmark::RunSpecifiedBenchmarks();

    // The GL calls below, glGetString included, need the context that comes with this window.
    openTestWindow(programWindow::title, programWindow::width, programWindow::height, programWindow::x,
                   programWindow::y);
    reshapeWindow(programWindow::width, programWindow::height);
    std::printf("\nFrames at %d x %d on %s, each ending in glFinish:\n", programWindow::width, programWindow::height,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    FrameCost scene{};
    FrameCost empty{};
    measureFrames(shortRun ? 10 : 1000, scene, empty);
    printSpread("displayFrame, wall", scene.wall, 1e3, "ms");
    printSpread("displayFrame, cpu (all threads)", scene.cpu, 1e3, "ms");
    printSpread("empty frame, wall", empty.wall, 1e3, "ms");
    printSpread("empty frame, cpu (all threads)", empty.cpu, 1e3, "ms");

    std::printf("\nStart-up to the first frame presented, and peak resident memory:\n");
    // The order counts: the ratios below read contenders 0, 1 and 2 by position.
    std::vector<Contender> contenders = {{"walkthrough", program, nullptr, {}, {}},
                                         {"bare GLUT", bare, nullptr, {}, {}},
                                         {"bare GLUT + lit triangle", bare, "--lit-triangle", {}, {}}};
    if (!measureLaunches(shortRun ? 1 : 20, eventLog, contenders)) {
        return 1;
    }
    for (const Contender& contender : contenders) {
        printSpread((std::string(contender.name) + " start-up").c_str(), contender.cost().startUp, 1e3, "ms");
    }
    for (const Contender& contender : contenders) {
        printSpread((std::string(contender.name) + " peak memory").c_str(), contender.cost().peakKilobytes, 1.0, "KiB");
    }
    const LaunchCost programCost = contenders[0].cost();
    const LaunchCost bareCost = contenders[1].cost();
    const LaunchCost drawingCost = contenders[2].cost();

    std::printf("\nRatios (medians):\n");
    bool met = checkTarget("frame / empty frame (wall)", scene.wall.median / empty.wall.median, 2.0);
    // checkTarget stands before `&& met` so that it runs, and prints its line, even after an
    // earlier miss.
    met = checkTarget("frame / empty frame (cpu)", scene.cpu.median / empty.cpu.median, 2.0) && met;
    met = checkTarget("start-up / bare", programCost.startUp.median / bareCost.startUp.median, 1.10) && met;
    met = checkTarget("peak memory / bare", programCost.peakKilobytes.median / bareCost.peakKilobytes.median, 1.05) &&
          met;
    std::printf("  against the bare program that draws one lit triangle (no target):\n");
    std::printf("  %-34s %6.3f\n", "start-up / bare + triangle",
                programCost.startUp.median / drawingCost.startUp.median);
    std::printf("  %-34s %6.3f\n", "peak memory / bare + triangle",
                programCost.peakKilobytes.median / drawingCost.peakKilobytes.median);
    if (shortRun) {
        std::printf("(short run: figures are not checked)\n");
        return 0;
    }
    return met ? 0 : 1;
}
