// What GLU asks of the model-view matrix beyond OpenGL's calls: gluLookAt
// multiplies the view part (pipeline_context.h), which the shader applies,
// so that the model part stays the identity.
#pragma once

namespace fixedfunction {

// The current matrix times `matrix` (column-major), as glMultMatrixf, with
// its errors; the model-view's into its view.
void multiplyView(const float* matrix);

}  // namespace fixedfunction
