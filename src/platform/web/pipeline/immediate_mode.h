// What the pipeline's other calls and GLUT's window ask of immediate mode
// (immediate_mode.cpp), the one owner of the primitive in progress and of
// where the frame's next vertex goes.
#pragma once

namespace fixedfunction {

// Draws the vertices gathered so far: before anything that WebGL itself
// sees changes (a viewport, a clear colour, a clear or a capability), at a
// glFlush, and at the end of each of the program's callbacks.
void drawGathered();
// A frame begins (its clear): its vertices go from the buffer's start again,
// where the last frame's are.
void startFrame();
// glMaterialfv between glBegin and glEnd: the primitive's next vertices are
// lit with the new material.
void relightPrimitive();

}  // namespace fixedfunction
