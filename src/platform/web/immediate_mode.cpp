// OpenGL 1.1's immediate mode: the current colour and normal, and the
// vertices between glBegin and glEnd, appended to the frame's vertices as
// the program gave them, each with the index of the state it is drawn with
// (resolved at glBegin, draw_batches.h), which the vertex shader transforms
// and lights it with (webgl_backend.cpp). Left out: every primitive but
// triangles and quads (points, lines, strips, fans, polygons), texture
// coordinates, edge flags, vertex arrays, display lists, colour material
// and fog.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw_batches.h"
#include "error_flags.h"
#include "pipeline_context.h"
#include "vector_math.h"
#include "web_opengl.h"

namespace {

using fixedfunction::context;

// Rounded to the nearest of the 256 levels, halves to even: one instruction
// of WebAssembly's, where lround is a call.
unsigned char colourByte(float channel)
{
    return static_cast<unsigned char>(std::nearbyint(vectormath::clamp01(channel) * 255.0f));
}

}  // namespace

namespace browsergl {

void glColor4fv(const GLfloat* rgba)
{
    for (int i = 0; i < 4; ++i) {
        context.colour[i] = colourByte(rgba[i]);
    }
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    context.normal[0] = x;
    context.normal[1] = y;
    context.normal[2] = z;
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
    drawbatches::startPrimitive(mode, mode == GL_QUADS ? 4 : 3);
}

// The vertices of a last primitive left incomplete are dropped, as OpenGL drops them.
void glEnd()
{
    fixedfunction::Primitive& primitive = context.primitive;
    if (primitive.mode == fixedfunction::noPrimitive) {
        fixedfunction::recordError(GL_INVALID_OPERATION);
        return;
    }
    context.nextVertex -= (context.nextVertex - primitive.first) % primitive.corners;
    primitive.mode = fixedfunction::noPrimitive;
    primitive.vertexLimit = 0;
}

// The hot path: the vertex is stored, and nothing looked at but the one bound.
void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (context.nextVertex >= context.primitive.vertexLimit && !drawbatches::makeRoomForVertex()) {
        return;  // outside glBegin/glEnd a vertex draws nothing
    }
    shaderinputs::Vertex& vertex = context.vertices[context.nextVertex++];
    vertex.point[0] = x;
    vertex.point[1] = y;
    vertex.point[2] = z;
    vertex.stateIndex = context.primitive.stateIndex;
    std::copy_n(context.normal, 3, vertex.normal);
    std::memcpy(vertex.colour, context.colour, sizeof vertex.colour);
}

}  // namespace browsergl
