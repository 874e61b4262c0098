// What the pipeline's vertices take from its lighting: OpenGL 1.1's
// lighting equation for one vertex under the light and the material that
// glLightfv and glMaterialfv gave (lighting.cpp keeps them).
#pragma once

namespace fixedfunction {

// The colour of a vertex at `eye` with `normal`, both in eye coordinates (the
// normal normalised when GL_NORMALIZE asks it), under the scene's ambient
// and light 0 when it is enabled; every component clamped to [0, 1].
void litColour(const float normal[3], const float eye[4], float colour[4]);

}  // namespace fixedfunction
