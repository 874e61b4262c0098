// A frame's triangles gathered into a few draws: their vertices laid out in
// WebGL's vertex buffer from its start at every frame, and sent only where
// they differ from what the buffer already holds (a frame that repeats the
// last one's vertices sends none); their states gathered into the draw's
// array (webgl_backend.h), a new draw begun only when the array is full or
// what a draw shares changes. Plain C++ that the tests build for this
// machine too, with a recorder in WebGL's place.
#pragma once

#include "webgl_backend.h"

namespace drawbatches {

// The index of the state that the next vertices are drawn with, the last
// one's when it is the same. At a primitive's first vertex, `room` is how
// many states its vertices may still need (one each, should the material
// change between them): a draw with fewer free is drawn first.
float stateIndex(const webgl::RunState& run, const webgl::VertexState& vertex, int room);

void addTriangle(const webgl::Vertex& first, const webgl::Vertex& second, const webgl::Vertex& third);
// Draws what is gathered: before anything that WebGL itself sees changes (a
// viewport, a clear colour, a clear or a capability), and at the end of a
// callback or a glFlush.
void drawPending();

// A frame begins (its clear): its vertices go from the buffer's start again,
// where the last frame's are.
void startFrame();
// The context was lost and is back: the buffer holds nothing.
void forgetUploads();

}  // namespace drawbatches
