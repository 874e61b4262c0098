// OpenGL 1.1's model-view and projection matrix stacks (the context's) and
// the calls that change them, in single precision, with OpenGL's depths and
// errors: the model-view's as its view and model parts (pipeline_context.h).
// A change to the projection or a view moves on the shared vectors' version. Left out: the texture
// matrix (nothing here is textured), glLoadMatrix, the double-precision
// calls, glGet of a matrix, and a model-view matrix whose last row is not
// 0, 0, 0, 1 (a projective one, which only glMultMatrixf could give): the
// shader takes it to be.
#include <algorithm>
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

bool modelViewIsCurrent() { return context.currentStack == &context.modelView; }

fixedfunction::ViewAndNormals& viewAndNormals() { return context.modelViewParts[context.modelView.top]; }

void multiply(Matrix& matrix, const Matrix& by)
{
    const Matrix a = matrix;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a.m[k * 4 + row] * by.m[column * 4 + k];
            }
            matrix.m[column * 4 + row] = sum;
        }
    }
}

// The inverse transpose of the model's upper 3 x 3, as cofactors over the
// determinant: zero for a model that flattens space, as the shader has it.
// A row of cofactors is the cross product of the other two rows; the
// model's element (row, column) is m[column * 4 + row].
void findNormalRows()
{
    const float* m = currentMatrix().m;
    float* normalRows = viewAndNormals().normalRows;
    for (int element = 0; element < 9; ++element) {
        const int b = (element / 3 + 1) % 3;
        const int c = (element / 3 + 2) % 3;
        const int next = (element % 3 + 1) % 3 * 4;
        const int last = (element % 3 + 2) % 3 * 4;
        normalRows[element] = m[next + b] * m[last + c] - m[last + b] * m[next + c];
    }
    const float determinant = m[0] * normalRows[0] + m[4] * normalRows[1] + m[8] * normalRows[2];
    for (int element = 0; element < 9; ++element) {
        normalRows[element] = determinant == 0 ? 0 : normalRows[element] / determinant;
    }
}

// The view changed: a version of its own, so that a pop tells whether it did.
void noteViewChange() { viewAndNormals().viewVersion = ++context.versions.sharedVectors; }

// After a change to the current matrix: the projection is a shared vector,
// the model-view's change is its model's.
void noteChange()
{
    if (!modelViewIsCurrent()) {
        ++context.versions.sharedVectors;
        return;
    }
    viewAndNormals().modelIsIdentity = false;
    findNormalRows();
}

void multiplyCurrent(const Matrix& by)
{
    multiply(currentMatrix(), by);
    noteChange();
}

}  // namespace

namespace fixedfunction {

// The model is folded into the view first, where it is not the identity,
// so that the product stays the same.
void multiplyView(const float* matrix)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    Matrix by;
    std::copy_n(matrix, 16, by.m);
    if (!modelViewIsCurrent()) {
        multiplyCurrent(by);
        return;
    }
    ViewAndNormals& parts = viewAndNormals();
    if (!parts.modelIsIdentity) {
        multiply(parts.view, currentMatrix());
        currentMatrix() = identityMatrix;
        parts.modelIsIdentity = true;
    }
    multiply(parts.view, by);
    noteViewChange();
}

}  // namespace fixedfunction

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
    if (refusedInsideBeginEnd()) {
        return;
    }
    currentMatrix() = fixedfunction::identityMatrix;
    if (!modelViewIsCurrent()) {
        ++context.versions.sharedVectors;
        return;
    }
    viewAndNormals().view = fixedfunction::identityMatrix;
    viewAndNormals().modelIsIdentity = true;
    noteViewChange();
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
    if (modelViewIsCurrent()) {
        context.modelViewParts[stack.top + 1] = context.modelViewParts[stack.top];
    }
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
    // A model-view level popped back to with the same view changes nothing the draw shares.
    if (!modelViewIsCurrent() ||
        viewAndNormals().viewVersion != context.modelViewParts[context.modelView.top + 1].viewVersion) {
        ++context.versions.sharedVectors;
    }
}

// The product with a translation, of which only the last column changes,
// worked out in the order that the whole product adds its terms.
void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    float* m = currentMatrix().m;
    for (int row = 0; row < 4; ++row) {
        m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    }
    noteChange();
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

// The product with a scaling: each of the first three columns scaled.
void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    const float factors[3] = {x, y, z};
    float* m = currentMatrix().m;
    for (int element = 0; element < 12; ++element) {
        m[element] *= factors[element / 4];
    }
    noteChange();
}

void glMultMatrixf(const GLfloat* matrix)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    Matrix by;
    std::copy_n(matrix, 16, by.m);
    multiplyCurrent(by);
}

}  // namespace browsergl
