// GLU's projection and view, written over the layer's public OpenGL calls as
// a desktop GLU is, so that the page makes the calls the desktop makes; the
// view goes into the model-view's view part (pipeline_context.h).
// Left out: the rest of GLU (orthographic projection, picking, project and
// unproject, quadrics, tessellation, mipmaps, error strings).
#include <cmath>

#include "pipeline_context.h"
#include "vector_math.h"
#include "web_opengl.h"

namespace browsergl {

// A symmetric frustum; like GLU, it leaves the matrix as it is when the
// arguments give none (zero aspect, depth range or angle).
void gluPerspective(GLdouble fieldOfViewY, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    const double halfAngle = fieldOfViewY * vectormath::pi / 360.0;
    const double sine = std::sin(halfAngle);
    const double depth = zFar - zNear;
    if (depth == 0 || sine == 0 || aspect == 0) {
        return;
    }
    const double cotangent = std::cos(halfAngle) / sine;
    const auto f = static_cast<GLfloat>(cotangent);
    const GLfloat frustum[16] = {static_cast<GLfloat>(cotangent / aspect),
                                 0,
                                 0,
                                 0,  //
                                 0,
                                 f,
                                 0,
                                 0,  //
                                 0,
                                 0,
                                 static_cast<GLfloat>(-(zFar + zNear) / depth),
                                 -1,
                                 0,
                                 0,
                                 static_cast<GLfloat>(-2 * zNear * zFar / depth),
                                 0};
    glMultMatrixf(frustum);
}

// The eye at the origin looking down -Z with `up` as near to +Y as the
// direction of view allows.
void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY, GLdouble centreZ,
               GLdouble upX, GLdouble upY, GLdouble upZ)
{
    double forward[3] = {centreX - eyeX, centreY - eyeY, centreZ - eyeZ};
    const auto normalised = [](double v[3]) {
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (length > 0) {
            v[0] /= length;
            v[1] /= length;
            v[2] /= length;
        }
    };
    normalised(forward);
    double side[3] = {forward[1] * upZ - forward[2] * upY, forward[2] * upX - forward[0] * upZ,
                      forward[0] * upY - forward[1] * upX};
    normalised(side);
    const double up[3] = {side[1] * forward[2] - side[2] * forward[1], side[2] * forward[0] - side[0] * forward[2],
                          side[0] * forward[1] - side[1] * forward[0]};
    const auto f = [](double value) { return static_cast<GLfloat>(value); };
    GLfloat view[16] = {f(side[0]), f(up[0]), f(-forward[0]),
                        0,  //
                        f(side[1]), f(up[1]), f(-forward[1]),
                        0,  //
                        f(side[2]), f(up[2]), f(-forward[2]),
                        0,  //
                        0,          0,        0,
                        1};
    // Then the eye moved to the origin: the turn times a translation, in
    // single precision as a product of the two matrices gives it.
    const GLfloat toEye[3] = {f(-eyeX), f(-eyeY), f(-eyeZ)};
    for (int row = 0; row < 3; ++row) {
        view[12 + row] = view[row] * toEye[0] + view[4 + row] * toEye[1] + view[8 + row] * toEye[2];
    }
    fixedfunction::multiplyView(view);
}

}  // namespace browsergl
