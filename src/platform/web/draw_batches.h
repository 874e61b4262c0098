// A frame's primitives gathered into a few draws. Their vertices are laid
// out in WebGL's vertex buffer from its start at every frame, as glVertex3f
// appends them, and sent only where they differ from what the buffer holds
// (a frame that repeats the last one's vertices sends none); quads are drawn
// through an index buffer. Their states go into the draw's tables
// (shader_inputs.h), resolved at glBegin from what changed; a new draw is
// begun only when a table is full or the shared vectors change. Plain C++
// that the tests build for this machine too, with a recorder in WebGL's place.
#pragma once

namespace drawbatches {

// glBegin: a primitive of `mode` (GL_TRIANGLES or GL_QUADS) with its
// `corners` starts at the frame's next vertex, drawn with the state of now.
void startPrimitive(unsigned mode, int corners);
// glMaterialfv between glBegin and glEnd: the primitive's next vertices are
// lit with the new material.
void changeLightingWithinPrimitive();
// The frame's vertices are full: what is whole is drawn, and the primitive
// in progress goes on from the buffer's start. False outside glBegin/glEnd.
bool makeRoomForVertex();

// Draws what is gathered: before anything that WebGL itself sees changes (a
// viewport, a clear colour, a clear or a capability), and at the end of a
// callback or a glFlush.
void drawPending();
// A frame begins (its clear): its vertices go from the buffer's start again,
// where the last frame's are.
void startFrame();
// The context was lost and is back: WebGL's buffers and uniforms hold
// nothing, so everything is sent again.
void forgetUploads();

}  // namespace drawbatches
