// The pipeline's errors as OpenGL keeps them (the context's flags): one for
// each of OpenGL 1.1's errors, set however often the error comes and
// cleared once glGetError reports it; and the rule for calls between glBegin
// and glEnd, whose breach is one of them.
#pragma once

#include "web_opengl.h"

namespace fixedfunction {

// Sets `error`'s flag; a code that is none of OpenGL 1.1's errors
// (GL_INVALID_ENUM to GL_OUT_OF_MEMORY) has none and is not kept.
void recordError(GLenum error);

// Between glBegin and glEnd only vertices, normals, colours and materials
// may be given: true, with GL_INVALID_OPERATION recorded, when a call comes
// in between that may not.
bool refusedInsideBeginEnd();

}  // namespace fixedfunction
