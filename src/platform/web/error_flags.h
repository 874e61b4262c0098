// The pipeline's errors as OpenGL keeps them: a flag for each of OpenGL
// 1.1's errors, set however often the error comes and cleared once
// glGetError reports it; and the rule for calls between glBegin and glEnd,
// whose breach is one of them. Every other file of the pipeline calls in
// here; this one calls none of them.
#pragma once

#include "web_opengl.h"

namespace fixedfunction {

// Sets `error`'s flag; a code that is none of OpenGL 1.1's errors
// (GL_INVALID_ENUM to GL_OUT_OF_MEMORY) has none and is not kept.
void recordError(GLenum error);

// Between glBegin and glEnd (immediate_mode.cpp says when the pipeline is
// there) only vertices, normals, colours and materials may be given;
// refusedInsideBeginEnd is true, with GL_INVALID_OPERATION recorded, when a
// call comes in between that may not.
void setInsideBeginEnd(bool inside);
bool refusedInsideBeginEnd();

}  // namespace fixedfunction
