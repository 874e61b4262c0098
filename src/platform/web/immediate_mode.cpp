// OpenGL 1.1's immediate mode: the current colour and normal, and the
// vertices between glBegin and glEnd, each taken to clip coordinates, lit
// (lighting.h) or given the current colour, and handed to WebGL as triangles
// (webgl_backend.h gathers them into runs). Left out: every primitive but triangles and
// quads (points, lines, strips, fans, polygons), texture coordinates, edge
// flags, vertex arrays, display lists, colour material and fog.
#include <algorithm>

#include "error_flags.h"
#include "lighting.h"
#include "pipeline_state.h"
#include "raster_grid.h"
#include "vector_math.h"
#include "web_opengl.h"
#include "webgl_backend.h"

namespace {

using ShadedVertex = webgl::ShadedVertex;

constexpr GLenum noPrimitive = 0xFFFF;

struct ImmediateMode {
    float colour[4];
    float normal[3];
    GLenum primitive;  // noPrimitive outside glBegin/glEnd
    float normalMatrix[9];
    ShadedVertex pending[4];  // the vertices of a primitive not yet complete
    int pendingCount;
};

ImmediateMode immediate = {{1, 1, 1, 1}, {0, 0, 1}, noPrimitive, {}, {}, 0};

// The current normal in eye coordinates, normalised when GL_NORMALIZE is on.
void eyeNormal(float normal[3])
{
    for (int row = 0; row < 3; ++row) {
        normal[row] = vectormath::dot3(&immediate.normalMatrix[row * 3], immediate.normal);
    }
    if (fixedfunction::settings().normalize) {
        vectormath::normalise3(normal);
    }
}

void emitTriangle(int a, int b, int c)
{
    webgl::addTriangle(immediate.pending[a], immediate.pending[b], immediate.pending[c]);
}

}  // namespace

bool fixedfunction::refusedInsideBeginEnd()
{
    if (immediate.primitive == noPrimitive) {
        return false;
    }
    recordError(GL_INVALID_OPERATION);
    return true;
}

namespace browsergl {

void glColor4fv(const GLfloat* rgba) { std::copy_n(rgba, 4, immediate.colour); }

void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    immediate.normal[0] = x;
    immediate.normal[1] = y;
    immediate.normal[2] = z;
}

void glBegin(GLenum mode)
{
    if (fixedfunction::refusedInsideBeginEnd()) {
        return;
    }
    if (mode != GL_TRIANGLES && mode != GL_QUADS) {
        fixedfunction::recordError(GL_INVALID_ENUM);  // only filled triangles and quads are drawn here
        return;
    }
    immediate.primitive = mode;
    immediate.pendingCount = 0;
    fixedfunction::normalMatrix(immediate.normalMatrix);  // the model-view matrix cannot change before glEnd
}

void glEnd()
{
    if (immediate.primitive == noPrimitive) {
        fixedfunction::recordError(GL_INVALID_OPERATION);
        return;
    }
    immediate.primitive = noPrimitive;
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (immediate.primitive == noPrimitive) {
        return;  // outside glBegin/glEnd a vertex draws nothing
    }
    const float object[4] = {x, y, z, 1};
    float eye[4];
    fixedfunction::toEye(object, eye);
    ShadedVertex& vertex = immediate.pending[immediate.pendingCount++];
    fixedfunction::toClip(eye, vertex.clip);
    const fixedfunction::Settings& now = fixedfunction::settings();
    rastergrid::matchFineGrid(vertex.clip, now.viewport);
    if (now.lighting) {
        float normal[3];
        eyeNormal(normal);
        fixedfunction::litColour(normal, eye, vertex.colour);
    } else {
        std::copy_n(immediate.colour, 4, vertex.colour);
    }

    if (immediate.primitive == GL_TRIANGLES && immediate.pendingCount == 3) {
        emitTriangle(0, 1, 2);
        immediate.pendingCount = 0;
    } else if (immediate.primitive == GL_QUADS && immediate.pendingCount == 4) {
        // Split along the diagonal from the second corner to the fourth, as
        // Mesa does, so that the shading across a quad matches the desktop's.
        emitTriangle(0, 1, 3);
        emitTriangle(1, 2, 3);
        immediate.pendingCount = 0;
    }
}

}  // namespace browsergl
