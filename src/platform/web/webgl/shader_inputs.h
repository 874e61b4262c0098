// What the vertex shader reads (webgl_context.cpp), laid out as it reads
// it: each vertex's attributes, and its two uniform arrays of vec4s, the
// shared vectors and the draw's tables. Plain C++ that the pipeline packs
// and the tests read back.
#pragma once

#include <cstdint>
#include <cstring>

namespace shaderinputs {

// A vertex as the vertex buffer holds it, 32 bytes: its world coordinates
// (the program's, through the model part of the model-view matrix), the
// index of its lighting in the draw's tables (a float, as an attribute is),
// its normal in world coordinates and its colour (used unlit), eight bits a
// channel as the canvas keeps it.
struct Vertex {
    float point[3];
    float stateIndex;
    float normal[3];
    unsigned char colour[4];
};

// The view part of the model-view matrix, its first three rows; its last is
// taken to be 0, 0, 0, 1, as every affine transform has it.
struct View {
    float rows[12];
};

// What every draw shares, sent only when it changes: the projection
// (column-major), the viewport (x, y, width, height) that places vertices
// on the raster grid, light 0's position in eye coordinates and the view,
// which takes world coordinates to the eye's.
struct SharedVectors {
    float projection[16];
    float viewport[4];
    float lightPosition[4];
    View view;
};

// How a vertex is lit: unlit, it takes its colour; lit, `base` (the ambient
// terms, alpha the material's diffuse alpha) plus `diffuse` (the light's on
// the material's) weighed by the angle of the light, its normal normalised
// or as it is. The shader tells the modes apart by their values.
enum LightingMode { unlit = 0, lit = 1, litNormalised = 2 };
struct Lighting {
    float base[4];
    float diffuse[3];
    float mode;  // a LightingMode
};

// A draw's table: its lightings, which a vertex's index names. Four let a
// quad whose four corners each have a material of their own be drawn in one
// draw.
constexpr int lightingsPerDraw = 4;
struct DrawTables {
    Lighting lightings[lightingsPerDraw];
};

// Their lengths in vec4s.
constexpr int vectorBytes = 4 * sizeof(float);
constexpr int sharedVectorsLength = sizeof(SharedVectors) / vectorBytes;
constexpr int lightingVectors = 2;
constexpr int drawTablesLength = sizeof(DrawTables) / vectorBytes;
static_assert(sizeof(Lighting) == lightingVectors * vectorBytes, "the shader's number is the record's length");

// The vertices the buffer holds: a frame of the walk-through's is 4000.
constexpr int vertexCapacity = 4096;

// Two of these records equal bit for bit, compared eight bytes at a time
// (memcmp is a byte at a time in WebAssembly's C library); each is a whole
// number of such words.
template <typename Record>
bool bitwiseEqual(const Record& a, const Record& b)
{
    static_assert(sizeof(Record) % sizeof(std::uint64_t) == 0, "whole words");
    const auto* x = reinterpret_cast<const unsigned char*>(&a);  // NOLINT
    const auto* y = reinterpret_cast<const unsigned char*>(&b);  // NOLINT
    for (std::size_t at = 0; at < sizeof(Record); at += sizeof(std::uint64_t)) {
        std::uint64_t left = 0;
        std::uint64_t right = 0;
        std::memcpy(&left, x + at, sizeof left);
        std::memcpy(&right, y + at, sizeof right);
        if (left != right) {
            return false;
        }
    }
    return true;
}

}  // namespace shaderinputs
