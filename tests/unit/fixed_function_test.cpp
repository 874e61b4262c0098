// The web page's fixed-function pipeline on its own, built for this machine:
// OpenGL 1.1's rules for matrices, states, primitives and errors, the
// vertices and the uniforms that the vertex shader is handed, the draws they
// are gathered into, quads drawn through the index buffer, and the vertices,
// indices and shared vectors sent only where WebGL does not hold them
// already (the backend's mirror), with WebGL's calls replaced by a recorder
// of what the backend hands them.
// The shader's own arithmetic is proven by the page's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "error_flags.h"
#include "shader_inputs.h"
#include "web_opengl.h"
#include "webgl_backend.h"
#include "webgl_calls.h"
#include "webgl_mirror.h"

namespace {

using shaderinputs::vertexCapacity;

// A vertex as a draw hands it to the shader, with the lighting its index
// names and the shared vectors.
struct DrawnVertex {
    shaderinputs::Vertex vertex;
    shaderinputs::Lighting lighting;
    shaderinputs::SharedVectors shared;
};

// What the recorder's buffers and uniforms hold, and what the pipeline did
// with them.
shaderinputs::Vertex buffer[vertexCapacity];
std::vector<unsigned short> indexBuffer(vertexCapacity / 4 * 6);
shaderinputs::SharedVectors sharedUniform;
shaderinputs::DrawTables tablesUniform;
struct Upload {
    int first;
    int count;
};
struct Draw {
    int first;  // the lowest vertex it draws, and one past the highest
    int end;
    bool indexed;
};
std::vector<Upload> uploads;
std::vector<Upload> indexUploads;
int sharedVectorsSent;  // times
std::vector<Draw> draws;
std::vector<DrawnVertex> drawn;
// What else the pipeline hands WebGL: each capability with its setting, and
// each clear's mask.
std::vector<std::pair<unsigned int, bool>> capabilitiesSet;
std::vector<std::array<float, 4>> clearColoursSent;
std::vector<unsigned int> clears;

void forgetRecords()
{
    uploads.clear();
    indexUploads.clear();
    sharedVectorsSent = 0;
    draws.clear();
    drawn.clear();
    capabilitiesSet.clear();
    clearColoursSent.clear();
    clears.clear();
}

// One triangle through the pipeline, drawn: its first corner as the shader gets it.
DrawnVertex drawOne(float x, float y, float z)
{
    drawn.clear();
    glBegin(GL_TRIANGLES);
    glVertex3f(x, y, z);
    glVertex3f(x, y, z);
    glVertex3f(x, y, z);
    glEnd();
    glFlush();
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

// A frame of `cubes` unit squares, each under a model-view of its own (a
// translation by its number along x), with the given normal.
void drawFrame(int cubes, float normalY)
{
    glClear(GL_COLOR_BUFFER_BIT);
    glNormal3f(0, normalY, 0);
    for (int cube = 0; cube < cubes; ++cube) {
        glPushMatrix();
        glTranslatef(static_cast<float>(cube), 0, 0);
        glBegin(GL_QUADS);
        glVertex3f(0, 0, 0);
        glVertex3f(1, 0, 0);
        glVertex3f(1, 0, 1);
        glVertex3f(0, 0, 1);
        glEnd();
        glPopMatrix();
    }
    glFlush();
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
        const GLfloat white[4] = {1, 1, 1, 1};
        glColor4fv(white);
        glDisable(GL_LIGHTING);
        glClear(GL_COLOR_BUFFER_BIT);   // a frame of its own
        webgl::forgetWhatWebglHolds();  // a context of its own, which holds nothing the tests before set
        forgetRecords();
    }
};

void expectNear(const float* actual, const std::vector<double>& expected, const char* what)
{
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << what << " " << i;
    }
}
void expectNear4(const float* actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(expected.size(), 4U);
    expectNear(actual, expected, what);
}
void expectNear3(const float* actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(expected.size(), 3U);
    expectNear(actual, expected, what);
}

TEST_F(FixedFunction, TheShaderGetsTheLightsTermsOnTheMaterialAndTheLightInEyeCoordinates)
{
    const GLfloat position[4] = {0, 1, 0, 1};
    const GLfloat teal[4] = {0.1f, 0.7f, 0.6f, 0.5f};
    glTranslatef(5, 0, 0);
    light(position, teal);  // at (5, 1, 0) in the eye's space
    glLoadIdentity();

    // The scene's ambient 0.2 on the material's first ambient, 0.2; the
    // light's first diffuse, 1, on the material's.
    DrawnVertex lit = drawOne(0, 0, 0);
    expectNear4(lit.shared.lightPosition, {5, 1, 0, 1}, "light");
    expectNear4(lit.lighting.base, {0.04, 0.04, 0.04, 0.5}, "base");
    expectNear3(lit.lighting.diffuse, {0.1, 0.7, 0.6}, "diffuse");
    EXPECT_EQ(lit.lighting.mode, shaderinputs::litNormalised);

    const GLfloat ambient[4] = {0.5f, 0.25f, 0, 1};
    const GLfloat material[4] = {0.5f, 0.5f, 1, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material);
    glDisable(GL_NORMALIZE);
    lit = drawOne(0, 0, 0);
    expectNear4(lit.lighting.base, {0.35, 0.225, 0.2, 0.5}, "base with the light's ambient");
    expectNear3(lit.lighting.diffuse, {0.1, 0.7, 0.6}, "diffuse");
    EXPECT_EQ(lit.lighting.mode, shaderinputs::lit) << "normals as they are";

    // Light 0 off: the scene's ambient alone.
    glDisable(GL_LIGHT0);
    lit = drawOne(0, 0, 0);
    expectNear4(lit.lighting.base, {0.1, 0.1, 0.2, 0.5}, "base without light 0");
    expectNear3(lit.lighting.diffuse, {0, 0, 0}, "no diffuse without light 0");
    EXPECT_EQ(lit.lighting.mode, shaderinputs::lit);

    // The back material is never lit with, so it is not kept.
    const GLfloat red[4] = {1, 0, 0, 1};
    glMaterialfv(GL_BACK, GL_AMBIENT_AND_DIFFUSE, red);
    const DrawnVertex withBack = drawOne(0, 0, 0);
    EXPECT_EQ(std::memcmp(&withBack.lighting, &lit.lighting, sizeof lit.lighting), 0);

    // With lighting off, the current colour, clamped, eight bits a channel.
    const GLfloat yellow[4] = {1, 2, -1, 0.5f};
    glColor4fv(yellow);
    glDisable(GL_LIGHTING);
    const DrawnVertex unlit = drawOne(0, 0, 0);
    EXPECT_EQ(unlit.lighting.mode, shaderinputs::unlit);
    const unsigned char expected[4] = {255, 255, 0, 128};
    EXPECT_EQ(std::memcmp(unlit.vertex.colour, expected, 4), 0);
}

// The light's and the material's parameters that the walk-through leaves at
// OpenGL's defaults are refused as unknown names, and change nothing that
// the shader is handed.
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
        {"another light", glLightfv, GL_LIGHT0 + 1, GL_DIFFUSE, {0.5f, 0.5f, 0.5f, 1}},
    };
    const GLfloat position[4] = {1, 1, -1, 1};
    const GLfloat teal[4] = {0.1f, 0.7f, 0.6f, 1};
    light(position, teal);
    const DrawnVertex before = drawOne(2, 0, -1);
    for (const Case& c : cases) {
        c.call(c.target, c.name, c.values);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM)) << c.what;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
        const DrawnVertex after = drawOne(2, 0, -1);
        EXPECT_EQ(std::memcmp(&after.lighting, &before.lighting, sizeof before.lighting), 0) << c.what;
        EXPECT_EQ(std::memcmp(&after.shared, &before.shared, sizeof before.shared), 0) << c.what;
    }
}

// The view's three rows, as the shader reads them from the shared vectors.
std::vector<float> viewRows(const DrawnVertex& drawnVertex)
{
    return {drawnVertex.shared.view.rows, drawnVertex.shared.view.rows + 12};
}

// The vertex in world coordinates, through the model part of the model-view
// matrix (every change since the view), its normal through the model's
// inverse transpose, with the current colour; the view goes to the shader
// alone. Under the identity, as the program gave them.
TEST_F(FixedFunction, VerticesGoToTheShaderInWorldCoordinatesUnderTheirView)
{
    gluLookAt(0, 0, 0, 0, 0, -1, 0, 1, 0);  // the identity view, from GLU
    glTranslatef(3, 4, 5);
    glScalef(2, 2, 4);
    glNormal3f(0, 5, 8);
    const GLfloat colour[4] = {0.2f, 0.4f, 0.6f, 1};
    glColor4fv(colour);
    const DrawnVertex moved = drawOne(1, 2, 3);
    const float point[3] = {5, 8, 17};
    const float normal[3] = {0, 2.5f, 2};
    const unsigned char bytes[4] = {51, 102, 153, 255};
    EXPECT_EQ(std::memcmp(moved.vertex.point, point, sizeof point), 0);
    EXPECT_EQ(std::memcmp(moved.vertex.normal, normal, sizeof normal), 0);
    EXPECT_EQ(std::memcmp(moved.vertex.colour, bytes, sizeof bytes), 0);
    const std::vector<float> identityRows = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(viewRows(moved), identityRows);

    glLoadIdentity();
    gluLookAt(1, 2, 3, 1, 2, 2, 0, 1, 0);  // moved to (1, 2, 3), looking down -Z
    glNormal3f(0, 5, 8);
    const DrawnVertex viewed = drawOne(1, 2, 3);
    const float asGiven[3] = {1, 2, 3};
    const float normalAsGiven[3] = {0, 5, 8};
    EXPECT_EQ(std::memcmp(viewed.vertex.point, asGiven, sizeof asGiven), 0);
    EXPECT_EQ(std::memcmp(viewed.vertex.normal, normalAsGiven, sizeof normalAsGiven), 0);
    EXPECT_EQ(viewRows(viewed), (std::vector<float>{1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3}));

    // A model before gluLookAt goes into the view with it, so that the product stays.
    glLoadIdentity();
    glTranslatef(0, 0, -1);
    gluLookAt(1, 2, 3, 1, 2, 2, 0, 1, 0);
    const DrawnVertex folded = drawOne(1, 2, 3);
    EXPECT_EQ(std::memcmp(folded.vertex.point, asGiven, sizeof asGiven), 0);
    EXPECT_EQ(viewRows(folded), (std::vector<float>{1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -4}));
}

// A world point through the draw's matrices, as the shader takes it: the
// view's three rows (the fourth 0, 0, 0, 1) then the projection.
std::vector<double> toClip(const DrawnVertex& drawnVertex)
{
    const float* p = drawnVertex.vertex.point;
    const float* m = drawnVertex.shared.view.rows;
    double eye[4] = {0, 0, 0, 1};
    for (int row = 0; row < 3; ++row) {
        eye[row] = m[row * 4] * p[0] + m[row * 4 + 1] * p[1] + m[row * 4 + 2] * p[2] + m[row * 4 + 3];
    }
    std::vector<double> clip(4);
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) {
            clip[row] += drawnVertex.shared.projection[k * 4 + row] * eye[k];
        }
    }
    return clip;
}

TEST_F(FixedFunction, TheMatricesTakeAPointAheadToTheMiddle)
{
    glMatrixMode(GL_PROJECTION);
    gluPerspective(60, 2.25, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    gluLookAt(0, 0.5, 0, 0, 0.5, 1, 0, 1, 0);
    const std::vector<double> ahead = toClip(drawOne(0, 0.5, 10));
    EXPECT_NEAR(ahead[0], 0, 1e-6);
    EXPECT_NEAR(ahead[1], 0, 1e-6);
    EXPECT_NEAR(ahead[3], 10, 1e-5);
    // 60 degrees high: a point 30 degrees up is at the top edge.
    const std::vector<double> top = toClip(drawOne(0, 0.5f + 10 * std::tan(3.14159265f / 6), 10));
    EXPECT_NEAR(top[1] / top[3], 1, 1e-5);
    // A point 45 degrees to the left, seen across an aspect of 2.25; turned
    // and moved by the model-view, the point that lands there.
    const std::vector<double> left = toClip(drawOne(10, 0.5, 10));
    EXPECT_NEAR(left[0] / left[3], -std::sqrt(3.0) / 2.25, 1e-5);
    glTranslatef(0, 0, 10);
    glRotatef(90, 0, 1, 0);
    const std::vector<double> turned = toClip(drawOne(0, 0.5, 10));
    EXPECT_NEAR(turned[0] / turned[3], -std::sqrt(3.0) / 2.25, 1e-5);
}

TEST_F(FixedFunction, ArgumentsThatGiveNoPerspectiveLeaveTheMatrixAsItIs)
{
    for (const double aspect : {0.0, 1.0}) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(60, aspect, aspect == 0 ? 0.1 : 1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        const DrawnVertex vertex = drawOne(0.25f, 0.5f, -0.5f);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(vertex.shared.projection[i], i % 5 == 0 ? 1 : 0) << aspect << " " << i;
        }
    }
}

TEST_F(FixedFunction, QuadsAreSentAsTheirFourCornersAndSplitAlongTheSecondToFourthCornerDiagonal)
{
    glBegin(GL_QUADS);
    for (int corner = 0; corner < 4; ++corner) {
        glVertex3f(static_cast<float>(corner), 0, 0);
    }
    glEnd();
    glFlush();
    ASSERT_EQ(uploads.size(), 1U);
    EXPECT_EQ(uploads[0].count, 4);
    ASSERT_EQ(draws.size(), 1U);
    EXPECT_TRUE(draws[0].indexed);
    ASSERT_EQ(drawn.size(), 6U);
    const float expected[6] = {0, 1, 3, 1, 2, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(drawn[i].vertex.point[0], expected[i]) << i;
    }
}

// Triangles and quads in any order, each primitive's vertices as given, a
// last incomplete primitive's left out as OpenGL leaves it out.
TEST_F(FixedFunction, TrianglesAndQuadsAreDrawnInTheOrderGiven)
{
    const auto primitive = [](GLenum mode, int vertices, float from) {
        glBegin(mode);
        for (int vertex = 0; vertex < vertices; ++vertex) {
            glVertex3f(from + static_cast<float>(vertex), 0, 0);
        }
        glEnd();
    };
    primitive(GL_TRIANGLES, 4, 0);
    primitive(GL_QUADS, 6, 10);
    primitive(GL_TRIANGLES, 3, 20);
    primitive(GL_QUADS, 4, 30);
    glFlush();
    std::vector<float> points;
    for (const DrawnVertex& vertex : drawn) {
        points.push_back(vertex.vertex.point[0]);
    }
    EXPECT_EQ(points, (std::vector<float>{0, 1, 2, 10, 11, 13, 11, 12, 13, 20, 21, 22, 30, 31, 33, 31, 32, 33}));
    std::vector<bool> indexed;
    for (const Draw& draw : draws) {
        indexed.push_back(draw.indexed);
    }
    EXPECT_EQ(indexed, (std::vector<bool>{false, true, false, true}));
}

// Each square of drawFrame drawn under its own translation, into world
// coordinates, wherever the draws were split: its two triangles' corners
// (0, 1, 3 and 1, 2, 3 of the quad) at x of the square's number and one more.
void expectSquaresInPlace(int squares)
{
    ASSERT_EQ(drawn.size(), static_cast<size_t>(squares) * 6);
    const float cornerX[6] = {0, 1, 0, 1, 1, 0};
    for (int square = 0; square < squares; ++square) {
        for (int corner = 0; corner < 6; ++corner) {
            const DrawnVertex& vertex = drawn[square * 6 + corner];
            EXPECT_EQ(vertex.vertex.point[0], static_cast<float>(square) + cornerX[corner]) << square << " " << corner;
        }
    }
}

// 102 squares of their own model-view under one view are one draw, however
// many there are; squares of more materials than a table holds are drawn in
// a few, each split between primitives only when its table is full.
TEST_F(FixedFunction, ManyStatesAreDrawnInAFewDrawsEachSplitOnlyWhenFull)
{
    drawFrame(102, 1);
    expectSquaresInPlace(102);
    EXPECT_EQ(draws.size(), 1U);

    const GLfloat position[4] = {0, 1, 0, 0};
    const GLfloat grey[4] = {0.5f, 0.5f, 0.5f, 1};
    light(position, grey);
    glClear(GL_COLOR_BUFFER_BIT);
    forgetRecords();
    constexpr int materials = 10;
    for (int material = 0; material < materials; ++material) {
        const GLfloat diffuse[4] = {0.05f * static_cast<float>(material), 0, 0, 1};
        glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
        glBegin(GL_TRIANGLES);
        for (int corner = 0; corner < 3; ++corner) {
            glVertex3f(static_cast<float>(material), 0, 0);
        }
        glEnd();
    }
    glFlush();
    ASSERT_EQ(drawn.size(), static_cast<size_t>(materials) * 3);
    for (const DrawnVertex& vertex : drawn) {
        EXPECT_FLOAT_EQ(vertex.lighting.diffuse[0], 0.05f * vertex.vertex.point[0]);
    }
    const int lightings = shaderinputs::lightingsPerDraw;
    EXPECT_EQ(draws.size(), static_cast<size_t>((materials + lightings - 1) / lightings));
}

// A frame of more vertices than the buffer holds is drawn in parts, the
// later ones laid over the first from the buffer's start, each drawn right,
// also where the buffer ends inside a primitive.
TEST_F(FixedFunction, AFrameOfMoreVerticesThanTheBufferHoldsIsDrawnInParts)
{
    const int squares = vertexCapacity / 4 + 100;
    drawFrame(squares, 1);
    expectSquaresInPlace(squares);
    for (const Draw& draw : draws) {
        EXPECT_LE(draw.end, vertexCapacity);
    }
    EXPECT_EQ(draws.back().end, 400);

    glClear(GL_COLOR_BUFFER_BIT);
    forgetRecords();
    const int triangles = vertexCapacity / 3 + 100;
    glBegin(GL_TRIANGLES);
    for (int triangle = 0; triangle < triangles; ++triangle) {
        for (int corner = 0; corner < 3; ++corner) {
            glVertex3f(static_cast<float>(triangle), static_cast<float>(corner), 0);
        }
    }
    glEnd();
    glFlush();
    ASSERT_EQ(drawn.size(), static_cast<size_t>(triangles) * 3);
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].vertex.point[0], static_cast<float>(i / 3)) << i;
        EXPECT_EQ(drawn[i].vertex.point[1], static_cast<float>(i % 3)) << i;
    }
}

// glMaterial may come between a primitive's vertices: each vertex is lit
// with the material it was given with, also where its draw's table is
// nearly full or full: four corners of four materials after triangles of
// materials of their own.
TEST_F(FixedFunction, AMaterialGivenBetweenVerticesLightsThoseAfterIt)
{
    const GLfloat position[4] = {0, 1, 0, 0};
    const int perDraw = shaderinputs::lightingsPerDraw;
    for (const int squaresBefore : {0, 1, perDraw - 1, perDraw}) {
        const GLfloat grey[4] = {0.5f, 0.5f, 0.5f, 1};
        light(position, grey);
        glClear(GL_COLOR_BUFFER_BIT);
        forgetRecords();
        for (int square = 0; square < squaresBefore; ++square) {
            const GLfloat shade[4] = {0.5f + 0.01f * static_cast<float>(square), 0.5f, 0.5f, 1};
            glMaterialfv(GL_FRONT, GL_DIFFUSE, shade);
            glTranslatef(1, 0, 0);
            glBegin(GL_TRIANGLES);
            for (int corner = 0; corner < 3; ++corner) {
                glVertex3f(0, 0, 0);
            }
            glEnd();
        }
        glBegin(GL_QUADS);
        for (int corner = 0; corner < 4; ++corner) {
            const GLfloat diffuse[4] = {0.1f * static_cast<float>(corner + 1), 0, 0, 1};
            glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
            glVertex3f(static_cast<float>(corner + 1), 0, 0);
        }
        glEnd();
        glFlush();
        ASSERT_EQ(drawn.size(), static_cast<size_t>(squaresBefore) * 3 + 6) << squaresBefore;
        // Each triangle lit with its own material (on light 0's white diffuse).
        for (size_t i = 0; i < drawn.size() - 6; ++i) {
            const float square = drawn[i].vertex.point[0] - 1;
            EXPECT_FLOAT_EQ(drawn[i].lighting.diffuse[0], 0.5f + 0.01f * square) << squaresBefore << " " << i;
        }
        for (size_t i = drawn.size() - 6; i < drawn.size(); ++i) {
            const float corner = drawn[i].vertex.point[0] - static_cast<float>(squaresBefore);
            EXPECT_FLOAT_EQ(drawn[i].lighting.diffuse[0], 0.1f * corner) << squaresBefore << " " << i;
        }
        glLoadIdentity();
    }
}

int sent(const std::vector<Upload>& sends)
{
    int count = 0;
    for (const Upload& upload : sends) {
        count += upload.count;
    }
    return count;
}

// A frame that gives the last frame's vertices again sends none: only its
// draws' tables, and the shared vectors only where they changed. One that
// gives others sends those that differ and no more, the index buffer's
// indices only for quads it has none for; after a lost context, everything
// is sent again.
TEST_F(FixedFunction, VerticesIndicesAndSharedVectorsAreSentOnlyWhereWebglDoesNotHoldThem)
{
    webgl::forgetWhatWebglHolds();  // what the tests before drew is of no matter here
    drawFrame(40, 1);
    EXPECT_EQ(sent(uploads), 160);
    EXPECT_EQ(sent(indexUploads), 240);
    EXPECT_EQ(sharedVectorsSent, 1);
    forgetRecords();

    drawFrame(40, 1);  // the same frame again
    EXPECT_EQ(sent(uploads), 0);
    EXPECT_EQ(sent(indexUploads), 0);
    EXPECT_EQ(sharedVectorsSent, 0);
    expectSquaresInPlace(40);
    forgetRecords();

    glMatrixMode(GL_PROJECTION);
    glTranslatef(0.5f, 0, 0);  // another view: the same vertices, other shared vectors
    glMatrixMode(GL_MODELVIEW);
    drawFrame(40, 1);
    EXPECT_EQ(sent(uploads), 0);
    EXPECT_EQ(sharedVectorsSent, 1);
    expectSquaresInPlace(40);
    EXPECT_EQ(drawn[0].shared.projection[12], 0.5f);
    forgetRecords();

    drawFrame(41, 1);  // one square more: its vertices and indices alone
    ASSERT_EQ(uploads.size(), 1U);
    EXPECT_EQ(uploads[0].first, 160);
    EXPECT_EQ(uploads[0].count, 4);
    ASSERT_EQ(indexUploads.size(), 1U);
    EXPECT_EQ(indexUploads[0].first, 240);
    EXPECT_EQ(indexUploads[0].count, 6);
    expectSquaresInPlace(41);
    forgetRecords();

    drawFrame(41, -1);  // every normal turned over: all of them
    EXPECT_EQ(sent(uploads), 164);
    for (const DrawnVertex& vertex : drawn) {
        EXPECT_EQ(vertex.vertex.normal[1], -1);
    }
    forgetRecords();

    webgl::forgetWhatWebglHolds();  // as a lost context's return leaves it
    drawFrame(41, -1);
    EXPECT_EQ(sent(uploads), 164);
    EXPECT_EQ(sent(indexUploads), 246);
    EXPECT_EQ(sharedVectorsSent, 1);
    expectSquaresInPlace(41);
}

// What WebGL draws with is drawn before WebGL is told of a change: a
// viewport, a capability, a clear colour.
TEST_F(FixedFunction, WhatWasGatheredIsDrawnBeforeWebglsOwnStateChanges)
{
    const std::vector<void (*)()> changes = {
        [] { glViewport(0, 0, 100, 100); },
        [] { glEnable(GL_DEPTH_TEST); },
        [] { glClearColor(0, 0, 0, 1); },
        [] { glClear(GL_DEPTH_BUFFER_BIT); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        forgetRecords();
        glBegin(GL_TRIANGLES);
        for (int corner = 0; corner < 3; ++corner) {
            glVertex3f(0, 0, 0);
        }
        glEnd();
        EXPECT_TRUE(draws.empty()) << i;
        changes[i]();
        EXPECT_EQ(draws.size(), 1U) << i;
    }
    glBegin(GL_TRIANGLES);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, 0);
    glEnd();
    glFlush();
    EXPECT_EQ(drawn.back().shared.viewport[2], 100);
}

// WebGL's own clear colour and capabilities are sent only where WebGL does
// not hold them already: a frame that sets them as the last one did sends
// none, and a context given back holds none of them.
TEST_F(FixedFunction, WebglsClearColourAndCapabilitiesAreSentOnlyWhenWebglLacksThem)
{
    const auto frame = [] {
        glClearColor(0.6f, 0.6f, 0.6f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
    };
    const std::vector<std::array<float, 4>> grey = {{0.6f, 0.6f, 0.6f, 1}};
    const std::vector<std::pair<unsigned int, bool>> depthOnCullingOff = {{GL_DEPTH_TEST, true}, {GL_CULL_FACE, false}};
    frame();
    EXPECT_EQ(clearColoursSent, grey);
    EXPECT_EQ(capabilitiesSet, depthOnCullingOff);
    forgetRecords();
    frame();
    EXPECT_TRUE(clearColoursSent.empty());
    EXPECT_TRUE(capabilitiesSet.empty());

    glClearColor(0, 0, 0, 1);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_DEPTH_TEST);
    const std::vector<std::array<float, 4>> black = {{0, 0, 0, 1}};
    const std::vector<std::pair<unsigned int, bool>> depthOffOn = {{GL_DEPTH_TEST, false}, {GL_DEPTH_TEST, true}};
    EXPECT_EQ(clearColoursSent, black);
    EXPECT_EQ(capabilitiesSet, depthOffOn);

    forgetRecords();
    webgl::forgetWhatWebglHolds();  // as a lost context's return leaves it
    frame();
    EXPECT_EQ(clearColoursSent, grey);
    EXPECT_EQ(capabilitiesSet, depthOnCullingOff);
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

// The recorder standing in for WebGL, and for the shader's reading of a
// vertex's index: its lighting's place in the table.
namespace {

void drawVertex(int vertex, Draw& draw)
{
    const auto index = static_cast<int>(buffer[vertex].stateIndex);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, shaderinputs::lightingsPerDraw);
    drawn.push_back({buffer[vertex], tablesUniform.lightings[index], sharedUniform});
    draw.first = std::min(draw.first, vertex);
    draw.end = std::max(draw.end, vertex + 1);
}

}  // namespace

namespace webgl {
void uploadVertices(int first, int count, const shaderinputs::Vertex* vertices)
{
    if (first < 0 || first + count > vertexCapacity) {
        ADD_FAILURE() << "vertices " << first << " to " << first + count << " are outside the buffer";
        return;
    }
    std::copy_n(vertices, count, &buffer[first]);
    uploads.push_back({first, count});
}
void uploadQuadIndices(int first, int count, const unsigned short* indices)
{
    if (first < 0 || first + count > static_cast<int>(indexBuffer.size())) {
        ADD_FAILURE() << "indices " << first << " to " << first + count << " are outside the buffer";
        return;
    }
    std::copy_n(indices, count, &indexBuffer[first]);
    indexUploads.push_back({first, count});
}
void drawTriangles(int first, int count)
{
    Draw draw = {first, first, false};
    for (int vertex = first; vertex < first + count; ++vertex) {
        drawVertex(vertex, draw);
    }
    draws.push_back(draw);
}
void drawIndexedTriangles(int first, int count)
{
    Draw draw = {vertexCapacity, 0, true};
    for (int index = first; index < first + count; ++index) {
        drawVertex(indexBuffer.at(index), draw);
    }
    draws.push_back(draw);
}
void viewport(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
void sendClearColor(float red, float green, float blue, float alpha)
{
    clearColoursSent.push_back({red, green, blue, alpha});
}
void clear(unsigned int mask) { clears.push_back(mask); }
void sendCapability(unsigned int capability, bool enabled) { capabilitiesSet.emplace_back(capability, enabled); }
}  // namespace webgl

// The shared vectors whole (a 4 x 4 projection, the viewport, the light and
// the view's three rows: 9); the draw's table whole (four lightings of two
// vectors each: 8).
extern "C" void sendUniformArray(webgl::UniformArray array, int vectors, const float* values)
{
    if (array == webgl::sharedVectorsArray) {
        ASSERT_EQ(vectors, 9);
        std::memcpy(&sharedUniform, values, sizeof sharedUniform);
        ++sharedVectorsSent;
        return;
    }
    ASSERT_EQ(array, webgl::drawTablesArray);
    ASSERT_EQ(vectors, 8);
    std::memcpy(&tablesUniform, values, sizeof tablesUniform);
}
