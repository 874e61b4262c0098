// The pipeline's error flags and glGetError: each error the pipeline finds
// is reported once until read, however often it came, the lowest code first
// when several wait. The pipeline hands WebGL nothing it would refuse, so
// WebGL itself is never asked: asking would wait for everything drawn so far.
// Left out: the errors of later OpenGL versions, which nothing here raises.
#include "error_flags.h"

#include "pipeline_context.h"

namespace {

using fixedfunction::context;

constexpr GLenum firstError = GL_INVALID_ENUM;
constexpr GLenum lastError = GL_OUT_OF_MEMORY;
static_assert(lastError - firstError + 1 == fixedfunction::errorKinds, "a flag for each error");

}  // namespace

bool fixedfunction::refusedInsideBeginEnd()
{
    const bool inside = context.primitive.mode != noPrimitive;
    if (inside) {
        recordError(GL_INVALID_OPERATION);
    }
    return inside;
}

void fixedfunction::recordError(GLenum error)
{
    if (error >= firstError && error <= lastError) {
        context.errorsRaised[error - firstError] = true;
    }
}

GLenum browsergl::glGetError()
{
    if (fixedfunction::refusedInsideBeginEnd()) {
        return GL_NO_ERROR;
    }
    for (GLenum error = firstError; error <= lastError; ++error) {
        if (context.errorsRaised[error - firstError]) {
            context.errorsRaised[error - firstError] = false;
            return error;
        }
    }
    return GL_NO_ERROR;
}
