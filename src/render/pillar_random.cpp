#include "pillar_random.h"

namespace {

PillarRandom pillarRandom = {0};

// Positions land on a grid of 0.02 units from -10.00 to 9.98.
float floorCoordinate(int draw) { return static_cast<float>((draw % 1000) / 50.0 - 10.0); }

}  // namespace

void seedPillarRandom(std::uint32_t seed) { pillarRandom.state = seed; }

int nextPillarRandom()
{
    pillarRandom.state = pillarRandom.state * 214013u + 2531011u;  // wraps modulo 2^32
    return static_cast<int>((pillarRandom.state >> 16) & 0x7FFFu);
}

PillarPose nextPillarPose()
{
    PillarPose pose{};
    pose.x = floorCoordinate(nextPillarRandom());
    pose.z = floorCoordinate(nextPillarRandom());
    pose.degrees = nextPillarRandom() % 360;
    return pose;
}
