// The pipeline's switches and what it hands straight to WebGL: glEnable and
// glDisable of lighting, light 0 and GL_NORMALIZE, kept here with OpenGL's
// initial values, the viewport, clearing and flushing. The capabilities that
// WebGL keeps itself (the depth test, face culling, ...) go to WebGL, which
// refuses those it lacks. Left out: glGet and glIsEnabled, which the
// walk-through never asks.
#include "pipeline_state.h"

#include "error_flags.h"
#include "vector_math.h"
#include "web_opengl.h"
#include "webgl_backend.h"

namespace {

using fixedfunction::refusedInsideBeginEnd;
using vectormath::clamp01;

fixedfunction::Settings state = {false, false, false, {}};

void setCapability(GLenum capability, bool enabled)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    switch (capability) {
    case GL_LIGHTING:
        state.lighting = enabled;
        break;
    case GL_LIGHT0:
        state.light0 = enabled;
        break;
    case GL_NORMALIZE:
        state.normalize = enabled;
        break;
    default:
        webgl::setCapability(capability, enabled);
        break;
    }
}

}  // namespace

const fixedfunction::Settings& fixedfunction::settings() { return state; }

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
    webgl::viewport(x, y, width, height);
    state.viewport[0] = static_cast<float>(x);
    state.viewport[1] = static_cast<float>(y);
    state.viewport[2] = static_cast<float>(width);
    state.viewport[3] = static_cast<float>(height);
}

void glEnable(GLenum capability) { setCapability(capability, true); }
void glDisable(GLenum capability) { setCapability(capability, false); }

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    if (!refusedInsideBeginEnd()) {
        webgl::clearColor(clamp01(red), clamp01(green), clamp01(blue), clamp01(alpha));
    }
}

void glClear(GLbitfield mask)
{
    if (!refusedInsideBeginEnd()) {
        webgl::clear(mask);
    }
}

void glFlush()
{
    if (!refusedInsideBeginEnd()) {
        webgl::flush();
    }
}

}  // namespace browsergl
