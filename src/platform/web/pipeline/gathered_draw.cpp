// The draw being gathered (the context's), its table and what goes to
// WebGL from it. The state of now is packed as the shader reads it, and
// compared whole with the draw's once a primitive, only after its version
// moved on: the shared vectors, the lightings.
#include "gathered_draw.h"

#include <algorithm>

#include "pipeline_context.h"
#include "web_opengl.h"
#include "webgl_backend.h"

namespace {

using fixedfunction::context;
using fixedfunction::GatheredDraw;
using shaderinputs::bitwiseEqual;
using shaderinputs::Lighting;
using shaderinputs::lightingsPerDraw;
using shaderinputs::SharedVectors;

// The default light model's: the scene's ambient light, with the viewer at
// infinity.
constexpr float sceneAmbient[3] = {0.2f, 0.2f, 0.2f};

void packSharedVectors(SharedVectors& shared)
{
    std::copy_n(context.projection.levels[context.projection.top].m, 16, shared.projection);
    std::copy_n(context.viewport, 4, shared.viewport);
    std::copy_n(context.light0.position, 4, shared.lightPosition);
    const float* m = context.modelViewParts[context.modelView.top].view.m;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            shared.view.rows[row * 4 + column] = m[column * 4 + row];
        }
    }
}

// OpenGL 1.1's lighting equation for one light, its terms that do not
// depend on the vertex worked out once. `base`: the scene's ambient and
// light 0's ambient (when it is enabled) on the material's ambient, alpha
// the material's diffuse alpha. `diffuse`: light 0's diffuse on the
// material's, zero when it is off, which the shader weighs by the cosine of
// the light's angle. Unlit, both are zero: the vertex's colour is drawn.
void packLighting(Lighting& lighting)
{
    const fixedfunction::Capabilities& enabled = context.enabled;
    const bool on = enabled.lighting && enabled.light0;
    for (int i = 0; i < 3; ++i) {
        lighting.base[i] =
            enabled.lighting ? (sceneAmbient[i] + (on ? context.light0.ambient[i] : 0)) * context.front.ambient[i] : 0;
        lighting.diffuse[i] = on ? context.light0.diffuse[i] * context.front.diffuse[i] : 0;
    }
    lighting.base[3] = enabled.lighting ? context.front.diffuse[3] : 0;
    const shaderinputs::LightingMode mode =
        !enabled.lighting ? shaderinputs::unlit : (enabled.normalize ? shaderinputs::litNormalised : shaderinputs::lit);
    lighting.mode = static_cast<float>(mode);
}

// The lighting's place in the draw's table, -1 when it has none.
int findLighting(const Lighting& lighting)
{
    const GatheredDraw& draw = context.draw;
    for (int index = 0; index < draw.lightingsFilled; ++index) {
        if (bitwiseEqual(lighting, draw.tables.lightings[index])) {
            return index;
        }
    }
    return -1;
}

int addLighting(const Lighting& lighting)
{
    GatheredDraw& draw = context.draw;
    draw.tables.lightings[draw.lightingsFilled] = lighting;
    return draw.lightingsFilled++;
}

// The index of `lighting`, which vertices are given with from now.
float stateIndexWith(int lighting)
{
    context.draw.currentLighting = lighting;
    return static_cast<float>(lighting);
}

bool sameVersions(const fixedfunction::StateVersions& a, const fixedfunction::StateVersions& b)
{
    return a.lighting == b.lighting && a.sharedVectors == b.sharedVectors;
}

}  // namespace

namespace gathereddraw {

int firstVertexFor(unsigned mode)
{
    GatheredDraw& draw = context.draw;
    if (draw.mode == mode) {
        return context.nextVertex;
    }
    drawUpTo(context.nextVertex);
    draw.mode = mode;
    if (mode == GL_QUADS) {
        draw.first = (draw.first + 3) / 4 * 4;
    }
    return draw.first;
}

// A draw is drawn and a new table begun when the shared vectors differ or
// the table has no room; the lighting of now is carried into the new one.
float resolveStateIndex()
{
    GatheredDraw& draw = context.draw;
    const fixedfunction::StateVersions& now = context.versions;
    const bool fresh = draw.lightingsFilled == 0;
    if (!fresh && sameVersions(now, draw.resolvedAt)) {
        return stateIndexWith(draw.currentLighting);
    }
    SharedVectors shared = {};
    bool sharedDiffers = false;
    if (fresh || now.sharedVectors != draw.resolvedAt.sharedVectors) {
        packSharedVectors(shared);
        sharedDiffers = fresh || !bitwiseEqual(shared, draw.shared);
    }
    Lighting lighting = {};
    int lightingIndex = draw.currentLighting;
    if (fresh || now.lighting != draw.resolvedAt.lighting) {
        packLighting(lighting);
        lightingIndex = findLighting(lighting);
    }
    const bool full = lightingIndex < 0 && draw.lightingsFilled == lightingsPerDraw;
    if (!fresh && (sharedDiffers || full)) {
        drawUpTo(context.nextVertex);
        if (lightingIndex >= 0) {
            lighting = draw.tables.lightings[lightingIndex];
            lightingIndex = -1;
        }
        draw.lightingsFilled = 0;
    }
    if (sharedDiffers) {
        draw.shared = shared;
    }
    draw.resolvedAt = now;
    return stateIndexWith(lightingIndex < 0 ? addLighting(lighting) : lightingIndex);
}

float relightFrom(int wholeEnd)
{
    GatheredDraw& draw = context.draw;
    Lighting lighting;
    packLighting(lighting);
    const int lightingIndex = findLighting(lighting);
    if (lightingIndex < 0 && draw.lightingsFilled == lightingsPerDraw) {
        drawUpTo(wholeEnd);
        Lighting earlier[lightingsPerDraw];
        std::copy_n(draw.tables.lightings, lightingsPerDraw, earlier);
        draw.lightingsFilled = 0;
        for (int vertex = draw.first; vertex < context.nextVertex; ++vertex) {
            const Lighting& its = earlier[static_cast<int>(context.vertices[vertex].stateIndex)];
            const int found = findLighting(its);
            context.vertices[vertex].stateIndex = static_cast<float>(found < 0 ? addLighting(its) : found);
        }
        noteChangedVertices(draw.first, context.nextVertex);
    }
    draw.resolvedAt.lighting = context.versions.lighting;
    return stateIndexWith(lightingIndex < 0 ? addLighting(lighting) : lightingIndex);
}

void noteChangedVertices(int first, int end)
{
    GatheredDraw& draw = context.draw;
    draw.changedFirst = std::min(draw.changedFirst, first);
    draw.changedEnd = std::max(draw.changedEnd, end);
}

void drawUpTo(int end)
{
    GatheredDraw& draw = context.draw;
    const int first = draw.first;
    if (end == first) {
        return;
    }
    webgl::sendVertices(context.vertices, draw.changedFirst, draw.changedEnd, end);
    draw.changedFirst = shaderinputs::vertexCapacity;
    draw.changedEnd = 0;
    webgl::sendSharedVectors(draw.shared);
    webgl::sendDrawTables(draw.tables);
    if (draw.mode == GL_QUADS) {
        webgl::drawQuads(first, end - first);
    } else {
        webgl::drawTriangles(first, end - first);
    }
    draw.first = end;
}

void restartAtBufferStart() { context.draw.first = 0; }

void startFrame()
{
    GatheredDraw& draw = context.draw;
    draw.first = 0;
    draw.lightingsFilled = 0;
}

}  // namespace gathereddraw
