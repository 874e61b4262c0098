// What the vertex shader lights with, from the light and the material that
// glLightfv and glMaterialfv gave (lighting.cpp keeps them): OpenGL 1.1's
// lighting equation for one light, its terms that do not depend on the
// vertex worked out once.
#pragma once

namespace fixedfunction {

// `base`: the scene's ambient and light 0's ambient (when it is enabled) on
// the material's ambient, alpha the material's diffuse alpha. `diffuse`:
// light 0's diffuse on the material's, zero when it is off, which the
// shader weighs by the cosine of the light's angle. `position`: light 0's,
// in eye coordinates.
void lightTerms(float base[4], float diffuse[3], float position[4]);

}  // namespace fixedfunction
