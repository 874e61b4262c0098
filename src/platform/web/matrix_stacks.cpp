// OpenGL 1.1's model-view and projection matrix stacks and the calls that
// change them, in single precision, with OpenGL's depths and errors; the
// rest of the pipeline reads their tops (pipeline_state.h), which the
// vertex shader applies. Left out: the texture matrix (nothing here is
// textured), glLoadMatrix, the double-precision calls, glGet of a matrix,
// and a model-view matrix whose last row is not 0, 0, 0, 1 (a projective
// one, which only glMultMatrixf could give): the shader takes it to be.
#include <cmath>

#include "error_flags.h"
#include "pipeline_state.h"
#include "vector_math.h"
#include "web_opengl.h"

namespace {

using fixedfunction::recordError;
using fixedfunction::refusedInsideBeginEnd;
using vectormath::dot3;

// Column-major, as OpenGL keeps matrices: element (row, column) at [column * 4 + row].
struct Matrix {
    float m[16];
};

constexpr Matrix identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// OpenGL 1.1 asks for at least 32 model-view and 2 projection levels.
constexpr int stackDepth = 32;

struct MatrixStack {
    Matrix levels[stackDepth];
    int top;
};

struct MatrixStacks {
    MatrixStack modelView;
    MatrixStack projection;
    MatrixStack* current;  // the one glMatrixMode chose
};

MatrixStacks stacks = {{{identity}, 0}, {{identity}, 0}, &stacks.modelView};

Matrix& currentMatrix() { return stacks.current->levels[stacks.current->top]; }
const Matrix& modelView() { return stacks.modelView.levels[stacks.modelView.top]; }

void multiplyCurrent(const Matrix& by)
{
    fixedfunction::markStateChanged();
    const Matrix a = currentMatrix();
    Matrix& result = currentMatrix();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a.m[k * 4 + row] * by.m[column * 4 + k];
            }
            result.m[column * 4 + row] = sum;
        }
    }
}

void transform(const Matrix& matrix, const float in[4], float out[4])
{
    for (int row = 0; row < 4; ++row) {
        out[row] =
            matrix.m[row] * in[0] + matrix.m[4 + row] * in[1] + matrix.m[8 + row] * in[2] + matrix.m[12 + row] * in[3];
    }
}

}  // namespace

namespace fixedfunction {

void toEye(const float object[4], float eye[4]) { transform(modelView(), object, eye); }

void modelViewRows(float rows[12])
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            rows[row * 4 + column] = modelView().m[column * 4 + row];
        }
    }
}

const float* projectionMatrix() { return stacks.projection.levels[stacks.projection.top].m; }

}  // namespace fixedfunction

namespace browsergl {

void glMatrixMode(GLenum mode)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    if (mode == GL_MODELVIEW) {
        stacks.current = &stacks.modelView;
    } else if (mode == GL_PROJECTION) {
        stacks.current = &stacks.projection;
    } else {
        recordError(GL_INVALID_ENUM);  // the texture matrix is not kept: nothing here is textured
    }
}

void glLoadIdentity()
{
    if (!refusedInsideBeginEnd()) {
        currentMatrix() = identity;
        fixedfunction::markStateChanged();
    }
}

void glPushMatrix()
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    MatrixStack& stack = *stacks.current;
    if (stack.top + 1 == stackDepth) {
        recordError(GL_STACK_OVERFLOW);
        return;
    }
    stack.levels[stack.top + 1] = stack.levels[stack.top];
    ++stack.top;
}

void glPopMatrix()
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    if (stacks.current->top == 0) {
        recordError(GL_STACK_UNDERFLOW);
        return;
    }
    --stacks.current->top;
    fixedfunction::markStateChanged();
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    if (!refusedInsideBeginEnd()) {
        multiplyCurrent({{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}});
    }
}

void glRotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    float axis[3] = {x, y, z};
    if (dot3(axis, axis) == 0) {
        return;  // no axis, no turn
    }
    vectormath::normalise3(axis);
    const double radians = degrees * vectormath::pi / 180.0;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    const float t = 1 - c;
    const float ax = axis[0];
    const float ay = axis[1];
    const float az = axis[2];
    multiplyCurrent({{t * ax * ax + c, t * ax * ay + s * az, t * ax * az - s * ay, 0,  //
                      t * ax * ay - s * az, t * ay * ay + c, t * ay * az + s * ax, 0,  //
                      t * ax * az + s * ay, t * ay * az - s * ax, t * az * az + c, 0,  //
                      0, 0, 0, 1}});
}

void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    if (!refusedInsideBeginEnd()) {
        multiplyCurrent({{x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}});
    }
}

void glMultMatrixf(const GLfloat* matrix)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    Matrix by;
    for (int i = 0; i < 16; ++i) {
        by.m[i] = matrix[i];
    }
    multiplyCurrent(by);
}

}  // namespace browsergl
