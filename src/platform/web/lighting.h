// What the vertex shader lights with, from the context's light, material
// and switches (lighting.cpp, with glLightfv and glMaterialfv): OpenGL
// 1.1's lighting equation for one light, its terms that do not depend on
// the vertex worked out once.
#pragma once

#include "shader_inputs.h"

namespace fixedfunction {

// `base`: the scene's ambient and light 0's ambient (when it is enabled) on
// the material's ambient, alpha the material's diffuse alpha. `diffuse`:
// light 0's diffuse on the material's, zero when it is off, which the
// shader weighs by the cosine of the light's angle; its last the mode.
// Unlit, both are zero but for the mode: the vertex's colour is drawn.
void resolveLighting(shaderinputs::Lighting& lighting);

}  // namespace fixedfunction
