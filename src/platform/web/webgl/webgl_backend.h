// What the fixed-function pipeline and the GLUT window ask of WebGL 1: one
// vertex shader that transforms, lights and places on the raster grid the
// vertices as the program gave them, under the uniforms of shader_inputs.h;
// one vertex buffer that keeps them from draw to draw, and one index buffer
// that draws quads as triangles. The backend keeps what WebGL holds
// (webgl_mirror.cpp), so that only what WebGL lacks is sent, and makes all
// of it again when a lost context comes back. Kept apart from web_opengl.h:
// this side speaks WebGL's own C entry points.
// Left out: textures, flat shading and anything else that would need
// another shader.
#pragma once

#include "shader_inputs.h"

namespace webgl {

// Makes a WebGL 1 context on the canvas (a CSS selector) current, with a
// depth buffer when asked, and prepares what drawing needs. False when the
// browser gives no WebGL.
bool createContext(const char* canvas, bool depth);
// True while the browser has taken the context away (a GPU reset, a tab put
// aside): what is drawn then is lost.
bool contextLost();
// Once the browser gives the context back: makes again what drawing needs,
// whose buffers and uniforms hold nothing yet, so that the next draws send
// everything. Left out: the state given to the lost context (viewport, clear
// colour, the capabilities WebGL keeps itself, such as the depth test) is
// WebGL's first again, a viewport of the whole buffer and everything off,
// until the program sets it anew; a GLUT program that sets it for every
// frame, or keeps the viewport to the whole window, is drawn as before.
void restoreContext();

// The vertex buffer made to hold the frame's vertices (`frame`, laid out as
// the buffer is, from its start) up to `end`: those from `changedFirst` to
// `changedEnd`, changed since it was sent them, and any it was never sent.
void sendVertices(const shaderinputs::Vertex* frame, int changedFirst, int changedEnd, int end);
// The uniforms: the shared vectors, sent only when they differ from what
// WebGL holds; the draw's tables, whole.
void sendSharedVectors(const shaderinputs::SharedVectors& shared);
void sendDrawTables(const shaderinputs::DrawTables& tables);
// The vertex buffer's vertices `first` to `first + count` as triangles; or
// as quads, from a multiple of four, through the index buffer.
void drawTriangles(int first, int count);
void drawQuads(int first, int count);

void viewport(int x, int y, int width, int height);
// Sent only when WebGL does not hold it already.
void clearColor(float red, float green, float blue, float alpha);
void clear(unsigned int mask);
// Capabilities WebGL keeps itself (depth test, face culling, ...), sent
// only when WebGL does not hold the setting already.
void setCapability(unsigned int capability, bool enabled);

}  // namespace webgl
