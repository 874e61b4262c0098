// glEnable and glDisable: lighting, light 0 and GL_NORMALIZE, which the
// pipeline keeps in the context; the capabilities that WebGL keeps itself
// (the depth test, face culling, ...) go to WebGL, after what was gathered
// before is drawn. What WebGL would refuse is refused here first, with
// OpenGL's error, so that WebGL never has an error of its own to report:
// the page never asks it for one, which would wait for the frame to be
// drawn. Left out: glIsEnabled, which the walk-through never asks.
#include <algorithm>
#include <iterator>

#include "error_flags.h"
#include "immediate_mode.h"
#include "pipeline_context.h"
#include "web_opengl.h"
#include "webgl_backend.h"

namespace {

using fixedfunction::context;

// OpenGL 1.1's capabilities that WebGL 1 also has.
constexpr GLenum webglCapabilities[] = {
    GL_CULL_FACE, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_DITHER, GL_BLEND, GL_SCISSOR_TEST, GL_POLYGON_OFFSET_FILL,
};

bool webglKeeps(GLenum capability)
{
    return std::any_of(std::begin(webglCapabilities), std::end(webglCapabilities),
                       [capability](GLenum kept) { return kept == capability; });
}

void setCapability(GLenum capability, bool enabled)
{
    if (fixedfunction::refusedInsideBeginEnd()) {
        return;
    }
    fixedfunction::Capabilities& capabilities = context.enabled;
    switch (capability) {
    case GL_LIGHTING:
        capabilities.lighting = enabled;
        ++context.versions.lighting;
        break;
    case GL_LIGHT0:
        capabilities.light0 = enabled;
        ++context.versions.lighting;
        break;
    case GL_NORMALIZE:
        capabilities.normalize = enabled;
        ++context.versions.lighting;
        break;
    default:
        if (webglKeeps(capability)) {
            fixedfunction::drawGathered();
            webgl::setCapability(capability, enabled);
        } else {
            fixedfunction::recordError(GL_INVALID_ENUM);
        }
        break;
    }
}

}  // namespace

namespace browsergl {

void glEnable(GLenum capability) { setCapability(capability, true); }
void glDisable(GLenum capability) { setCapability(capability, false); }

}  // namespace browsergl
