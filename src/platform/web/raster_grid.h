// Not OpenGL behaviour: two nudges to a vertex's clip coordinates that make
// Chromium's rasteriser cover the pixels that Mesa's covers, so that the page
// shows the desktop program's pictures.
//
// Rasterisers snap each vertex to a grid of sub-pixels before they decide
// which pixel centres a triangle covers: Mesa's to 1/256 of a pixel,
// SwiftShader (Chromium's software WebGL) and some GPUs to 1/16. A vertex that
// the fine grid puts just beside a row or column of pixel centres can land
// right on it on the coarse grid, and the whole row or column along an edge
// that runs square to the window (a pillar's side, a floor line seen head-on)
// then changes sides. Such a vertex is moved one coarse step towards where
// the fine grid puts it.
//
// A vertex in the eye's own plane has a clip w of exactly 0, which some
// rasterisers (SwiftShader among them) clip wrongly, dropping the triangle.
// It is moved just behind the eye, where it is outside the view all the same.
#pragma once

namespace rastergrid {

// `clip` as the projection leaves it; `viewport` is x, y, width and height.
void matchFineGrid(float clip[4], const float viewport[4]);

}  // namespace rastergrid
