// What the fixed-function pipeline and the GLUT window ask of WebGL 1: one
// vertex shader that transforms, lights and places on the raster grid the
// vertices as the program gave them, under states handed over with each
// draw, and one vertex buffer that keeps them from draw to draw. Kept apart
// from web_opengl.h: this side speaks WebGL's own C entry points.
// Left out: textures, flat shading and anything else that would need
// another shader.
#pragma once

namespace webgl {

// A vertex as WebGL reads it, 32 bytes: the program's object coordinates,
// the index of its state among the draw's (VertexState), its normal and its
// colour (used unlit), eight bits a channel as the canvas keeps it.
struct Vertex {
    float point[3];
    float state;
    float normal[3];
    unsigned char colour[4];
};

// What every vertex of a draw shares: the projection (column-major), the
// viewport (x, y, width, height) that places vertices on the raster grid,
// and light 0's position in eye coordinates.
struct RunState {
    float projection[16];
    float viewport[4];
    float light[4];
};

// How a vertex is lit: unlit, it takes its colour; lit, `base` (the ambient
// terms, alpha the material's diffuse alpha) plus `diffuse` (the light's on
// the material's) weighed by the angle of the light.
enum LightingMode { unlit, lit, litNormalised };

// What each vertex's own state holds: the model-view matrix's first three
// rows (its last is taken to be 0, 0, 0, 1, as every affine transform has
// it), and its lighting: diffuse[3] is its LightingMode.
struct VertexState {
    float modelViewRows[12];
    float base[4];
    float diffuse[4];
};

// The vertices the buffer holds: a frame of the walk-through's is 6000.
constexpr int vertexCapacity = 6144;

// A draw's states as the shader reads them, in one array of vec4s. WebGL 1
// promises 128 of them to a vertex shader; this takes 126.
constexpr int statesPerDraw = 24;
struct DrawStates {
    RunState run;
    VertexState vertex[statesPerDraw];
};

// Makes a WebGL 1 context on the canvas (a CSS selector) current, with a
// depth buffer when asked, and prepares what drawing needs. False when the
// browser gives no WebGL.
bool createContext(const char* canvas, bool depth);
// True while the browser has taken the context away (a GPU reset, a tab put
// aside): what is drawn then is lost.
bool contextLost();
// Once the browser gives the context back: makes again what drawing needs,
// with a vertex buffer that holds nothing yet. Left out: the state given to
// the lost context (viewport, clear colour, the capabilities WebGL keeps
// itself, such as the depth test) is WebGL's first again, a viewport of the
// whole buffer and everything off, until the program sets it anew; a GLUT
// program that sets it for every frame, or keeps the viewport to the whole
// window, is drawn as before.
void restoreContext();

// `count` vertices into the vertex buffer from its vertex `first` on.
void uploadVertices(int first, int count, const Vertex* vertices);
// The buffer's vertices `first` to `first + count` as triangles, under the
// first `stateCount` of `states`.
void drawTriangles(const DrawStates& states, int stateCount, int first, int count);

void viewport(int x, int y, int width, int height);
void clearColor(float red, float green, float blue, float alpha);
void clear(unsigned int mask);
// Capabilities WebGL keeps itself (depth test, face culling, ...).
void setCapability(unsigned int capability, bool enabled);

}  // namespace webgl
