// The program's one window: where it opens, its size and its title, whatever
// geometry GLUT is given on the command line.
#include <string>
#include <vector>

#include "harness.h"
#include "steps.h"

namespace {

using e2e::Walkthrough;

void expectWindowGeometry(const std::vector<std::string>& args)
{
    Walkthrough program(e2e::withArguments(args));
    expectOpensTheWindowAndQuits(program);
}

TEST(Window, OpensAt50By50With450By200AndItsTitle) { expectWindowGeometry({}); }

TEST(Window, GeometryOptionsDoNotChangeTheWindow)
{
    expectWindowGeometry({"-geometry", "100x100+300+300"});
    expectWindowGeometry({"-geometry", "=640x480-0-0"});
}

}  // namespace
