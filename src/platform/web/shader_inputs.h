// What the vertex shader reads (webgl_backend.cpp), laid out as it reads
// it: each vertex's attributes, and its two uniform arrays of vec4s, the
// shared vectors and the draw's tables. Plain C++ that the pipeline packs
// and the tests read back.
#pragma once

namespace shaderinputs {

// A vertex as the vertex buffer holds it, 32 bytes: the program's object
// coordinates, the index of its state in the draw's tables (a float, as an
// attribute is), its normal and its colour (used unlit), eight bits a
// channel as the canvas keeps it.
struct Vertex {
    float point[3];
    float stateIndex;
    float normal[3];
    unsigned char colour[4];
};

// What every draw shares, sent only when it changes: the projection
// (column-major), the viewport (x, y, width, height) that places vertices
// on the raster grid, and light 0's position in eye coordinates.
struct SharedVectors {
    float projection[16];
    float viewport[4];
    float lightPosition[4];
};

// How a vertex is lit: unlit, it takes its colour; lit, `base` (the ambient
// terms, alpha the material's diffuse alpha) plus `diffuse` (the light's on
// the material's) weighed by the angle of the light; diffuse[3] is the
// LightingMode.
enum LightingMode { unlit, lit, litNormalised };
struct Lighting {
    float base[4];
    float diffuse[4];
};

// The model-view matrix's first three rows; its last is taken to be
// 0, 0, 0, 1, as every affine transform has it.
struct ModelView {
    float rows[12];
};

// A draw's tables: its lightings, then its model-views. A vertex's state
// index is its model-view's place times lightingsPerDraw plus its
// lighting's. WebGL 1 promises a vertex shader 128 vectors of uniforms:
// these take 6 + 2 * 4 + 3 * 37 = 125. Four lightings let a quad whose four
// corners each have a material of their own be drawn in one draw.
constexpr int lightingsPerDraw = 4;
constexpr int modelViewsPerDraw = 37;
struct DrawTables {
    Lighting lightings[lightingsPerDraw];
    ModelView modelViews[modelViewsPerDraw];
};

// Their sizes in vec4s.
constexpr int vectorBytes = 4 * sizeof(float);
constexpr int sharedVectorCount = sizeof(SharedVectors) / vectorBytes;
constexpr int lightingVectors = sizeof(Lighting) / vectorBytes;
constexpr int modelViewVectors = sizeof(ModelView) / vectorBytes;
constexpr int drawTableVectors = sizeof(DrawTables) / vectorBytes;

// The vertices the buffer holds: a frame of the walk-through's is 4000.
constexpr int vertexCapacity = 4096;

}  // namespace shaderinputs
