// The frame: the GLUT display callback and the scene it draws.
#pragma once

#include <cstdint>

#include "pillar_random.h"

// The floor: floorSquares squares of one unit along each side, from
// -floorHalfWidth to floorHalfWidth in x and z.
constexpr int floorSquares = 20;
constexpr int floorHalfWidth = 10;

// The pillars: every frame seeds the generator (pillar_random.h) with
// pillarSeed and takes pillarCount poses from it in turn.
constexpr int pillarCount = 100;
constexpr std::uint32_t pillarSeed = 0;

// The layout that every frame draws, made afresh from the generator: the
// poses in the order they are drawn.
struct PillarLayout {
    PillarPose poses[pillarCount];
};
PillarLayout pillarLayout();

// Clears, sets the view from the camera, draws the scene and presents it,
// then reports a pending OpenGL error on standard output.
void displayFrame();

// Steps of displayFrame before presenting: clear, view, scene (lighting on
// when non-zero; the frame always has it on). Leaves the picture in the back
// buffer and the model-view matrix as it found it.
void renderFrame(int lighting);

// Multiplies the current matrix by the view from the camera (gluLookAt).
void setViewFromCamera();

// Draws the light, the floor and the pillars into the current model-view
// matrix, which must already hold the view. Lighting on when non-zero.
void drawScene(int lighting);
