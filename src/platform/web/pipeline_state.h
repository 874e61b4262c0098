// What the fixed-function pipeline's own files share and nothing else sees:
// the settings (switches and viewport) that vertices are drawn with, the
// matrix stacks' transforms, and the rule for calls between glBegin and
// glEnd. The lighting (lighting.h) and the error flags (error_flags.h) have
// headers of their own.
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

// The tops of the matrix stacks (matrix_stacks.cpp): an object's point to
// eye coordinates by the model-view matrix, an eye's point to clip
// coordinates by the projection, and the matrix that takes normals to eye
// coordinates, row-major: the inverse transpose of the model-view's upper
// 3 x 3.
void toEye(const float object[4], float eye[4]);
void toClip(const float eye[4], float clip[4]);
void normalMatrix(float rowMajor[9]);

// Between glBegin and glEnd only vertices, normals, colours and materials may
// be given; true, with GL_INVALID_OPERATION recorded, when a call comes in
// between that may not (immediate_mode.cpp).
bool refusedInsideBeginEnd();

}  // namespace fixedfunction
