/*
 * Steps shared by the end-to-end tests: send one input to a running program, wait until it has
 * settled, and count the frames since. Expected views come from running camera rules on this
 * process's own global camera, and pictures are compared with a reference frame of such a view.
 * The fixture starts a test with a focused window and ends it with checks on the program's output.
 */
#include "steps.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include "reference_frame.h"

using e2e::Event;
using e2e::Walkthrough;

const CameraState startCamera = camera;

CameraState cameraAfter(const std::function<void()>& rules)
{
    // The rules change the one global camera, so each call resets it first; without this, views
    // would build on earlier calls.
    camera = startCamera;
    rules();
    return camera;
}

// Takes a raw wait status: on Linux, exit code 99 arrives as 25344 (99 * 256). Death by a signal
// never matches.
bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

int framesForKey(Walkthrough& program, const char* keysym)
{
    // Marked before the input is sent, so that a quick reaction still counts.
    const std::size_t mark = program.mark();
    program.key(keysym);
    EXPECT_TRUE(program.settle(mark, Event::keyRelease)) << keysym;
    return program.framesSince(mark);
}

int framesForButton(Walkthrough& program, int number, bool press)
{
    const std::size_t mark = program.mark();
    program.button(number, press);
    EXPECT_TRUE(program.settle(mark, press ? Event::buttonPress : Event::buttonRelease));
    return program.framesSince(mark);
}

int framesForMotion(Walkthrough& program, int x, int y)
{
    const std::size_t mark = program.mark();
    program.moveTo(x, y);
    EXPECT_TRUE(program.settle(mark, Event::motion));
    return program.framesSince(mark);
}

void expectPicture(const Walkthrough& program, const CameraState& view)
{
    const e2e::Image shown = program.picture();
    // The reference takes the shown picture's size, so a resized window can be compared too.
    const e2e::Difference difference = e2e::compare(shown, e2e::referenceFrame(view, shown.width, shown.height), 0);
    EXPECT_EQ(difference.pixelsOff, 0) << "largest channel difference " << difference.largest;
}

void expectOpensTheWindowAndQuits(Walkthrough& program)
{
    // A failure here leaves only this function; the calling test runs on.
    ASSERT_TRUE(program.started()) << program.standardError();
    EXPECT_EQ(e2e::programWindowCount(), 1u);
    const e2e::Geometry geometry = program.geometry();
    EXPECT_EQ(geometry.x, 50);
    EXPECT_EQ(geometry.y, 50);
    EXPECT_EQ(geometry.width, 450);
    EXPECT_EQ(geometry.height, 200);
    EXPECT_TRUE(geometry.viewable);
    EXPECT_EQ(program.title(), "Deplacement de camera");
    program.focus();
    program.key("Escape");
    EXPECT_TRUE(exitedWith(program.waitForExit(), 0));
    EXPECT_EQ(program.standardOutput(), "");
}

void Program::SetUp()
{
    ASSERT_TRUE(program.started()) << "the program did not show its window: " << program.standardError();
    program.focus();
}

void Program::TearDown()
{
    EXPECT_EQ(program.standardOutput(), "");
    // In the sanitizer build, the program's own reports end up here.
    const std::string errors = program.standardError();
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
}

bool haveTool(const char* name)
{
    return e2e::runCommand({"sh", "-c", std::string("command -v ") + name}, "/dev/null") == 0;
}

std::string artifactPath(const std::string& name)
{
    const std::string directory = e2e::setting("WALKTHROUGH_ARTIFACTS");
    // The result is ignored because the folder may already exist; only its last level is created.
    mkdir(directory.c_str(), 0755);
    return directory + "/" + name;
}
