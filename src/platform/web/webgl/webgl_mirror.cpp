// What WebGL's buffers and uniforms hold, as this side last sent them, so
// that a draw sends only what they lack: the vertices that the pipeline
// noted changed or the buffer never had, the index buffer's quads filled
// once, the shared vectors compared with the uniform's, the clear colour and
// the capabilities with WebGL's own, each only once it is known. The draw's
// table is sent whole at every draw.
// Left out: a frame of more vertices than the buffer holds, which is drawn
// in parts, each laid over the last, and sent again at every frame.
#include "webgl_mirror.h"

#include <algorithm>

#include "webgl_backend.h"
#include "webgl_calls.h"

namespace {

using shaderinputs::bitwiseEqual;
using shaderinputs::Vertex;
using shaderinputs::vertexCapacity;

// Each quad as two triangles, split along the diagonal from its second
// corner to its fourth, as Mesa does, so that the shading across a quad
// matches the desktop's.
constexpr unsigned short quadCorners[] = {0, 1, 3, 1, 2, 3};
constexpr int indicesPerQuad = sizeof quadCorners / sizeof quadCorners[0];
constexpr int quadCapacity = vertexCapacity / 4;

struct HeldByWebgl {
    int knownVertices;                                          // the vertex buffer's first, which it was sent
    unsigned short quadIndices[quadCapacity * indicesPerQuad];  // the index buffer's, the first indexedQuads quads'
    int indexedQuads;
    shaderinputs::SharedVectors shared;
    bool sharedKnown;
    float clearColour[4];
    bool clearColourKnown;
    unsigned int capabilitiesKnown;  // a bit for each capability (capabilityBit) whose setting is known
    unsigned int capabilitiesOn;
};

HeldByWebgl held = {};

// A capability's bit: the pipeline hands on only the seven that WebGL 1
// has of OpenGL 1.1's (capabilities.cpp), whose enumerants all differ
// modulo 12.
unsigned int capabilityBit(unsigned int capability) { return 1U << (capability % 12); }

// The index buffer's quads up to `quads`.
void indexQuads(int quads)
{
    if (quads <= held.indexedQuads) {
        return;
    }
    for (int quad = held.indexedQuads; quad < quads; ++quad) {
        for (int corner = 0; corner < indicesPerQuad; ++corner) {
            held.quadIndices[quad * indicesPerQuad + corner] =
                static_cast<unsigned short>(quad * 4 + quadCorners[corner]);
        }
    }
    const int first = held.indexedQuads * indicesPerQuad;
    webgl::uploadQuadIndices(first, (quads - held.indexedQuads) * indicesPerQuad, &held.quadIndices[first]);
    held.indexedQuads = quads;
}

}  // namespace

namespace webgl {

void sendVertices(const Vertex* frame, int changedFirst, int changedEnd, int end)
{
    const int from = std::min(changedFirst, held.knownVertices);
    const int to = end > held.knownVertices ? std::max(changedEnd, end) : changedEnd;
    if (from >= to) {
        return;
    }
    uploadVertices(from, to - from, &frame[from]);
    held.knownVertices = std::max(held.knownVertices, to);
}

void sendSharedVectors(const shaderinputs::SharedVectors& shared)
{
    if (held.sharedKnown && bitwiseEqual(shared, held.shared)) {
        return;
    }
    held.shared = shared;
    held.sharedKnown = true;
    sendUniformArray(sharedVectorsArray, shaderinputs::sharedVectorsLength, held.shared.projection);
}

void sendDrawTables(const shaderinputs::DrawTables& tables)
{
    sendUniformArray(drawTablesArray, shaderinputs::drawTablesLength, tables.lightings[0].base);
}

void drawQuads(int first, int count)
{
    indexQuads((first + count) / 4);
    drawIndexedTriangles(first / 4 * indicesPerQuad, count / 4 * indicesPerQuad);
}

void clearColor(float red, float green, float blue, float alpha)
{
    float* const colour = held.clearColour;
    if (held.clearColourKnown && colour[0] == red && colour[1] == green && colour[2] == blue && colour[3] == alpha) {
        return;
    }
    colour[0] = red;
    colour[1] = green;
    colour[2] = blue;
    colour[3] = alpha;
    held.clearColourKnown = true;
    sendClearColor(red, green, blue, alpha);
}

void setCapability(unsigned int capability, bool enabled)
{
    const unsigned int bit = capabilityBit(capability);
    if ((held.capabilitiesKnown & bit) != 0 && ((held.capabilitiesOn & bit) != 0) == enabled) {
        return;
    }
    held.capabilitiesKnown |= bit;
    held.capabilitiesOn = enabled ? held.capabilitiesOn | bit : held.capabilitiesOn & ~bit;
    sendCapability(capability, enabled);
}

void forgetWhatWebglHolds()
{
    held.knownVertices = 0;
    held.indexedQuads = 0;
    held.sharedKnown = false;
    held.clearColourKnown = false;
    held.capabilitiesKnown = 0;
}

}  // namespace webgl
