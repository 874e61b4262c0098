// What the pipeline hands straight to WebGL's framebuffer: the viewport,
// clearing and flushing, each after what was gathered before it is drawn;
// a clear begins a frame. The viewport is also one of the shared vectors,
// which place vertices on the raster grid. What WebGL would refuse is
// refused here first, with OpenGL's error (capabilities.cpp says why).
// Left out: glGet, which the walk-through never asks.
#include "error_flags.h"
#include "immediate_mode.h"
#include "pipeline_context.h"
#include "vector_math.h"
#include "web_opengl.h"
#include "webgl_backend.h"

namespace {

using fixedfunction::context;
using fixedfunction::refusedInsideBeginEnd;
using vectormath::clamp01;

// The buffers glClear clears; there is no accumulation buffer to clear, as in
// a window that was not asked for one.
constexpr GLbitfield webglBuffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
constexpr GLbitfield openglBuffers = webglBuffers | GL_ACCUM_BUFFER_BIT;

}  // namespace

namespace browsergl {

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    if (width < 0 || height < 0) {
        fixedfunction::recordError(GL_INVALID_VALUE);
        return;
    }
    fixedfunction::drawGathered();
    webgl::viewport(x, y, width, height);
    ++context.versions.sharedVectors;
    context.viewport[0] = static_cast<float>(x);
    context.viewport[1] = static_cast<float>(y);
    context.viewport[2] = static_cast<float>(width);
    context.viewport[3] = static_cast<float>(height);
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    if (!refusedInsideBeginEnd()) {
        fixedfunction::drawGathered();
        webgl::clearColor(clamp01(red), clamp01(green), clamp01(blue), clamp01(alpha));
    }
}

void glClear(GLbitfield mask)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    if ((mask & ~openglBuffers) != 0) {
        fixedfunction::recordError(GL_INVALID_VALUE);
    } else if ((mask & webglBuffers) != 0) {
        fixedfunction::startFrame();
        webgl::clear(mask & webglBuffers);
    }
}

// What is gathered goes to WebGL; WebGL's own flush is not asked for, since
// the browser hands the frame to the GPU once the callback is over anyway.
void glFlush()
{
    if (!refusedInsideBeginEnd()) {
        fixedfunction::drawGathered();
    }
}

}  // namespace browsergl
