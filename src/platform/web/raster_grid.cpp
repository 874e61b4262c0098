// Where a vertex must stand for a coarse raster grid to draw what a fine one
// does (raster_grid.h says why). Left out: vertices behind the eye, which are
// clipped away whatever their place, and depth, which no grid snaps.
#include "raster_grid.h"

#include <cmath>

namespace {

// Any vertex off a row or column of pixel centres on the coarse grid, or on
// one on both grids, is left exactly where it is.
float alignedToFineGrid(float window)
{
    constexpr float fine = 256;
    constexpr float coarse = 16;
    const float onFine = std::round(window * fine) / fine;
    const float onCoarse = std::round(window * coarse) / coarse;
    if (onCoarse - std::floor(onCoarse) != 0.5f || onFine == onCoarse) {
        return window;
    }
    return onCoarse + (onFine > onCoarse ? 1.0f : -1.0f) / coarse;
}

}  // namespace

namespace rastergrid {

void matchFineGrid(float clip[4], const float viewport[4])
{
    if (clip[3] == 0) {
        clip[3] = -1e-4f;
    }
    if (clip[3] < 0) {
        return;  // behind the eye: clipped away
    }
    for (int axis = 0; axis < 2; ++axis) {
        const float origin = viewport[axis];
        const float size = viewport[axis + 2];
        const float window = origin + (clip[axis] / clip[3] + 1) * size / 2;
        const float aligned = alignedToFineGrid(window);
        if (aligned != window && size > 0) {
            clip[axis] = ((aligned - origin) * 2 / size - 1) * clip[3];
        }
    }
}

}  // namespace rastergrid
