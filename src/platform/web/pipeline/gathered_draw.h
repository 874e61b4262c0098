// The draw being gathered (the context's): a frame's primitives gathered
// into a few draws. Their vertices are laid out in WebGL's vertex buffer
// from its start at every frame, as immediate mode appends them, and drawn
// a draw at a time (webgl_backend.h sends only what WebGL lacks); quads are
// drawn through an index buffer. Their lightings go into the draw's table
// (shader_inputs.h), resolved at glBegin from what changed; a new draw is
// begun only when the table is full, the shared vectors (a view among them)
// change or the mode does. Immediate mode (immediate_mode.cpp) alone moves the frame's next
// vertex; these only read it. Plain C++ that the tests build for this
// machine too, with a recorder in WebGL's place.
#pragma once

namespace gathereddraw {

// glBegin of `mode` (GL_TRIANGLES or GL_QUADS): where the primitive's first
// vertex goes. A mode other than the draw's draws what is gathered and
// begins a draw of its own, of quads at a multiple of four vertices, as the
// index buffer has them.
int firstVertexFor(unsigned mode);
// The index in the draw's table of the lighting of now, that the
// primitive's vertices carry; each part is looked at only if it changed
// since. A full table or other shared vectors draw what is gathered first.
float resolveStateIndex();
// A new material between glBegin and glEnd: the index that the primitive's
// next vertices carry. Where the table has no room for it, the whole
// primitives before `wholeEnd` are drawn, and the vertices given since of
// the primitive in progress go on in a draw of their own, with their
// lightings.
float relightFrom(int wholeEnd);

// Vertices `first` to `end` of the frame's were changed: sent at the next draw.
void noteChangedVertices(int first, int end);
// Draws the gathered vertices before `end`; the draw goes on from `end`.
void drawUpTo(int end);
// The draw's next vertices are the buffer's first again: of the same
// primitives (the buffer was full) or, with a new table, of a new frame.
void restartAtBufferStart();
void startFrame();

}  // namespace gathereddraw
