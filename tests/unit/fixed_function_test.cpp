// The web page's fixed-function pipeline on its own, built for this machine:
// OpenGL 1.1's rules for matrices, lighting, primitives and errors, and the
// names it leaves out refused, with WebGL replaced by a recorder of what the
// pipeline hands it.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "error_flags.h"
#include "web_opengl.h"
#include "webgl_backend.h"

namespace {

std::vector<webgl::ShadedVertex> drawn;
// What else the pipeline hands WebGL: each capability with its setting, and
// each clear's mask.
std::vector<std::pair<unsigned int, bool>> capabilitiesSet;
std::vector<unsigned int> clears;

// One vertex through the pipeline, as a single triangle's first corner.
webgl::ShadedVertex shade(float x, float y, float z)
{
    drawn.clear();
    glBegin(GL_TRIANGLES);
    glVertex3f(x, y, z);
    glVertex3f(x, y, z);
    glVertex3f(x, y, z);
    glEnd();
    return drawn.at(0);
}

// Lighting on, normals normalised, and light 0 at `position` (given under the
// current model-view matrix) on a material of `diffuse`.
void light(const GLfloat position[4], const GLfloat diffuse[4])
{
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
}

class FixedFunction : public ::testing::Test {
protected:
    void SetUp() override
    {
        while (glGetError() != GL_NO_ERROR) {
        }
        glViewport(0, 0, 450, 200);
        for (const GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
            glMatrixMode(mode);
            glLoadIdentity();
        }
        glDisable(GL_LIGHTING);
        drawn.clear();
        capabilitiesSet.clear();
        clears.clear();
    }
};

TEST_F(FixedFunction, LightsAVertexAsOpenGlDoesWithOnePositionalLight)
{
    const GLfloat position[4] = {1, 1, -1, 1};
    const GLfloat teal[4] = {0.1f, 0.7f, 0.6f, 1};
    light(position, teal);
    glNormal3f(0, 5, 0);  // normalised, since GL_NORMALIZE is on

    // Under the light, 1 above: the scene's ambient 0.2 times the material's
    // 0.2, plus the full diffuse.
    const webgl::ShadedVertex below = shade(1, 0, -1);
    EXPECT_NEAR(below.colour[0], 0.04 + 0.1, 1e-6);
    EXPECT_NEAR(below.colour[1], 0.04 + 0.7, 1e-6);
    EXPECT_NEAR(below.colour[2], 0.04 + 0.6, 1e-6);
    EXPECT_FLOAT_EQ(below.colour[3], 1);

    // At (0, 0, 0) the light comes in at 45 degrees.
    const webgl::ShadedVertex aside = shade(2, 0, -1);
    EXPECT_NEAR(aside.colour[1], 0.04 + 0.7 * std::sqrt(0.5), 1e-6);

    // A normal facing away takes the ambient only: lighting is one-sided and
    // the normal is not turned round for the back.
    glNormal3f(0, -1, 0);
    EXPECT_NEAR(shade(1, 0, -1).colour[1], 0.04, 1e-6);

    // With lighting off, the current colour.
    const GLfloat yellow[4] = {1, 1, 0, 1};
    glColor4fv(yellow);
    glDisable(GL_LIGHTING);
    EXPECT_FLOAT_EQ(shade(1, 0, -1).colour[2], 0);
}

// The light's and the material's parameters that the walk-through leaves at
// OpenGL's defaults are refused as unknown names, and change nothing. Each
// one's values would change the colour below, given those before it, if they
// were taken.
TEST_F(FixedFunction, LightAndMaterialParametersLeftOutAreRefusedAndChangeNothing)
{
    struct Case {
        const char* what;
        void (*call)(GLenum target, GLenum name, const GLfloat* values);
        GLenum target;
        GLenum name;
        GLfloat values[4];
    };
    const Case cases[] = {
        {"GL_SPECULAR", glMaterialfv, GL_FRONT, 0x1202, {1, 1, 1, 1}},
        {"GL_SHININESS", glMaterialfv, GL_FRONT, 0x1601, {10}},
        {"GL_SPECULAR", glLightfv, GL_LIGHT0, 0x1202, {0.5f, 0.5f, 0.5f, 1}},
        {"GL_EMISSION", glMaterialfv, GL_FRONT_AND_BACK, 0x1600, {0.1f, 0.1f, 0.1f, 1}},
        {"GL_CONSTANT_ATTENUATION", glLightfv, GL_LIGHT0, 0x1207, {2}},
        {"GL_LINEAR_ATTENUATION", glLightfv, GL_LIGHT0, 0x1208, {1}},
        {"GL_QUADRATIC_ATTENUATION", glLightfv, GL_LIGHT0, 0x1209, {1}},
        {"GL_SPOT_CUTOFF", glLightfv, GL_LIGHT0, 0x1206, {60}},
        {"GL_SPOT_DIRECTION", glLightfv, GL_LIGHT0, 0x1204, {0, -1, 0}},
        {"GL_SPOT_EXPONENT", glLightfv, GL_LIGHT0, 0x1205, {2}},
    };
    const GLfloat position[4] = {1, 1, -1, 1};
    const GLfloat teal[4] = {0.1f, 0.7f, 0.6f, 1};
    light(position, teal);
    glNormal3f(0, 1, 0);
    // At (2, 0, -1) the light comes in at 45 degrees: the scene's ambient 0.2
    // times the material's 0.2, plus the diffuse term.
    const double diffuse = std::sqrt(0.5);
    const double expected[3] = {0.04 + 0.1 * diffuse, 0.04 + 0.7 * diffuse, 0.04 + 0.6 * diffuse};
    for (const Case& c : cases) {
        c.call(c.target, c.name, c.values);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM)) << c.what;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
        const webgl::ShadedVertex vertex = shade(2, 0, -1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(vertex.colour[i], expected[i], 1e-6) << c.what << " " << i;
        }
    }
}

TEST_F(FixedFunction, TheLightStaysWhereTheModelViewMatrixPutItWhenGiven)
{
    const GLfloat above[4] = {0, 1, 0, 1};
    const GLfloat white[4] = {1, 1, 1, 1};
    glTranslatef(5, 0, 0);
    light(above, white);  // at (5, 1, 0) in the eye's space
    glLoadIdentity();
    glNormal3f(0, 1, 0);
    EXPECT_NEAR(shade(5, 0, 0).colour[0], 1, 1e-6);
    EXPECT_NEAR(shade(0, 0, 0).colour[0], 0.04 + 1 / std::sqrt(26.0), 1e-6);
}

TEST_F(FixedFunction, NormalsFollowTheInverseTransposeOfAScale)
{
    const GLfloat directional[4] = {1, 1, 0, 0};  // from (1, 1, 0)
    const GLfloat white[4] = {1, 1, 1, 1};
    light(directional, white);
    glScalef(1, 4, 1);
    glNormal3f(1, 1, 0);  // the scale tilts it to (1, 1/4, 0)
    const double expected = (1 + 0.25) / std::sqrt(1 + 0.0625) / std::sqrt(2.0);
    EXPECT_NEAR(shade(0, 0, -1).colour[0], 0.04 + expected, 1e-6);
}

TEST_F(FixedFunction, QuadsAreSplitAlongTheSecondToFourthCornerDiagonal)
{
    glBegin(GL_QUADS);
    for (int corner = 0; corner < 4; ++corner) {
        glVertex3f(static_cast<float>(corner), 0, 0);
    }
    glEnd();
    ASSERT_EQ(drawn.size(), 6U);
    const float expected[6] = {0, 1, 3, 1, 2, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(drawn[i].clip[0], expected[i]) << i;
    }
}

TEST_F(FixedFunction, PerspectiveAndLookAtPlaceThePointAheadInTheMiddle)
{
    glMatrixMode(GL_PROJECTION);
    gluPerspective(60, 2.25, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    gluLookAt(0, 0.5, 0, 0, 0.5, 1, 0, 1, 0);
    const webgl::ShadedVertex ahead = shade(0, 0.5, 10);
    EXPECT_NEAR(ahead.clip[0], 0, 1e-6);
    EXPECT_NEAR(ahead.clip[1], 0, 1e-6);
    EXPECT_NEAR(ahead.clip[3], 10, 1e-5);
    // 60 degrees high: a point 30 degrees up is at the top edge.
    const webgl::ShadedVertex top = shade(0, 0.5f + 10 * std::tan(3.14159265f / 6), 10);
    EXPECT_NEAR(top.clip[1] / top.clip[3], 1, 1e-5);
    // A point 45 degrees to the left, seen across an aspect of 2.25.
    const webgl::ShadedVertex left = shade(10, 0.5, 10);
    EXPECT_NEAR(left.clip[0] / left.clip[3], -std::sqrt(3.0) / 2.25, 1e-5);
}

TEST_F(FixedFunction, ArgumentsThatGiveNoPerspectiveLeaveTheMatrixAsItIs)
{
    for (const double aspect : {0.0, 1.0}) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(60, aspect, aspect == 0 ? 0.1 : 1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        const webgl::ShadedVertex vertex = shade(0.25f, 0.5f, -0.5f);
        EXPECT_FLOAT_EQ(vertex.clip[0], 0.25f) << aspect;
        EXPECT_FLOAT_EQ(vertex.clip[3], 1) << aspect;
    }
}

// A vertex in the eye's plane would have a clip w of exactly 0.
TEST_F(FixedFunction, AVertexInTheEyesPlaneIsMovedJustBehindIt)
{
    glMatrixMode(GL_PROJECTION);
    gluPerspective(60, 2.25, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    EXPECT_LT(shade(1, 0, 0).clip[3], 0);
    EXPECT_GT(shade(1, 0, -1).clip[3], 0);
}

TEST_F(FixedFunction, VerticesThatACoarseGridPutsOnPixelCentresAreMovedOff)
{
    struct Case {
        float window;    // x in pixels
        float expected;  // where the pipeline puts it
    };
    // 1/16 steps land 74.5287 on the centre 74.5; it goes one step up.
    // 74.5 itself is on the centre at every precision, and 80.3 nowhere near.
    const Case cases[] = {{74.5287f, 74.5625f}, {74.4713f, 74.4375f}, {74.5f, 74.5f}, {80.3f, 80.3f}};
    for (const Case& c : cases) {
        const float ndc = c.window / 225 - 1;
        EXPECT_NEAR((shade(ndc, 0, 0).clip[0] + 1) * 225, c.expected, 1e-4) << c.window;
    }
}

TEST_F(FixedFunction, ErrorsAreKeptUntilReadAndOneIsReadAtATime)
{
    for (int level = 1; level < 32; ++level) {
        glPushMatrix();
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glPushMatrix();
    glMatrixMode(0x1702);  // the texture matrix, which nothing here needs
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_STACK_OVERFLOW));
    for (int level = 1; level < 32; ++level) {
        glPopMatrix();
    }
    glPopMatrix();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_STACK_UNDERFLOW));

    // Inside glBegin/glEnd only vertices and their attributes are taken.
    glBegin(GL_QUADS);
    glPushMatrix();
    glBegin(GL_QUADS);
    glEnd();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_OPERATION));
    glEnd();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_OPERATION));
    glBegin(0x0001);  // lines: not drawn here
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
}

// WebGL is never asked for its error, so what it would refuse is refused
// before it: a capability it lacks, a buffer bit it has no buffer for.
TEST_F(FixedFunction, WhatWebglWouldRefuseIsRefusedWithOpenGlsErrorAndNotHandedOn)
{
    struct Case {
        const char* what;
        void (*call)();
        GLenum error;
        std::vector<std::pair<unsigned int, bool>> capabilities;
        std::vector<unsigned int> clears;
    };
    const Case cases[] = {
        {"depth test on", [] { glEnable(0x0B71); }, GL_NO_ERROR, {{0x0B71, true}}, {}},
        {"face culling off", [] { glDisable(0x0B44); }, GL_NO_ERROR, {{0x0B44, false}}, {}},
        {"blending on", [] { glEnable(0x0BE2); }, GL_NO_ERROR, {{0x0BE2, true}}, {}},
        {"texturing, left out", [] { glEnable(0x0DE1); }, GL_INVALID_ENUM, {}, {}},
        {"colour material, left out", [] { glDisable(0x0B57); }, GL_INVALID_ENUM, {}, {}},
        {"no capability of OpenGL's", [] { glEnable(0x1234); }, GL_INVALID_ENUM, {}, {}},
        {"colour and depth", [] { glClear(0x4100); }, GL_NO_ERROR, {}, {0x4100}},
        {"stencil", [] { glClear(0x0400); }, GL_NO_ERROR, {}, {0x0400}},
        {"colour and accumulation", [] { glClear(0x4200); }, GL_NO_ERROR, {}, {0x4000}},
        {"accumulation alone", [] { glClear(0x0200); }, GL_NO_ERROR, {}, {}},
        {"colour and a bit of no buffer", [] { glClear(0x4000 | 0x8000); }, GL_INVALID_VALUE, {}, {}},
    };
    for (const Case& c : cases) {
        capabilitiesSet.clear();
        clears.clear();
        c.call();
        EXPECT_EQ(glGetError(), c.error) << c.what;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
        EXPECT_EQ(capabilitiesSet, c.capabilities) << c.what;
        EXPECT_EQ(clears, c.clears) << c.what;
    }
}

// Each of OpenGL's errors has its flag, however often it comes: each is read
// once, the lowest code first.
TEST_F(FixedFunction, EveryErrorOfOpenGlsIsReadOnceTheLowestCodeFirst)
{
    const GLenum recorded[] = {GL_OUT_OF_MEMORY,     GL_STACK_UNDERFLOW, GL_STACK_OVERFLOW,
                               GL_INVALID_OPERATION, GL_INVALID_VALUE,   GL_INVALID_ENUM};
    for (int time = 0; time < 2; ++time) {
        for (const GLenum error : recorded) {
            fixedfunction::recordError(error);
        }
    }
    // OpenGL's codes, GL_INVALID_ENUM to GL_OUT_OF_MEMORY.
    for (const GLenum error : {0x0500U, 0x0501U, 0x0502U, 0x0503U, 0x0504U, 0x0505U}) {
        EXPECT_EQ(glGetError(), error);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A code that is no error of OpenGL 1.1's has no flag, and leaves the flags
// as they are.
TEST_F(FixedFunction, CodesThatAreNoErrorOfOpenGlsAreNotKept)
{
    for (const GLenum code : {0U, 0x04FFU, 0x0506U, 0x9242U, 0xFFFFFFFFU}) {
        fixedfunction::recordError(GL_INVALID_VALUE);
        fixedfunction::recordError(code);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE)) << code;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << code;
    }
}

}  // namespace

// The recorder standing in for WebGL.
namespace webgl {
bool createContext(const char* /*canvas*/, bool /*depth*/) { return true; }
void addTriangle(const ShadedVertex& first, const ShadedVertex& second, const ShadedVertex& third)
{
    drawn.insert(drawn.end(), {first, second, third});
}
void drawPending() {}
void viewport(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
void clearColor(float /*red*/, float /*green*/, float /*blue*/, float /*alpha*/) {}
void clear(unsigned int mask) { clears.push_back(mask); }
void setCapability(unsigned int capability, bool enabled) { capabilitiesSet.emplace_back(capability, enabled); }
}  // namespace webgl
