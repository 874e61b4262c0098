// The program's icon: the start view drawn square at each size that desktops
// ask for, one PNG a size in data/icons (WALKTHROUGH_ICONS), and the same
// pictures in data/walkthrough.ico for Windows.
#pragma once

#include <string>

#include "process.h"

namespace e2e {

constexpr int iconSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int largestIconSize = 256;

inline std::string iconPath(int size)
{
    return setting("WALKTHROUGH_ICONS") + "/walkthrough-" + std::to_string(size) + ".png";
}

}  // namespace e2e
