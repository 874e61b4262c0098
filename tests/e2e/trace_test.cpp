// The program's OpenGL calls, traced with apitrace: each frame makes the
// scene's calls in order, and only when a frame is asked for.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "pillar_random.h"
#include "steps.h"

namespace {

using e2e::Walkthrough;

// Runs the program under apitrace, feeds it three keys, then turns the trace into a text dump and
// checks that dump. readDump makes the dump a list of calls, and the test walks it, handing
// expectFrame the index of each glClearColor. expectFrame moves that shared index to the frame's
// swap, so the walk resumes behind it and a frame is checked once. The program has to exit before
// the dump is made, and the expected pillars come from the program's own generator, seeded again
// for each frame.
struct Call {
    std::string name;
    std::string arguments;
    std::string text() const { return name + "(" + arguments + ")"; }
};

// The calls of a dumped trace, with the call numbers taken off.
std::vector<Call> readDump(const std::string& path)
{
    // A line that does not fit the whole pattern is dropped, and a return value is matched but not
    // kept: "12 glClear(mask = X)" gives the name glClear and the arguments "mask = X".
    static const std::regex line(R"(^\d+ (\w+)\((.*)\)( = .*)?( // fake)?$)");
    std::vector<Call> calls;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line)) {
            calls.push_back({match[1], match[2]});
        }
    }
    return calls;
}

// Numbers in an argument list, in order: "x = -9.24, y = 1" gives -9.24, 1.
std::vector<float> numbers(const std::string& arguments)
{
    // Digits inside a name match too (GL_LIGHT0 would give 0), so this suits only calls whose
    // arguments are all plain numbers.
    static const std::regex number(R"(-?\d+(\.\d+)?(e-?\d+)?)");
    std::vector<float> values;
    for (auto it = std::sregex_iterator(arguments.begin(), arguments.end(), number); it != std::sregex_iterator();
         ++it) {
        values.push_back(std::stof(it->str()));
    }
    return values;
}

// Checks one frame's calls, from the clear at `i` to the swap, and leaves
// `i` on the swap.
void expectFrame(const std::vector<Call>& calls, std::size_t& i)
{
    const std::size_t at = i;
    // A wrong call still advances `i`, so one replaced call is one failure, while an extra or
    // absent one shifts all that follow. The ASSERT leaves only the lambda: past the end, each
    // later expectation fails without reading the vector.
    const auto expectNext = [&](const std::string& text) {
        ASSERT_LT(i, calls.size());
        EXPECT_EQ(calls[i].text(), text) << "call " << i - at << " of the frame";
        ++i;
    };
    expectNext("glClearColor(red = 0.6, green = 0.6, blue = 0.6, alpha = 1)");
    expectNext("glClear(mask = GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT)");
    expectNext("glPushMatrix()");
    // gluLookAt from (0, 0.5, 0) toward +Z: a turn of half a circle about Y, then the eye.
    expectNext("glMultMatrixf(m = {-1, 0, -0, 0, 0, 1, -0, 0, 0, -0, -1, 0, 0, 0, 0, 1})");
    expectNext("glTranslated(x = -0, y = -0.5, z = -0)");
    for (const char* cap : {"GL_LIGHTING", "GL_LIGHT0", "GL_DEPTH_TEST", "GL_NORMALIZE"}) {
        expectNext(std::string("glEnable(cap = ") + cap + ")");
    }
    expectNext("glLightfv(light = GL_LIGHT0, pname = GL_POSITION, params = {1, 1, -1, 1})");
    expectNext("glPushMatrix()");
    expectNext("glNormal3f(nx = 0, ny = 1, nz = 0)");
    for (const auto& [colour, parity] : {std::pair<const char*, int>{"{1, 1, 1, 1}", 1}, {"{0.1, 0.7, 0.6, 1}", 0}}) {
        expectNext(std::string("glMaterialfv(face = GL_FRONT, pname = GL_DIFFUSE, params = ") + colour + ")");
        expectNext(std::string("glColor4fv(v = ") + colour + ")");
        expectNext("glBegin(mode = GL_QUADS)");
        for (int x = -10; x < 10; ++x) {
            for (int z = -10; z < 10; ++z) {
                // In C++ the remainder of a negative sum is negative, hence the second step: x =
                // -1, z = 0 gives -1, then 1, then 1, an odd square. Odd squares are drawn in the
                // first colour, even ones in the second.
                if (((x + z) % 2 + 2) % 2 != parity) {
                    continue;
                }
                for (const auto& [cx, cz] : {std::pair<int, int>{x, z}, {x + 1, z}, {x + 1, z + 1}, {x, z + 1}}) {
                    expectNext("glVertex3f(x = " + std::to_string(cx) + ", y = 0, z = " + std::to_string(cz) + ")");
                }
            }
        }
        expectNext("glEnd()");
    }
    expectNext("glMaterialfv(face = GL_FRONT, pname = GL_DIFFUSE, params = {1, 1, 0, 1})");
    expectNext("glColor4fv(v = {1, 1, 0, 1})");
    // Seeding here restarts the sequence, so each frame must show the same hundred pillars.
    // nextPillarPose is then called once per pillar, in drawing order.
    seedPillarRandom(0);
    for (int k = 0; k < 100; ++k) {
        SCOPED_TRACE("pillar " + std::to_string(k));
        const PillarPose pose = nextPillarPose();
        expectNext("glPushMatrix()");
        // Covers the two calls read directly below and the one after them; this ASSERT leaves
        // expectFrame itself.
        ASSERT_LT(i + 2, calls.size());
        EXPECT_EQ(calls[i].name, "glTranslatef");
        EXPECT_EQ(numbers(calls[i].arguments), (std::vector<float>{pose.x, 1.0f, pose.z}));
        EXPECT_EQ(calls[i + 1].name, "glRotatef");
        EXPECT_EQ(numbers(calls[i + 1].arguments), (std::vector<float>{static_cast<float>(pose.degrees), 0, 1, 0}));
        i += 2;
        expectNext("glScalef(x = 0.1, y = 2, z = 0.1)");
        // Then GLUT's solid cube, up to the pillar's pop.
        int draws = 0;
        // The cube's own calls are GLUT's business, so they are only searched for a drawing call:
        // glBegin or a name that starts with glDraw.
        for (; i < calls.size() && calls[i].name != "glPopMatrix"; ++i) {
            draws += calls[i].name.rfind("glDraw", 0) == 0 || calls[i].name == "glBegin" ? 1 : 0;
        }
        EXPECT_GE(draws, 1);
        expectNext("glPopMatrix()");
    }
    // Closes the scene's matrix first, then the one that holds the view.
    expectNext("glPopMatrix()");
    expectNext("glPopMatrix()");
    expectNext("glFlush()");
    // glutSwapBuffers flushes once more before the swap.
    expectNext("glFlush()");
    ASSERT_LT(i, calls.size());
    EXPECT_EQ(calls[i].name, "glXSwapBuffers");
}

TEST(Trace, EachFrameMakesTheSceneCallsInOrderAndOnlyOnDemand)
{
    REQUIRE_TOOL("apitrace");
    const std::string trace = artifactPath("walkthrough.trace");
    // A trace left by an earlier run must not pass for this one's.
    std::remove(trace.c_str());
    {
        Walkthrough program(e2e::wrappedIn({"apitrace", "trace", "--output=" + trace}));
        ASSERT_TRUE(program.started()) << program.standardError();
        program.focus();
        EXPECT_EQ(framesForKey(program, "Return"), 1);
        EXPECT_EQ(framesForKey(program, "a"), 0);
        EXPECT_EQ(framesForKey(program, "Return"), 1);
        program.key("Escape");
        EXPECT_TRUE(exitedWith(program.waitForExit(), 0));
        EXPECT_EQ(program.standardOutput(), "");
    }
    const std::string dump = artifactPath("walkthrough.dump");
    // Colour codes in the dump would keep its lines from matching readDump's pattern.
    ASSERT_EQ(e2e::runCommand({"apitrace", "dump", "--color=never", trace}, dump), 0);
    const std::vector<Call> calls = readDump(dump);

    // The first pillar and the hundredth, as they reach OpenGL.
    std::vector<std::string> translations;
    for (const Call& call : calls) {
        if (call.name == "glTranslatef") {
            translations.push_back(call.arguments);
        }
        // The scene is sent anew for each frame, with no display lists, textures or buffer
        // objects.
        for (const char* stored : {"glGenLists", "glNewList", "glCallList", "glGenTextures", "glBindTexture",
                                   "glTexImage2D", "glGenBuffers", "glBindBuffer", "glBufferData"}) {
            EXPECT_NE(call.name, stored);
        }
    }
    ASSERT_EQ(translations.size(), 300u);
    // Written out as text, because expectFrame takes its poses from the generator and would follow
    // any change in it.
    EXPECT_EQ(translations[0], "x = -9.24, y = 1, z = 4.38");
    EXPECT_EQ(translations[99], "x = -6.2, y = 1, z = -0.5");

    // Three frames (the first, then one per Enter), each the same calls.
    std::size_t frames = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name == "glClearColor") {
            SCOPED_TRACE("frame " + std::to_string(frames));
            expectFrame(calls, i);
            ++frames;
        }
    }
    EXPECT_EQ(frames, 3u);
    // Also counts swaps outside the checked frames, so a stray one fails here.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const Call& c) { return c.name == "glXSwapBuffers"; }), 3);
}

}  // namespace
