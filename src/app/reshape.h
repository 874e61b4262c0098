// Keeps the viewport and the perspective projection matched to the window.
#pragma once

// Width over height in double precision; a height of 0 (a minimised window
// can report it) counts as 1 so that the projection stays finite.
double windowAspect(int width, int height);

// The arguments that the reshape hands to gluPerspective for a window's size.
struct Perspective {
    double fovy;  // vertical field of view in degrees, the camera's
    double aspect;
    double zNear;
    double zFar;
};

Perspective perspectiveForWindow(int width, int height);

// The GLUT reshape callback. Leaves the model-view matrix current and set to
// identity, as the frame expects to find it.
void reshapeWindow(int width, int height);
