// The draw being gathered (the context's) and what WebGL's buffers and
// uniforms hold as this side last sent them. Whole words are compared: the
// draw's vertices with the buffer's once a draw, the states with the draw's
// tables once a primitive, and only after a change was counted. Left out: a
// frame of more vertices than the buffer holds, which is drawn in parts,
// each laid over the last, and sent again at every frame.
#include "draw_batches.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "lighting.h"
#include "pipeline_context.h"
#include "web_opengl.h"
#include "webgl_backend.h"

namespace {

using fixedfunction::context;
using fixedfunction::Draw;
using shaderinputs::Lighting;
using shaderinputs::lightingsPerDraw;
using shaderinputs::ModelView;
using shaderinputs::modelViewsPerDraw;
using shaderinputs::SharedVectors;
using shaderinputs::Vertex;
using shaderinputs::vertexCapacity;

// Each quad as two triangles, split along the diagonal from its second
// corner to its fourth, as Mesa does, so that the shading across a quad
// matches the desktop's.
constexpr unsigned short quadCorners[] = {0, 1, 3, 1, 2, 3};
constexpr int indicesPerQuad = sizeof quadCorners / sizeof quadCorners[0];
constexpr int quadCapacity = vertexCapacity / 4;

struct Uploaded {
    Vertex vertices[vertexCapacity];  // as the vertex buffer holds them, up to vertexCount
    int vertexCount;
    unsigned short quadIndices[quadCapacity * indicesPerQuad];  // the index buffer's, up to quadCount quads
    int quadCount;
    SharedVectors shared;
    bool sharedSent;
};

Uploaded uploaded = {};

// Equal bytes, eight at a time (memcmp is a byte at a time in WebAssembly's
// C library); every record compared here is a whole number of words.
template <typename Record>
bool sameWords(const Record& a, const Record& b)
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

bool alreadySent(int vertex) { return sameWords(context.vertices[vertex], uploaded.vertices[vertex]); }

// The frame's vertices `from` to `to` into the buffer where it does not hold
// them; and any it has never been sent before them, so that what it holds
// is always known.
void sendChangedVertices(int from, int to)
{
    int first = std::min(from, uploaded.vertexCount);
    const int known = std::min(to, uploaded.vertexCount);
    while (first < known && alreadySent(first)) {
        ++first;
    }
    if (first == to) {
        return;
    }
    int end = to;
    while (end > first && end <= uploaded.vertexCount && alreadySent(end - 1)) {
        --end;
    }
    std::copy(context.vertices + first, context.vertices + end, uploaded.vertices + first);
    webgl::uploadVertices(first, end - first, &context.vertices[first]);
    uploaded.vertexCount = std::max(uploaded.vertexCount, to);
}

// The index buffer's quads up to `quads`.
void sendQuadIndices(int quads)
{
    if (quads <= uploaded.quadCount) {
        return;
    }
    for (int quad = uploaded.quadCount; quad < quads; ++quad) {
        for (int corner = 0; corner < indicesPerQuad; ++corner) {
            uploaded.quadIndices[quad * indicesPerQuad + corner] =
                static_cast<unsigned short>(quad * 4 + quadCorners[corner]);
        }
    }
    const int first = uploaded.quadCount * indicesPerQuad;
    webgl::uploadQuadIndices(first, (quads - uploaded.quadCount) * indicesPerQuad, &uploaded.quadIndices[first]);
    uploaded.quadCount = quads;
}

void packSharedVectors(SharedVectors& shared)
{
    std::copy_n(context.projection.levels[context.projection.top].m, 16, shared.projection);
    std::copy_n(context.viewport, 4, shared.viewport);
    std::copy_n(context.light0.position, 4, shared.lightPosition);
}

void packModelView(ModelView& modelView)
{
    const float* m = context.modelView.levels[context.modelView.top].m;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            modelView.rows[row * 4 + column] = m[column * 4 + row];
        }
    }
}

// The lighting's place in the draw's table, -1 when it has none.
int findLighting(const Lighting& lighting)
{
    const Draw& draw = context.draw;
    for (int index = 0; index < draw.lightingCount; ++index) {
        if (sameWords(lighting, draw.tables.lightings[index])) {
            return index;
        }
    }
    return -1;
}

int addLighting(const Lighting& lighting)
{
    Draw& draw = context.draw;
    draw.tables.lightings[draw.lightingCount] = lighting;
    return draw.lightingCount++;
}

void setStateIndex(int lighting)
{
    Draw& draw = context.draw;
    draw.currentLighting = lighting;
    context.primitive.stateIndex = static_cast<float>((draw.modelViewCount - 1) * lightingsPerDraw + lighting);
}

bool sameCounts(const fixedfunction::ChangeCounts& a, const fixedfunction::ChangeCounts& b)
{
    return a.modelView == b.modelView && a.lighting == b.lighting && a.shared == b.shared;
}

// The state of now in the draw's tables, each part looked at only if it was
// changed since: the last model-view and the lightings compared whole, the
// shared vectors too. A draw is drawn and new tables begun when the shared
// vectors differ or a table has no room.
void resolveDrawState()
{
    Draw& draw = context.draw;
    const fixedfunction::ChangeCounts& now = context.changes;
    const bool fresh = draw.modelViewCount == 0;
    if (!fresh && sameCounts(now, draw.resolved)) {
        return;
    }
    SharedVectors shared = {};
    bool sharedDiffers = false;
    if (fresh || now.shared != draw.resolved.shared) {
        packSharedVectors(shared);
        sharedDiffers = fresh || !sameWords(shared, draw.shared);
    }
    ModelView modelView = {};
    int modelViewIndex = draw.modelViewCount - 1;
    if (fresh || now.modelView != draw.resolved.modelView) {
        packModelView(modelView);
        if (fresh || !sameWords(modelView, draw.tables.modelViews[modelViewIndex])) {
            modelViewIndex = -1;
        }
    }
    Lighting lighting = {};
    int lightingIndex = draw.currentLighting;
    if (fresh || now.lighting != draw.resolved.lighting) {
        fixedfunction::resolveLighting(lighting);
        lightingIndex = findLighting(lighting);
    }
    const bool full = (modelViewIndex < 0 && draw.modelViewCount == modelViewsPerDraw) ||
                      (lightingIndex < 0 && draw.lightingCount == lightingsPerDraw);
    if (!fresh && (sharedDiffers || full)) {
        // What is unchanged is carried into the new tables.
        drawbatches::drawPending();
        if (modelViewIndex >= 0) {
            modelView = draw.tables.modelViews[modelViewIndex];
            modelViewIndex = -1;
        }
        if (lightingIndex >= 0) {
            lighting = draw.tables.lightings[lightingIndex];
            lightingIndex = -1;
        }
        draw.modelViewCount = 0;
        draw.lightingCount = 0;
    }
    if (sharedDiffers) {
        draw.shared = shared;
    }
    if (modelViewIndex < 0) {
        draw.tables.modelViews[draw.modelViewCount++] = modelView;
    }
    setStateIndex(lightingIndex < 0 ? addLighting(lighting) : lightingIndex);
    draw.resolved = now;
}

}  // namespace

namespace drawbatches {

void startPrimitive(unsigned mode, int corners)
{
    Draw& draw = context.draw;
    if (draw.mode != mode) {
        drawPending();
        draw.mode = mode;
        if (mode == GL_QUADS) {
            // Quads start at a multiple of four vertices, as the index buffer has them.
            context.nextVertex = (context.nextVertex + 3) / 4 * 4;
            draw.first = context.nextVertex;
        }
    }
    resolveDrawState();
    fixedfunction::Primitive& primitive = context.primitive;
    primitive.mode = mode;
    primitive.corners = corners;
    primitive.first = context.nextVertex;
    primitive.vertexLimit = vertexCapacity;
}

void changeLightingWithinPrimitive()
{
    Draw& draw = context.draw;
    fixedfunction::Primitive& primitive = context.primitive;
    Lighting lighting;
    fixedfunction::resolveLighting(lighting);
    int lightingIndex = findLighting(lighting);
    if (lightingIndex < 0 && draw.lightingCount == lightingsPerDraw) {
        // The whole primitives are drawn; the vertices given so far of the
        // one in progress go on in a draw of their own, with their lightings.
        const int given = (context.nextVertex - primitive.first) % primitive.corners;
        context.nextVertex -= given;
        drawPending();
        context.nextVertex += given;
        Lighting earlier[lightingsPerDraw];
        std::copy_n(draw.tables.lightings, lightingsPerDraw, earlier);
        draw.tables.modelViews[0] = draw.tables.modelViews[draw.modelViewCount - 1];
        draw.modelViewCount = 1;
        draw.lightingCount = 0;
        for (int vertex = draw.first; vertex < context.nextVertex; ++vertex) {
            const Lighting& its = earlier[static_cast<int>(context.vertices[vertex].stateIndex) % lightingsPerDraw];
            const int found = findLighting(its);
            context.vertices[vertex].stateIndex = static_cast<float>(found < 0 ? addLighting(its) : found);
        }
    }
    setStateIndex(lightingIndex < 0 ? addLighting(lighting) : lightingIndex);
    draw.resolved.lighting = context.changes.lighting;
}

bool makeRoomForVertex()
{
    fixedfunction::Primitive& primitive = context.primitive;
    if (primitive.mode == fixedfunction::noPrimitive) {
        return false;
    }
    const int given = (context.nextVertex - primitive.first) % primitive.corners;
    context.nextVertex -= given;
    drawPending();
    std::copy_n(&context.vertices[context.nextVertex], given, context.vertices);
    context.nextVertex = given;
    context.draw.first = 0;
    primitive.first = 0;
    return true;
}

void drawPending()
{
    Draw& draw = context.draw;
    const int first = draw.first;
    const int count = context.nextVertex - first;
    if (count == 0) {
        return;
    }
    sendChangedVertices(first, context.nextVertex);
    if (!uploaded.sharedSent || !sameWords(draw.shared, uploaded.shared)) {
        webgl::sendSharedVectors(draw.shared);
        uploaded.shared = draw.shared;
        uploaded.sharedSent = true;
    }
    webgl::sendDrawTables(draw.tables, draw.modelViewCount);
    if (draw.mode == GL_QUADS) {
        sendQuadIndices(context.nextVertex / 4);
        webgl::drawIndexedTriangles(first / 4 * indicesPerQuad, count / 4 * indicesPerQuad);
    } else {
        webgl::drawTriangles(first, count);
    }
    draw.first = context.nextVertex;
}

void startFrame()
{
    drawPending();
    context.nextVertex = 0;
    context.draw.first = 0;
    context.draw.modelViewCount = 0;
    context.draw.lightingCount = 0;
}

void forgetUploads()
{
    uploaded.vertexCount = 0;
    uploaded.quadCount = 0;
    uploaded.sharedSent = false;
}

}  // namespace drawbatches
