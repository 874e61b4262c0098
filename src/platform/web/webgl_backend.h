// What the fixed-function pipeline and the GLUT window ask of WebGL 1: one
// vertex shader that transforms, lights and places on the raster grid the
// vertices as the program gave them, under the uniforms of shader_inputs.h;
// one vertex buffer that keeps them from draw to draw, and one index buffer
// that draws quads as triangles. Kept apart from web_opengl.h: this side
// speaks WebGL's own C entry points.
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
// with buffers and uniforms that hold nothing yet. Left out: the state given to
// the lost context (viewport, clear colour, the capabilities WebGL keeps
// itself, such as the depth test) is WebGL's first again, a viewport of the
// whole buffer and everything off, until the program sets it anew; a GLUT
// program that sets it for every frame, or keeps the viewport to the whole
// window, is drawn as before.
void restoreContext();

// `count` vertices into the vertex buffer from its vertex `first` on.
void uploadVertices(int first, int count, const shaderinputs::Vertex* vertices);
// `count` indices into the index buffer from its index `first` on.
void uploadQuadIndices(int first, int count, const unsigned short* indices);
// The uniforms: the shared vectors; the draw's tables, their first
// `modelViews` model-views.
void sendSharedVectors(const shaderinputs::SharedVectors& shared);
void sendDrawTables(const shaderinputs::DrawTables& tables, int modelViews);
// The vertex buffer's vertices `first` to `first + count` as triangles; or
// those that the index buffer's indices `first` to `first + count` name.
void drawTriangles(int first, int count);
void drawIndexedTriangles(int first, int count);

void viewport(int x, int y, int width, int height);
void clearColor(float red, float green, float blue, float alpha);
void clear(unsigned int mask);
// Capabilities WebGL keeps itself (depth test, face culling, ...).
void setCapability(unsigned int capability, bool enabled);

}  // namespace webgl
