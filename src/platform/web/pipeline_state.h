// What the fixed-function pipeline's own files share and nothing else sees:
// the settings (switches and viewport) that vertices are drawn with, the
// matrix stacks' tops, and the mark that any of them, or the light or the
// material, has changed. The lighting (lighting.h) and the error flags
// (error_flags.h) have headers of their own.
#pragma once

#include "web_opengl.h"

namespace fixedfunction {

// What glEnable, glDisable and glViewport set, with OpenGL's initial values
// (pipeline_state.cpp).
struct Settings {
    bool lighting;
    bool light0;
    bool normalize;
    float viewport[4];  // x, y, width, height
};
const Settings& settings();

// Set by every call that changes what vertices are drawn with: a matrix,
// the light, the material, a switch, the viewport. immediate_mode.cpp asks
// at each vertex, which clears it, and hands WebGL the state anew after one.
void markStateChanged();
bool stateChangedSinceAsked();

// The tops of the matrix stacks (matrix_stacks.cpp): an object's point to
// eye coordinates by the model-view matrix; the model-view's first three
// rows, row-major, and the projection, column-major as OpenGL keeps it.
void toEye(const float object[4], float eye[4]);
void modelViewRows(float rows[12]);
const float* projectionMatrix();

}  // namespace fixedfunction
