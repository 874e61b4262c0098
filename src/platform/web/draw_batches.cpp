// The vertex buffer's vertices as this side last sent them, compared vertex
// by vertex with the frame's as they come, and the states of the draw being
// gathered. Left out: a frame of more vertices than the buffer holds, which
// is drawn in parts, each laid over the last, and sent again at every frame.
#include "draw_batches.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

using webgl::Vertex;
using webgl::vertexCapacity;

struct Batches {
    Vertex sent[vertexCapacity];  // as the buffer holds them up to sentCount, save those changed since
    int sentCount;
    int next;         // where the frame's next vertex goes
    int drawFirst;    // the first vertex of the draw being gathered
    int changedFrom;  // the draw's vertices not yet sent, changedFrom to changedTo (0: none)
    int changedTo;
    webgl::DrawStates states;
    int stateCount;
};

Batches batches = {};

// Equal values, compared member by member, where memcmp would compare a byte
// at a time (WebAssembly's C library), a tenth or more of a steady frame.
// A -0 where the buffer holds 0 is taken as the same, and draws the same.
template <typename Value, std::size_t count>
bool same(const Value (&a)[count], const Value (&b)[count])
{
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

bool same(const Vertex& a, const Vertex& b)
{
    return a.state == b.state && same(a.point, b.point) && same(a.normal, b.normal) && same(a.colour, b.colour);
}

bool same(const webgl::RunState& a, const webgl::RunState& b)
{
    return same(a.projection, b.projection) && same(a.viewport, b.viewport) && same(a.light, b.light);
}

bool same(const webgl::VertexState& a, const webgl::VertexState& b)
{
    return same(a.modelViewRows, b.modelViewRows) && same(a.base, b.base) && same(a.diffuse, b.diffuse);
}

void addVertex(const Vertex& vertex)
{
    Vertex& place = batches.sent[batches.next];
    if (batches.next >= batches.sentCount || !same(place, vertex)) {
        place = vertex;
        if (batches.changedTo == 0) {
            batches.changedFrom = batches.next;
        }
        batches.changedTo = batches.next + 1;
    }
    ++batches.next;
}

}  // namespace

namespace drawbatches {

float stateIndex(const webgl::RunState& run, const webgl::VertexState& vertex, int room)
{
    // A new projection, viewport or light is refused between glBegin and
    // glEnd, and `room` is given at a primitive's start, counting this
    // vertex's state unless it is the last one again: a draw is split only
    // between primitives, and never needs to be within one.
    const bool sameRun = batches.stateCount > 0 && same(run, batches.states.run);
    bool sameState = sameRun && same(vertex, batches.states.vertex[batches.stateCount - 1]);
    const int needed = sameState ? room - 1 : std::max(room, 1);
    if (batches.stateCount > 0 && (!sameRun || batches.stateCount + needed > webgl::statesPerDraw)) {
        drawbatches::drawPending();
        batches.stateCount = 0;
        sameState = false;
    }
    if (sameState) {
        return static_cast<float>(batches.stateCount - 1);
    }
    batches.states.run = run;
    batches.states.vertex[batches.stateCount] = vertex;
    return static_cast<float>(batches.stateCount++);
}

void addTriangle(const Vertex& first, const Vertex& second, const Vertex& third)
{
    if (batches.next + 3 > vertexCapacity) {
        drawPending();
        batches.next = 0;
        batches.drawFirst = 0;
    }
    addVertex(first);
    addVertex(second);
    addVertex(third);
}

void drawPending()
{
    if (batches.next == batches.drawFirst) {
        return;
    }
    if (batches.changedTo > 0) {
        webgl::uploadVertices(batches.changedFrom, batches.changedTo - batches.changedFrom,
                              &batches.sent[batches.changedFrom]);
        batches.sentCount = std::max(batches.sentCount, batches.changedTo);
        batches.changedFrom = 0;
        batches.changedTo = 0;
    }
    webgl::drawTriangles(batches.states, batches.stateCount, batches.drawFirst, batches.next - batches.drawFirst);
    batches.drawFirst = batches.next;
}

void startFrame()
{
    drawPending();
    batches.next = 0;
    batches.drawFirst = 0;
    batches.stateCount = 0;
}

void forgetUploads() { batches.sentCount = 0; }

}  // namespace drawbatches
