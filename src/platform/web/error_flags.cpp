// The pipeline's error flags and glGetError: each error the pipeline finds
// is reported once until read, however often it came, the lowest code first
// when several wait; WebGL's own errors come after them.
#include "error_flags.h"

#include "pipeline_state.h"
#include "webgl_backend.h"

namespace {

bool raised[5];  // GL_INVALID_ENUM to GL_STACK_UNDERFLOW, until read

}  // namespace

void fixedfunction::recordError(GLenum error) { raised[error - GL_INVALID_ENUM] = true; }

GLenum browsergl::glGetError()
{
    if (fixedfunction::refusedInsideBeginEnd()) {
        return GL_NO_ERROR;
    }
    for (int i = 0; i < 5; ++i) {
        if (raised[i]) {
            raised[i] = false;
            return GL_INVALID_ENUM + i;
        }
    }
    return webgl::error();
}
