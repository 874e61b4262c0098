/*
 * Sets the viewport and rebuilds the projection from the camera's field of view and the window's
 * aspect; the numbers are worked out apart from the GL calls.
 */
#include "reshape.h"

#include "camera.h"
#include "opengl.h"

namespace {
constexpr double nearPlane = 0.1;
constexpr double farPlane = 100.0;
}  // namespace

double windowAspect(int width, int height)
{
    const int usableHeight = height > 0 ? height : 1;
    return static_cast<double>(width) / static_cast<double>(usableHeight);
}

Perspective perspectiveForWindow(int width, int height)
{
    return Perspective{camera.fieldOfView, windowAspect(width, height), nearPlane, farPlane};
}

void reshapeWindow(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    // gluPerspective multiplies the current matrix, so without this reset each reshape would
    // compound the previous projection.
    glLoadIdentity();
    const Perspective perspective = perspectiveForWindow(width, height);
    gluPerspective(perspective.fovy, perspective.aspect, perspective.zNear, perspective.zFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
