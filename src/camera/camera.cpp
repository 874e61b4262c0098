#include "camera.h"

#include <cmath>

CameraState camera = {0.0f, 0.0f, 0.0f, 0.5f, 60.0f};

namespace {

// Sines and cosines are taken in double precision and rounded to single
// precision before use; the view and the moves depend on that rounding. The
// rounded value is kept in a volatile so that no optimiser can drop the
// rounding: GCC 12's SLP vectoriser, packing the sine and cosine of one move
// together, otherwise does.
double roundedToSingle(double value)
{
    volatile float rounded = static_cast<float>(value);
    return rounded;
}
double roundedSin(float angle) { return roundedToSingle(std::sin(static_cast<double>(angle))); }
double roundedCos(float angle) { return roundedToSingle(std::cos(static_cast<double>(angle))); }

constexpr double dragPixelsPerStep = 5.0;
constexpr double dragPixelsPerRadian = 200.0;

}  // namespace

LookAt lookAtFromCamera()
{
    const double eyeX = camera.x;
    const double eyeY = camera.eyeHeight;
    const double eyeZ = camera.z;
    return LookAt{{eyeX, eyeY, eyeZ},
                  {eyeX + roundedSin(camera.heading), eyeY, eyeZ + roundedCos(camera.heading)},
                  {0.0, 1.0, 0.0}};
}

void turnCamera(float delta) { camera.heading = static_cast<float>(static_cast<double>(camera.heading) + delta); }

void stepCamera(float distance)
{
    camera.x = static_cast<float>(camera.x + roundedSin(camera.heading) * distance);
    camera.z = static_cast<float>(camera.z + roundedCos(camera.heading) * distance);
}

void dragCamera(int dx, float dy)
{
    const float heading = camera.heading;
    camera.x = static_cast<float>(camera.x + roundedSin(heading) * arrowStep * dy / dragPixelsPerStep);
    camera.z = static_cast<float>(camera.z + roundedCos(heading) * arrowStep * dy / dragPixelsPerStep);
    camera.heading = static_cast<float>(heading + dx / dragPixelsPerRadian);
}
