// The small pseudo-random generator that places the pillars. The scene seeds
// it afresh at every frame, so every frame shows the same layout.
#pragma once

#include <cstdint>

struct PillarRandom {
    std::uint32_t state;
};

void seedPillarRandom(std::uint32_t seed);

// The next draw, from 0 to 32767.
int nextPillarRandom();

// Where one pillar stands and how it is turned about its vertical axis.
struct PillarPose {
    float x;
    float z;
    int degrees;  // 0 to 359
};

// Takes the next three draws (x, z, angle) and makes a pose of them.
PillarPose nextPillarPose();
