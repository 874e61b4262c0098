// OpenGL 1.1's lighting for one light, with the viewer at infinity (the
// default light model). Left out: more lights, a local viewer, two-sided
// lighting, colour material and a separate specular colour, none of which the
// walk-through asks for.
#include "lighting.h"

#include <cmath>

#include "vector_math.h"

namespace lighting {

using vectormath::dot3;
using vectormath::normalise3;

// Emission, the scene's ambient, then the light's ambient, diffuse and
// specular terms, attenuated and shaped by the spotlight.
void litColour(const Material& material, const float sceneAmbient[4], const Light* light, const float normal[3],
               const float eye[4], float colour[4])
{
    for (int i = 0; i < 3; ++i) {
        colour[i] = material.emission[i] + sceneAmbient[i] * material.ambient[i];
    }
    colour[3] = material.diffuse[3];
    if (light != nullptr) {
        float toLight[3] = {light->position[0], light->position[1], light->position[2]};
        float attenuation = 1;
        if (light->position[3] != 0) {
            for (int i = 0; i < 3; ++i) {
                toLight[i] = light->position[i] / light->position[3] - eye[i] / eye[3];
            }
            const float distance = std::sqrt(dot3(toLight, toLight));
            attenuation = 1 / (light->attenuation[0] + light->attenuation[1] * distance +
                               light->attenuation[2] * distance * distance);
        }
        normalise3(toLight);
        if (light->spotCutoff != 180) {
            float spot[3] = {light->spotDirection[0], light->spotDirection[1], light->spotDirection[2]};
            normalise3(spot);
            const float cosine = -dot3(toLight, spot);
            const float cutoff = std::cos(light->spotCutoff * static_cast<float>(vectormath::pi) / 180);
            attenuation *= cosine < cutoff ? 0 : std::pow(cosine, light->spotExponent);
        }
        const float diffuse = std::fmax(dot3(normal, toLight), 0.0f);
        float specular = 0;
        if (diffuse > 0) {
            float halfway[3] = {toLight[0], toLight[1], toLight[2] + 1};
            normalise3(halfway);
            specular = std::pow(std::fmax(dot3(normal, halfway), 0.0f), material.shininess);
        }
        for (int i = 0; i < 3; ++i) {
            colour[i] += attenuation *
                         (light->ambient[i] * material.ambient[i] + diffuse * light->diffuse[i] * material.diffuse[i] +
                          specular * light->specular[i] * material.specular[i]);
        }
    }
    for (int i = 0; i < 4; ++i) {
        colour[i] = vectormath::clamp01(colour[i]);
    }
}

}  // namespace lighting
