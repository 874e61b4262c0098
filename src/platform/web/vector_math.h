// The few vector operations that the pipeline and GLU share, in single
// precision as the pipeline works. Three-element vectors only: the
// pipeline's 4 x 4 matrices are its own.
#pragma once

#include <cmath>

namespace vectormath {

constexpr double pi = 3.14159265358979323846;

inline float dot3(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// To unit length; a zero vector stays as it is.
inline void normalise3(float v[3])
{
    const float length = std::sqrt(dot3(v, v));
    if (length > 0) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

inline float clamp01(float value) { return value < 0 ? 0 : (value > 1 ? 1 : value); }

}  // namespace vectormath
