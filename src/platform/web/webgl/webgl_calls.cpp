// WebGL's own calls as the backend makes them: into the buffers, the draws,
// and WebGL's state of its own (viewport, clear colour, capabilities). Left
// out: textures, and every WebGL call that the pipeline does not need.
#include <GLES2/gl2.h>

#include "webgl_backend.h"
#include "webgl_calls.h"

namespace webgl {

void uploadVertices(int first, int count, const shaderinputs::Vertex* vertices)
{
    constexpr auto size = static_cast<GLintptr>(sizeof(shaderinputs::Vertex));
    glBufferSubData(GL_ARRAY_BUFFER, size * first, size * count, vertices);
}

void uploadQuadIndices(int first, int count, const unsigned short* indices)
{
    constexpr auto size = static_cast<GLintptr>(sizeof(GLushort));
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, size * first, size * count, indices);
}

void drawTriangles(int first, int count) { glDrawArrays(GL_TRIANGLES, first, count); }

void drawIndexedTriangles(int first, int count)
{
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(first * sizeof(GLushort)));  // NOLINT
}

void viewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }

void sendClearColor(float red, float green, float blue, float alpha) { glClearColor(red, green, blue, alpha); }

void clear(unsigned int mask) { glClear(mask); }

void sendCapability(unsigned int capability, bool enabled)
{
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

}  // namespace webgl
