// OpenGL 1.1's model-view and projection matrix stacks (the context's) and
// the calls that change them, in single precision, with OpenGL's depths and
// errors; the vertex shader applies their tops. Each change moves on a
// version, the model-view's or the shared vectors'. Left out: the texture
// matrix (nothing here is textured), glLoadMatrix, the double-precision
// calls, glGet of a matrix, and a model-view matrix whose last row is not
// 0, 0, 0, 1 (a projective one, which only glMultMatrixf could give): the
// shader takes it to be.
#include <cmath>

#include "error_flags.h"
#include "pipeline_context.h"
#include "vector_math.h"
#include "web_opengl.h"

namespace {

using fixedfunction::context;
using fixedfunction::Matrix;
using fixedfunction::MatrixStack;
using fixedfunction::recordError;
using fixedfunction::refusedInsideBeginEnd;
using vectormath::dot3;

Matrix& currentMatrix() { return context.currentStack->levels[context.currentStack->top]; }

void noteChange()
{
    if (context.currentStack == &context.modelView) {
        ++context.versions.modelView;
    } else {
        ++context.versions.sharedVectors;
    }
}

void multiplyCurrent(const Matrix& by)
{
    noteChange();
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

}  // namespace

namespace browsergl {

void glMatrixMode(GLenum mode)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    if (mode == GL_MODELVIEW) {
        context.currentStack = &context.modelView;
    } else if (mode == GL_PROJECTION) {
        context.currentStack = &context.projection;
    } else {
        recordError(GL_INVALID_ENUM);  // the texture matrix is not kept: nothing here is textured
    }
}

void glLoadIdentity()
{
    if (!refusedInsideBeginEnd()) {
        currentMatrix() = fixedfunction::identityMatrix;
        noteChange();
    }
}

void glPushMatrix()
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    MatrixStack& stack = *context.currentStack;
    if (stack.top + 1 == fixedfunction::matrixStackDepth) {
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
    if (context.currentStack->top == 0) {
        recordError(GL_STACK_UNDERFLOW);
        return;
    }
    --context.currentStack->top;
    noteChange();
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
