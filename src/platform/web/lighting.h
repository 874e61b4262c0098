// OpenGL 1.1's lighting equation for one vertex, as a pure function of the
// light, the material, the vertex's normal and its position, all in eye
// coordinates. The pipeline keeps the state and hands it here.
#pragma once

namespace lighting {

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

// The colour of a vertex at `eye` with `normal` (normalised when GL_NORMALIZE
// asks it), under the scene's ambient and `light`, which is null when the
// light is off; every component clamped to [0, 1].
void litColour(const Material& material, const float sceneAmbient[4], const Light* light, const float normal[3],
               const float eye[4], float colour[4]);

}  // namespace lighting
