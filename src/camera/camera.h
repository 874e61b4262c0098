// The one camera of the walk-through and the rules that turn it into a view,
// turn it and move it. Pure arithmetic: nothing here touches OpenGL or GLUT.
#pragma once

struct CameraState {
    float x;            // position along X, floor units
    float z;            // position along Z, floor units
    float heading;      // direction of view in radians, never wrapped
    float eyeHeight;    // height of the eye above the floor
    float fieldOfView;  // vertical field of view in degrees
};

extern CameraState camera;  // NOLINT(bugprone-dynamic-static-initializers): constant-initialised where defined

// The three vectors handed to gluLookAt.
struct LookAt {
    double eye[3];
    double target[3];
    double up[3];
};

LookAt lookAtFromCamera();

// Adds `delta` radians to the heading; a positive delta turns the view left.
void turnCamera(float delta);

// Moves the eye `distance` units along the heading; negative steps go back.
void stepCamera(float distance);

// One step of a mouse drag: walks `dy` pixels' worth along the heading held
// before the call, then turns by `dx` pixels' worth.
void dragCamera(int dx, float dy);

// The amounts the arrow keys turn and step by; the drag walks in units of
// the same step.
constexpr float arrowTurn = 0.03f;
constexpr float arrowStep = 0.1f;
