// OpenGL 1.1's immediate mode: the current colour and normal, and the
// vertices between glBegin and glEnd, handed to WebGL as triangles
// (draw_batches.h) as the program gave them, each with the state it is
// drawn under, which the vertex shader transforms and lights it with
// (webgl_backend.cpp). Left out: every primitive but triangles and quads
// (points, lines, strips, fans, polygons), texture coordinates, edge flags,
// vertex arrays, display lists, colour material and fog.
#include <algorithm>
#include <cmath>

#include "draw_batches.h"
#include "error_flags.h"
#include "lighting.h"
#include "pipeline_state.h"
#include "vector_math.h"
#include "web_opengl.h"
#include "webgl_backend.h"

namespace {

using webgl::Vertex;

constexpr GLenum noPrimitive = 0xFFFF;

struct ImmediateMode {
    unsigned char colour[4];
    float normal[3];
    GLenum primitive;  // noPrimitive outside glBegin/glEnd
    webgl::RunState run;
    webgl::VertexState state;  // as the pipeline's state was at the last change
    float stateIndex;
    Vertex pending[4];  // the vertices of a primitive not yet complete
    int pendingCount;
};

ImmediateMode immediate = {{255, 255, 255, 255}, {0, 0, 1}, noPrimitive, {}, {}, 0, {}, 0};

// Rounded to the nearest of the 256 levels, halves to even: one instruction
// of WebAssembly's, where lround is a call.
unsigned char colourByte(float channel)
{
    return static_cast<unsigned char>(std::nearbyint(vectormath::clamp01(channel) * 255.0f));
}

// The state that vertices are drawn with now, as the shader reads it.
void takeState()
{
    const fixedfunction::Settings& now = fixedfunction::settings();
    std::copy_n(fixedfunction::projectionMatrix(), 16, immediate.run.projection);
    std::copy_n(now.viewport, 4, immediate.run.viewport);
    fixedfunction::modelViewRows(immediate.state.modelViewRows);
    fixedfunction::lightTerms(immediate.state.base, immediate.state.diffuse, immediate.run.light);
    const webgl::LightingMode mode = !now.lighting ? webgl::unlit : (now.normalize ? webgl::litNormalised : webgl::lit);
    immediate.state.diffuse[3] = static_cast<float>(mode);
    if (!now.lighting) {
        // Unlit vertices take their own colour, so the light's terms would
        // only tell states apart that draw alike.
        std::fill_n(immediate.state.base, 4, 0.0f);
        std::fill_n(immediate.state.diffuse, 3, 0.0f);
    }
}

void emitTriangle(int a, int b, int c)
{
    drawbatches::addTriangle(immediate.pending[a], immediate.pending[b], immediate.pending[c]);
}

}  // namespace

namespace browsergl {

void glColor4fv(const GLfloat* rgba)
{
    for (int i = 0; i < 4; ++i) {
        immediate.colour[i] = colourByte(rgba[i]);
    }
}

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
    fixedfunction::setInsideBeginEnd(true);
}

void glEnd()
{
    if (immediate.primitive == noPrimitive) {
        fixedfunction::recordError(GL_INVALID_OPERATION);
        return;
    }
    immediate.primitive = noPrimitive;
    fixedfunction::setInsideBeginEnd(false);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (immediate.primitive == noPrimitive) {
        return;  // outside glBegin/glEnd a vertex draws nothing
    }
    const int corners = immediate.primitive == GL_QUADS ? 4 : 3;
    const bool changed = fixedfunction::stateChangedSinceAsked();
    if (changed) {
        takeState();
    }
    if (changed || immediate.pendingCount == 0) {
        immediate.stateIndex =
            drawbatches::stateIndex(immediate.run, immediate.state, immediate.pendingCount == 0 ? corners : 0);
    }
    Vertex& vertex = immediate.pending[immediate.pendingCount++];
    vertex = {{x, y, z}, immediate.stateIndex, {}, {}};
    std::copy_n(immediate.normal, 3, vertex.normal);
    std::copy_n(immediate.colour, 4, vertex.colour);

    if (immediate.pendingCount == corners) {
        emitTriangle(0, 1, corners - 1);
        if (corners == 4) {
            // Split along the diagonal from the second corner to the fourth,
            // as Mesa does, so that the shading across a quad matches the
            // desktop's.
            emitTriangle(1, 2, 3);
        }
        immediate.pendingCount = 0;
    }
}

}  // namespace browsergl
