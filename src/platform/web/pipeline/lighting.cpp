// glLightfv and glMaterialfv, which give OpenGL 1.1's lighting for one light
// its light and its material (the context's, with OpenGL's initial values),
// which the draw's tables then light with (gathered_draw.cpp). Left out, as
// the walk-through leaves them at their defaults: more lights, the light
// model (a local viewer, two-sided lighting, another scene ambient: no
// glLightModel), colour material, and the spotlight, attenuation, specular,
// emission and shininess parameters, whose names are refused with
// GL_INVALID_ENUM as any other unknown name is.
#include <algorithm>

#include "error_flags.h"
#include "immediate_mode.h"
#include "pipeline_context.h"
#include "web_opengl.h"

namespace {

using fixedfunction::context;
using fixedfunction::recordError;

void transform(const fixedfunction::Matrix& matrix, const float* vector, float* result)
{
    const float* m = matrix.m;
    for (int row = 0; row < 4; ++row) {
        result[row] = m[row] * vector[0] + m[4 + row] * vector[1] + m[8 + row] * vector[2] + m[12 + row] * vector[3];
    }
}

}  // namespace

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
    fixedfunction::Light& light0 = context.light0;
    switch (name) {
    case GL_AMBIENT:
        std::copy_n(values, 4, light0.ambient);
        ++context.versions.lighting;
        break;
    case GL_DIFFUSE:
        std::copy_n(values, 4, light0.diffuse);
        ++context.versions.lighting;
        break;
    case GL_POSITION: {
        // Fixed in eye coordinates by the model-view matrix of this moment, its model then its view.
        float world[4];
        transform(context.modelView.levels[context.modelView.top], values, world);
        transform(context.modelViewParts[context.modelView.top].view, world, light0.position);
        ++context.versions.sharedVectors;
        break;
    }
    default:
        recordError(GL_INVALID_ENUM);
        break;
    }
}

// Between glBegin and glEnd, the vertices after it are lit with the new
// material: a slow path, which the walk-through never takes.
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
    if (name != GL_DIFFUSE) {
        std::copy_n(values, 4, context.front.ambient);
    }
    if (name != GL_AMBIENT) {
        std::copy_n(values, 4, context.front.diffuse);
    }
    ++context.versions.lighting;
    if (context.primitive.mode != fixedfunction::noPrimitive) {
        fixedfunction::relightPrimitive();
    }
}

}  // namespace browsergl
