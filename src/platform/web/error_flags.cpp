// The pipeline's error flags and glGetError: each error the pipeline finds
// is reported once until read, however often it came, the lowest code first
// when several wait. The pipeline hands WebGL nothing it would refuse, so
// WebGL itself is never asked: asking would wait for everything drawn so far.
// Left out: the errors of later OpenGL versions, which nothing here raises.
#include "error_flags.h"

namespace {

constexpr GLenum firstError = GL_INVALID_ENUM;
constexpr GLenum lastError = GL_OUT_OF_MEMORY;

bool raised[lastError - firstError + 1];  // raised[error - firstError], until read
bool insideBeginEnd = false;

}  // namespace

void fixedfunction::setInsideBeginEnd(bool inside) { insideBeginEnd = inside; }

bool fixedfunction::refusedInsideBeginEnd()
{
    if (insideBeginEnd) {
        recordError(GL_INVALID_OPERATION);
    }
    return insideBeginEnd;
}

void fixedfunction::recordError(GLenum error)
{
    if (error >= firstError && error <= lastError) {
        raised[error - firstError] = true;
    }
}

GLenum browsergl::glGetError()
{
    if (fixedfunction::refusedInsideBeginEnd()) {
        return GL_NO_ERROR;
    }
    for (GLenum error = firstError; error <= lastError; ++error) {
        if (raised[error - firstError]) {
            raised[error - firstError] = false;
            return error;
        }
    }
    return GL_NO_ERROR;
}
