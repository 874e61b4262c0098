// The program's one window: its size in pixels, where it opens on the screen
// and its title. The benchmarks open the same window to measure against.
#pragma once

namespace programWindow {
constexpr int width = 450;
constexpr int height = 200;
constexpr int x = 50;
constexpr int y = 50;
constexpr const char* title = "Deplacement de camera";
}  // namespace programWindow
