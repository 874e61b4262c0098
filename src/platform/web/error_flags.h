// The pipeline's errors as OpenGL keeps them: a flag for each of OpenGL
// 1.1's errors, set however often the error comes and cleared once
// glGetError reports it.
#pragma once

#include "web_opengl.h"

namespace fixedfunction {

// Sets `error`'s flag; a code that is none of OpenGL 1.1's errors
// (GL_INVALID_ENUM to GL_OUT_OF_MEMORY) has none and is not kept.
void recordError(GLenum error);

}  // namespace fixedfunction
