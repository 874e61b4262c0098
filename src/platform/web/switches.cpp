// The pipeline's switches and what it hands straight to WebGL: glEnable and
// glDisable of lighting, light 0 and GL_NORMALIZE, kept in the context, the
// viewport, clearing and flushing, each after what was
// gathered before it is drawn; a clear begins a frame. The capabilities that
// WebGL keeps itself (the depth test, face culling, ...) go to WebGL. What
// WebGL would refuse is refused here first, with OpenGL's error, so that
// WebGL never has an error of its own to report: the page never asks it for
// one, which would wait for the frame to be drawn. Left out: glGet and
// glIsEnabled, which the walk-through never asks.
#include <algorithm>
#include <iterator>

#include "draw_batches.h"
#include "error_flags.h"
#include "pipeline_context.h"
#include "vector_math.h"
#include "web_opengl.h"
#include "webgl_backend.h"

namespace {

using fixedfunction::context;
using fixedfunction::refusedInsideBeginEnd;
using vectormath::clamp01;

// OpenGL 1.1's capabilities that WebGL 1 also has.
constexpr GLenum webglCapabilities[] = {
    GL_CULL_FACE, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_DITHER, GL_BLEND, GL_SCISSOR_TEST, GL_POLYGON_OFFSET_FILL,
};

bool webglKeeps(GLenum capability)
{
    return std::any_of(std::begin(webglCapabilities), std::end(webglCapabilities),
                       [capability](GLenum kept) { return kept == capability; });
}

// The buffers glClear clears; there is no accumulation buffer to clear, as in
// a window that was not asked for one.
constexpr GLbitfield webglBuffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
constexpr GLbitfield openglBuffers = webglBuffers | GL_ACCUM_BUFFER_BIT;

void setCapability(GLenum capability, bool enabled)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    fixedfunction::Switches& switches = context.switches;
    switch (capability) {
    case GL_LIGHTING:
        switches.lighting = enabled;
        ++context.changes.lighting;
        break;
    case GL_LIGHT0:
        switches.light0 = enabled;
        ++context.changes.lighting;
        break;
    case GL_NORMALIZE:
        switches.normalize = enabled;
        ++context.changes.lighting;
        break;
    default:
        if (webglKeeps(capability)) {
            drawbatches::drawPending();
            webgl::setCapability(capability, enabled);
        } else {
            fixedfunction::recordError(GL_INVALID_ENUM);
        }
        break;
    }
}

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
    drawbatches::drawPending();
    webgl::viewport(x, y, width, height);
    ++context.changes.shared;
    context.viewport[0] = static_cast<float>(x);
    context.viewport[1] = static_cast<float>(y);
    context.viewport[2] = static_cast<float>(width);
    context.viewport[3] = static_cast<float>(height);
}

void glEnable(GLenum capability) { setCapability(capability, true); }
void glDisable(GLenum capability) { setCapability(capability, false); }

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    if (!refusedInsideBeginEnd()) {
        drawbatches::drawPending();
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
        drawbatches::startFrame();
        webgl::clear(mask & webglBuffers);
    }
}

// What is gathered goes to WebGL; WebGL's own flush is not asked for, since
// the browser hands the frame to the GPU once the callback is over anyway.
void glFlush()
{
    if (!refusedInsideBeginEnd()) {
        drawbatches::drawPending();
    }
}

}  // namespace browsergl
