// OpenGL 1.1's lighting for one light, and glLightfv and glMaterialfv, which
// give it its light and its material, kept here with OpenGL's initial values.
// The viewer is at infinity and the scene's ambient OpenGL's first, as the
// default light model has them. Left out, as the walk-through leaves them at
// their defaults: more lights, the light model (a local viewer, two-sided
// lighting, another scene ambient: no glLightModel), colour material and a
// separate specular colour.
#include "lighting.h"

#include <algorithm>
#include <cmath>

#include "error_flags.h"
#include "pipeline_state.h"
#include "vector_math.h"
#include "web_opengl.h"

namespace {

using fixedfunction::recordError;
using vectormath::dot3;
using vectormath::normalise3;

struct Light {
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float position[4];       // eye coordinates, as transformed when given
    float spotDirection[3];  // eye coordinates
    float spotExponent;
    float spotCutoff;  // degrees; 180 for no spotlight
    float attenuation[3];
};

struct Material {
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float emission[4];
    float shininess;
};

constexpr float sceneAmbient[3] = {0.2f, 0.2f, 0.2f};

Light light0 = {{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 1, 0}, {0, 0, -1}, 0, 180, {1, 0, 0}};
// Lighting is one-sided: every face is lit with the front material.
Material front = {{0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0};

}  // namespace

namespace fixedfunction {

// Emission, the scene's ambient, then the light's ambient, diffuse and
// specular terms, attenuated and shaped by the spotlight.
void litColour(const float normal[3], const float eye[4], float colour[4])
{
    for (int i = 0; i < 3; ++i) {
        colour[i] = front.emission[i] + sceneAmbient[i] * front.ambient[i];
    }
    colour[3] = front.diffuse[3];
    if (settings().light0) {
        float toLight[3] = {light0.position[0], light0.position[1], light0.position[2]};
        float attenuation = 1;
        if (light0.position[3] != 0) {
            for (int i = 0; i < 3; ++i) {
                toLight[i] = light0.position[i] / light0.position[3] - eye[i] / eye[3];
            }
            const float distance = std::sqrt(dot3(toLight, toLight));
            attenuation = 1 / (light0.attenuation[0] + light0.attenuation[1] * distance +
                               light0.attenuation[2] * distance * distance);
        }
        normalise3(toLight);
        if (light0.spotCutoff != 180) {
            float spot[3] = {light0.spotDirection[0], light0.spotDirection[1], light0.spotDirection[2]};
            normalise3(spot);
            const float cosine = -dot3(toLight, spot);
            const float cutoff = std::cos(light0.spotCutoff * static_cast<float>(vectormath::pi) / 180);
            attenuation *= cosine < cutoff ? 0 : std::pow(cosine, light0.spotExponent);
        }
        const float diffuse = std::fmax(dot3(normal, toLight), 0.0f);
        float specular = 0;
        if (diffuse > 0) {
            float halfway[3] = {toLight[0], toLight[1], toLight[2] + 1};
            normalise3(halfway);
            specular = std::pow(std::fmax(dot3(normal, halfway), 0.0f), front.shininess);
        }
        for (int i = 0; i < 3; ++i) {
            colour[i] +=
                attenuation * (light0.ambient[i] * front.ambient[i] + diffuse * light0.diffuse[i] * front.diffuse[i] +
                               specular * light0.specular[i] * front.specular[i]);
        }
    }
    for (int i = 0; i < 4; ++i) {
        colour[i] = vectormath::clamp01(colour[i]);
    }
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
    switch (name) {
    case GL_AMBIENT:
        std::copy_n(values, 4, light0.ambient);
        break;
    case GL_DIFFUSE:
        std::copy_n(values, 4, light0.diffuse);
        break;
    case GL_SPECULAR:
        std::copy_n(values, 4, light0.specular);
        break;
    case GL_POSITION:
        // Fixed in eye coordinates by the model-view matrix of this moment.
        fixedfunction::toEye(values, light0.position);
        break;
    case GL_SPOT_DIRECTION: {
        const float direction[4] = {values[0], values[1], values[2], 0};
        float eye[4];
        fixedfunction::toEye(direction, eye);
        std::copy_n(eye, 3, light0.spotDirection);
        break;
    }
    case GL_SPOT_EXPONENT:
    case GL_SPOT_CUTOFF:
    case GL_CONSTANT_ATTENUATION:
    case GL_LINEAR_ATTENUATION:
    case GL_QUADRATIC_ATTENUATION: {
        const float value = values[0];
        const bool valid = name == GL_SPOT_EXPONENT ? value >= 0 && value <= 128
                           : name == GL_SPOT_CUTOFF ? (value >= 0 && value <= 90) || value == 180
                                                    : value >= 0;
        if (!valid) {
            recordError(GL_INVALID_VALUE);
        } else if (name == GL_SPOT_EXPONENT) {
            light0.spotExponent = value;
        } else if (name == GL_SPOT_CUTOFF) {
            light0.spotCutoff = value;
        } else {
            light0.attenuation[name - GL_CONSTANT_ATTENUATION] = value;
        }
        break;
    }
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
    // One-sided lighting never uses the back material, so only the front is kept.
    const bool kept = face != GL_BACK;
    switch (name) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_AMBIENT_AND_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
        if (kept && (name == GL_AMBIENT || name == GL_AMBIENT_AND_DIFFUSE)) {
            std::copy_n(values, 4, front.ambient);
        }
        if (kept && (name == GL_DIFFUSE || name == GL_AMBIENT_AND_DIFFUSE)) {
            std::copy_n(values, 4, front.diffuse);
        }
        if (kept && name == GL_SPECULAR) {
            std::copy_n(values, 4, front.specular);
        }
        if (kept && name == GL_EMISSION) {
            std::copy_n(values, 4, front.emission);
        }
        break;
    case GL_SHININESS:
        if (values[0] < 0 || values[0] > 128) {
            recordError(GL_INVALID_VALUE);
        } else if (kept) {
            front.shininess = values[0];
        }
        break;
    default:
        recordError(GL_INVALID_ENUM);
        break;
    }
}

}  // namespace browsergl
