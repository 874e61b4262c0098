// OpenGL 1.1's immediate mode: the current colour and normal, and the
// vertices between glBegin and glEnd, appended to the frame's vertices in
// world coordinates (through the model part of the model-view matrix, where
// it is not the identity: pipeline_context.h), each with the index of the
// lighting it is drawn with (resolved at glBegin, gathered_draw.h), which
// the vertex shader lights it with under the view (webgl_context.cpp). The one owner of the primitive in
// progress and of where the frame's next vertex goes. Left out: every
// primitive but triangles and quads (points, lines, strips, fans, polygons),
// texture coordinates, edge flags, vertex arrays, display lists, colour
// material and fog.
#include "immediate_mode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "error_flags.h"
#include "gathered_draw.h"
#include "pipeline_context.h"
#include "vector_math.h"
#include "web_opengl.h"

namespace {

using fixedfunction::context;
using fixedfunction::Primitive;

// Rounded to the nearest of the 256 levels, halves to even: one instruction
// of WebAssembly's, where lround is a call.
unsigned char colourByte(float channel)
{
    return static_cast<unsigned char>(std::nearbyint(vectormath::clamp01(channel) * 255.0f));
}

// The vertices given so far of a primitive not yet complete.
int incompleteVertices(const Primitive& primitive)
{
    return (context.nextVertex - primitive.first) % primitive.corners;
}

// The frame's vertices are full: what is whole is drawn, and the primitive
// in progress goes on from the buffer's start. False outside glBegin/glEnd.
bool makeRoomForVertex()
{
    Primitive& primitive = context.primitive;
    if (primitive.mode == fixedfunction::noPrimitive) {
        return false;
    }
    const int given = incompleteVertices(primitive);
    const int wholeEnd = context.nextVertex - given;
    gathereddraw::drawUpTo(wholeEnd);
    std::copy_n(&context.vertices[wholeEnd], given, context.vertices);
    gathereddraw::noteChangedVertices(0, given);
    gathereddraw::restartAtBufferStart();
    context.nextVertex = given;
    primitive.first = 0;
    return true;
}

}  // namespace

namespace fixedfunction {

void drawGathered() { gathereddraw::drawUpTo(context.nextVertex); }

void startFrame()
{
    drawGathered();
    gathereddraw::startFrame();
    context.nextVertex = 0;
}

void relightPrimitive()
{
    Primitive& primitive = context.primitive;
    primitive.stateIndex = gathereddraw::relightFrom(context.nextVertex - incompleteVertices(primitive));
}

}  // namespace fixedfunction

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
    Primitive& primitive = context.primitive;
    context.nextVertex = gathereddraw::firstVertexFor(mode);
    primitive.stateIndex = gathereddraw::resolveStateIndex();
    primitive.mode = mode;
    primitive.corners = mode == GL_QUADS ? 4 : 3;
    primitive.first = context.nextVertex;
    primitive.vertexLimit = shaderinputs::vertexCapacity;
}

// The vertices of a last primitive left incomplete are dropped, as OpenGL drops them.
void glEnd()
{
    Primitive& primitive = context.primitive;
    if (primitive.mode == fixedfunction::noPrimitive) {
        fixedfunction::recordError(GL_INVALID_OPERATION);
        return;
    }
    context.nextVertex -= incompleteVertices(primitive);
    primitive.mode = fixedfunction::noPrimitive;
    primitive.vertexLimit = 0;
}

// The hot path: the vertex is made, into world coordinates where the model
// moves it, and compared with what its place in the frame's vertices holds,
// which WebGL's buffer holds too unless noted changed; nothing else is
// looked at but the one bound.
void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (context.nextVertex >= context.primitive.vertexLimit && !makeRoomForVertex()) {
        return;  // outside glBegin/glEnd a vertex draws nothing
    }
    const int at = context.nextVertex++;
    shaderinputs::Vertex vertex;
    vertex.stateIndex = context.primitive.stateIndex;
    std::memcpy(vertex.colour, context.colour, sizeof vertex.colour);
    const fixedfunction::ViewAndNormals& parts = context.modelViewParts[context.modelView.top];
    if (parts.modelIsIdentity) {
        vertex.point[0] = x;
        vertex.point[1] = y;
        vertex.point[2] = z;
        std::copy_n(context.normal, 3, vertex.normal);
    } else {
        const float* m = context.modelView.levels[context.modelView.top].m;
        const float* n = context.normal;
        for (int row = 0; row < 3; ++row) {
            vertex.point[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
            const float* normalRow = &parts.normalRows[row * 3];
            vertex.normal[row] = normalRow[0] * n[0] + normalRow[1] * n[1] + normalRow[2] * n[2];
        }
    }
    if (!shaderinputs::bitwiseEqual(vertex, context.vertices[at])) {
        context.vertices[at] = vertex;
        gathereddraw::noteChangedVertices(at, at + 1);
    }
}

}  // namespace browsergl
