// OpenGL 1.1's lighting for one light, and glLightfv and glMaterialfv, which
// give it its light and its material, kept here with OpenGL's initial values.
// The viewer is at infinity and the scene's ambient OpenGL's first, as the
// default light model has them. Left out, as the walk-through leaves them at
// their defaults: more lights, the light model (a local viewer, two-sided
// lighting, another scene ambient: no glLightModel), colour material, and
// the spotlight, attenuation, specular, emission and shininess parameters,
// whose names are refused with GL_INVALID_ENUM as any other unknown name is.
#include "lighting.h"

#include <algorithm>

#include "error_flags.h"
#include "pipeline_state.h"
#include "web_opengl.h"

namespace {

using fixedfunction::recordError;

struct Light {
    float ambient[4];
    float diffuse[4];
    float position[4];  // eye coordinates, as transformed when given
};

struct Material {
    float ambient[4];
    float diffuse[4];
};

constexpr float sceneAmbient[3] = {0.2f, 0.2f, 0.2f};

Light light0 = {{0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 1, 0}};
// Lighting is one-sided: every face is lit with the front material.
Material front = {{0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}};

}  // namespace

namespace fixedfunction {

void lightTerms(float base[4], float diffuse[3], float position[4])
{
    const bool on = settings().light0;
    for (int i = 0; i < 3; ++i) {
        base[i] = (sceneAmbient[i] + (on ? light0.ambient[i] : 0)) * front.ambient[i];
        diffuse[i] = on ? light0.diffuse[i] * front.diffuse[i] : 0;
    }
    base[3] = front.diffuse[3];
    std::copy_n(light0.position, 4, position);
}

}  // namespace fixedfunction

namespace browsergl {

void glLightfv(GLenum light, GLenum name, const GLfloat* values)
{
    if (fixedfunction::refusedInsideBeginEnd()) {
        return;
    }
    if (light != GL_LIGHT0) {
        recordError(GL_INVALID_ENUM);  // one light is all this pipeline lights with
        return;
    }
    fixedfunction::markStateChanged();
    switch (name) {
    case GL_AMBIENT:
        std::copy_n(values, 4, light0.ambient);
        break;
    case GL_DIFFUSE:
        std::copy_n(values, 4, light0.diffuse);
        break;
    case GL_POSITION:
        // Fixed in eye coordinates by the model-view matrix of this moment.
        fixedfunction::toEye(values, light0.position);
        break;
    default:
        recordError(GL_INVALID_ENUM);
        break;
    }
}

void glMaterialfv(GLenum face, GLenum name, const GLfloat* values)
{
    if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) {
        recordError(GL_INVALID_ENUM);
        return;
    }
    if (name != GL_AMBIENT && name != GL_DIFFUSE && name != GL_AMBIENT_AND_DIFFUSE) {
        recordError(GL_INVALID_ENUM);
        return;
    }
    if (face == GL_BACK) {
        return;  // one-sided lighting never uses the back material, so only the front is kept
    }
    fixedfunction::markStateChanged();
    if (name != GL_DIFFUSE) {
        std::copy_n(values, 4, front.ambient);
    }
    if (name != GL_AMBIENT) {
        std::copy_n(values, 4, front.diffuse);
    }
}

}  // namespace browsergl
