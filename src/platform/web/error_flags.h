// The pipeline's errors as OpenGL keeps them: a flag for each error, set
// however often the error comes and cleared once glGetError reports it.
#pragma once

#include "web_opengl.h"

namespace fixedfunction {

// Sets `error`'s flag, one of GL_INVALID_ENUM to GL_STACK_UNDERFLOW.
void recordError(GLenum error);

}  // namespace fixedfunction
