// Real frames on the display's OpenGL (Mesa llvmpipe under Xvfb), read back
// from the back buffer before they are presented.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "camera.h"
#include "opengl.h"
#include "pillar_random.h"
#include "reshape.h"
#include "scene.h"
#include "test_window.h"

namespace {

constexpr int windowWidth = 450;
constexpr int windowHeight = 200;

class GlutWindow : public ::testing::Environment {
public:
    void SetUp() override
    {
        openTestWindow("render_test", windowWidth, windowHeight, 0, 0);
        std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
};

// googletest takes ownership of the environment and runs its SetUp once before the first test, so
// the tests share one window and one OpenGL context.
const auto* const window = ::testing::AddGlobalTestEnvironment(new GlutWindow);
// Tests move the program's global camera; this copy lets the fixture put it back before each one.
const CameraState startCamera = camera;

using Rgb = std::array<int, 3>;

// One frame in glReadPixels order, bottom row first, so y counts upward just as in gluProject's
// window coordinates.
struct Picture {
    std::vector<unsigned char> rgb;
    std::vector<float> depth;

    Rgb at(int x, int y) const
    {
        // Three bytes to a pixel: (10, 2) starts at 3 * (2 * 450 + 10) = 2730.
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * windowWidth + x);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    float depthAt(int x, int y) const { return depth[static_cast<std::size_t>(y) * windowWidth + x]; }
};

// To be called after renderFrame and before a swap, which would leave the back buffer undefined.
Picture readBackBuffer()
{
    Picture picture;
    picture.rgb.resize(3u * windowWidth * windowHeight);
    picture.depth.resize(static_cast<std::size_t>(windowWidth) * windowHeight);
    glReadBuffer(GL_BACK);
    // The default alignment of 4 would pad each row of 3 * 450 = 1350 bytes to 1352, skewing the
    // picture and writing past the end of rgb.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
    glReadPixels(0, 0, windowWidth, windowHeight, GL_DEPTH_COMPONENT, GL_FLOAT, picture.depth.data());
    return picture;
}

// Where a world point lands in the window, with its depth.
struct Projected {
    int x;
    int y;
    double depth;
    bool inside;
};

// Needs GL_MODELVIEW as the matrix mode and an earlier reshape, whose projection and viewport it
// reads. The view is built on a pushed matrix and popped again, so the caller's matrix stays as it
// was.
Projected project(double x, double y, double z)
{
    GLdouble modelView[16];
    GLdouble projection[16];
    GLint viewport[4];
    glPushMatrix();
    setViewFromCamera();
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glPopMatrix();
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0;
    GLdouble wy = 0;
    GLdouble wz = 0;
    gluProject(x, y, z, modelView, projection, viewport, &wx, &wy, &wz);
    // floor, because a cast alone would turn -0.5 into 0 and count a point left of the window as
    // inside.
    const int px = static_cast<int>(std::floor(wx));
    const int py = static_cast<int>(std::floor(wy));
    return {px, py, wz, px >= 0 && px < windowWidth && py >= 0 && py < windowHeight && wz > 0 && wz < 1};
}

// The lit floor colour: global ambient 0.2 times the default ambient
// material 0.2, plus the diffuse material times the cosine to the light.
double litFloorChannel(double diffuse, double x, double z)
{
    // The vector from the floor point to the light at (1, 1, -1). The floor's normal is +Y, so the
    // cosine is ly over the length: at (0, 4) it is 1 / sqrt(27), about 0.192.
    const double lx = 1.0 - x;
    const double ly = 1.0;
    const double lz = -1.0 - z;
    const double cosine = ly / std::sqrt(lx * lx + ly * ly + lz * lz);
    return 0.04 + diffuse * cosine;
}

// For the teal square at (0, 4), green is 0.175 at the first corner and 0.155 at the third; the
// mean, 0.165, makes 42 of 255.
Rgb expectedLitFloor(const std::array<double, 3>& diffuse, double x0, double z0)
{
    // The centre of a quad lies on the diagonal from its first to its third
    // corner, so its colour is the mean of the colours lit at those two.
    Rgb rgb{};
    for (int c = 0; c < 3; ++c) {
        const double mean = (litFloorChannel(diffuse[c], x0, z0) + litFloorChannel(diffuse[c], x0 + 1, z0 + 1)) / 2;
        rgb[c] = static_cast<int>(std::lround(mean * 255));
    }
    return rgb;
}

void expectColourNear(const Rgb& actual, const Rgb& expected, int tolerance)
{
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c;
    }
}

constexpr std::array<double, 3> whiteDiffuse = {1.0, 1.0, 1.0};
constexpr std::array<double, 3> tealDiffuse = {0.1, 0.7, 0.6};
const Rgb white = {255, 255, 255};
// tealDiffuse times 255, rounded: 25.5 to 26, 178.5 to 179, and 153.
const Rgb teal = {26, 179, 153};
const Rgb yellow = {255, 255, 0};
const Rgb grey = {153, 153, 153};

// Floor squares, by their corner of least x and z, seen from the start
// camera and not hidden by any pillar.
struct Square {
    int x0;
    int z0;
    // True where x0 + z0 is odd: {-1, 4} sums to 3 and is white, {-2, 6} sums to 4 and is teal.
    bool white;
};
const Square visibleSquares[] = {{0, 4, false}, {-1, 4, true}, {1, 6, true}, {-2, 6, false}, {2, 3, true}};

class Frame : public ::testing::Test {
protected:
    void SetUp() override
    {
        camera = startCamera;
        reshapeWindow(windowWidth, windowHeight);
    }
};

TEST_F(Frame, ReshapeKeepsSixtyDegreesAndTheWindowsAspect)
{
    struct Case {
        int width;
        int height;
        double aspect;
    };
    // A height of 0 counts as 1 for the aspect, so 450 by 0 expects 450, while the viewport must
    // still report the height as 0.
    for (const Case& c : {Case{450, 200, 2.25}, Case{900, 200, 4.5}, Case{450, 0, 450.0}, Case{1, 1, 1.0}}) {
        SCOPED_TRACE(c.width * 10000 + c.height);
        glMatrixMode(GL_PROJECTION);
        // This matrix and the translation below are there to be replaced: a reshape that
        // multiplied onto them without loading the identity would fail.
        glLoadMatrixd(std::array<GLdouble, 16>{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2}.data());
        glMatrixMode(GL_MODELVIEW);
        glTranslatef(1, 2, 3);
        reshapeWindow(c.width, c.height);

        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        GLdouble modelView[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(modelView[i], i % 5 == 0 ? 1.0 : 0.0) << i;
        }
        GLdouble projection[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        const double focal = 1.0 / std::tan(M_PI / 6);  // a 60 degree vertical field
        EXPECT_NEAR(projection[5], focal, 1e-5);
        // A perspective matrix holds the focal length in element 5 and the focal length over the
        // aspect in element 0, so their ratio is the aspect.
        EXPECT_NEAR(projection[5] / projection[0], c.aspect, 1e-5 * c.aspect);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], c.width);
        EXPECT_EQ(viewport[3], c.height);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    EXPECT_EQ(windowAspect(450, 0), 450.0);
    EXPECT_EQ(windowAspect(7, 2), 3.5);
    const Perspective wide = perspectiveForWindow(900, 200);
    EXPECT_EQ(wide.fovy, 60.0);
    EXPECT_EQ(wide.aspect, 4.5);
    EXPECT_EQ(wide.zNear, 0.1);
    EXPECT_EQ(wide.zFar, 100.0);
}

TEST_F(Frame, BackgroundIsGreyWhereverNothingIsDrawn)
{
    renderFrame(1);
    const Picture picture = readBackBuffer();
    int background = 0;
    for (int y = 0; y < windowHeight; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            // A depth of exactly 1 is the cleared value, so nothing was drawn at this pixel.
            if (picture.depthAt(x, y) == 1.0f) {
                ++background;
                ASSERT_EQ(picture.at(x, y), grey) << x << "," << y;
            }
        }
    }
    // The sky above the horizon fills much of the window.
    EXPECT_GT(background, windowWidth * windowHeight / 5);
}

TEST_F(Frame, FloorSquaresAreLitWhiteAndTealWhereTheCameraSeesThem)
{
    renderFrame(1);
    const Picture picture = readBackBuffer();
    for (const Square& s : visibleSquares) {
        SCOPED_TRACE(s.x0 * 100 + s.z0);
        const Projected p = project(s.x0 + 0.5, 0.0, s.z0 + 0.5);
        ASSERT_TRUE(p.inside);
        // A matching depth shows that the floor itself is in front here; a pillar in the way would
        // be nearer.
        EXPECT_NEAR(picture.depthAt(p.x, p.y), p.depth, 1e-3) << "hidden";
        expectColourNear(picture.at(p.x, p.y), expectedLitFloor(s.white ? whiteDiffuse : tealDiffuse, s.x0, s.z0), 3);
    }
}

TEST_F(Frame, PlusXIsOnTheLeftOfTheStartView)
{
    const Projected left = project(1.5, 0.0, 6.5);
    const Projected right = project(-1.5, 0.0, 6.5);
    EXPECT_LT(left.x, windowWidth / 2);
    EXPECT_GT(right.x, windowWidth / 2);
}

TEST_F(Frame, WithoutLightingEverythingShowsItsFlatColour)
{
    renderFrame(0);
    const Picture picture = readBackBuffer();
    for (const Square& s : visibleSquares) {
        SCOPED_TRACE(s.x0 * 100 + s.z0);
        const Projected p = project(s.x0 + 0.5, 0.0, s.z0 + 0.5);
        expectColourNear(picture.at(p.x, p.y), s.white ? white : teal, 1);
    }

    // The nearest pillar whose middle is in view shows yellow there.
    seedPillarRandom(0);
    // Starts at the far plane's depth, so the first pose found inside the window replaces it.
    Projected nearest{0, 0, 1.0, false};
    for (int k = 0; k < 100; ++k) {
        const PillarPose pose = nextPillarPose();
        // A pillar stands on the floor and is 2 high, so y = 1 is its middle.
        const Projected p = project(pose.x, 1.0, pose.z);
        if (p.inside && p.depth < nearest.depth) {
            nearest = p;
        }
    }
    ASSERT_TRUE(nearest.inside);
    EXPECT_EQ(picture.at(nearest.x, nearest.y), yellow);
    // What shows there is the pillar's near face, just in front of its axis.
    EXPECT_LT(picture.depthAt(nearest.x, nearest.y), nearest.depth);
    EXPECT_GT(picture.depthAt(nearest.x, nearest.y), nearest.depth - 0.01);
}

TEST_F(Frame, TheSameCameraGivesTheSameFrame)
{
    renderFrame(1);
    const Picture first = readBackBuffer();
    // A turned view has to change the picture, or the equality of the first and last frames would
    // prove nothing.
    camera.heading = 2.0f;
    renderFrame(1);
    const Picture elsewhere = readBackBuffer();
    camera = startCamera;
    renderFrame(1);
    const Picture again = readBackBuffer();
    EXPECT_NE(first.rgb, elsewhere.rgb);
    EXPECT_EQ(first.rgb, again.rgb);
    EXPECT_EQ(first.depth, again.depth);
}

TEST_F(Frame, TheFrameLeavesTheModelViewAsItFoundIt)
{
    renderFrame(1);
    GLdouble modelView[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(modelView[i], i % 5 == 0 ? 1.0 : 0.0) << i;
    }
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // A depth of 1 is the bare stack: each push of the frame had its pop.
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

std::string stdoutOfFrame()
{
    ::testing::internal::CaptureStdout();
    displayFrame();
    return ::testing::internal::GetCapturedStdout();
}

TEST_F(Frame, APendingErrorIsReportedOnceAfterTheFrame)
{
    EXPECT_EQ(stdoutOfFrame(), "");
    // OpenGL keeps the error until glGetError reads it, so the next frame reports it and the one
    // after has none. The matrix mode itself stays GL_MODELVIEW, which the pop below relies on.
    glMatrixMode(0);  // an invalid enumerant
    EXPECT_EQ(stdoutOfFrame(), "Attention, erreur OpenGL 1280\n");
    EXPECT_EQ(stdoutOfFrame(), "");
    glPopMatrix();  // a stack underflow
    EXPECT_EQ(stdoutOfFrame(), "Attention, erreur OpenGL 1284\n");
    EXPECT_EQ(stdoutOfFrame(), "");
}

}  // namespace
