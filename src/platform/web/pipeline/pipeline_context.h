// The fixed-function pipeline's context: one record of everything OpenGL
// keeps between calls (matrix stacks, capabilities, viewport, light,
// material, current colour and normal, error flags, the primitive in
// progress) and what the shader is handed (shader_inputs.h): the frame's
// vertices and the draw being gathered. Each of the pipeline's files does
// its own calls over it; each part of what vertices are drawn with has a
// version, moved on at every change, so that glBegin resolves only what
// changed (gathered_draw.h).
#pragma once

#include "shader_inputs.h"

namespace fixedfunction {

// Column-major, as OpenGL keeps matrices: element (row, column) at [column * 4 + row].
struct Matrix {
    float m[16];
};
constexpr Matrix identityMatrix = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// OpenGL 1.1 asks for at least 32 model-view and 2 projection levels.
constexpr int matrixStackDepth = 32;
struct MatrixStack {
    Matrix levels[matrixStackDepth];
    int top;
};

// The model-view matrix is kept as its two factors, view times model, at
// each level of its stack (the model-view stack's levels hold the model):
// the view, from the last glLoadIdentity and gluLookAt, goes to the shader
// with the shared vectors; the model, every other change since, is applied
// to each vertex as it is given, into world coordinates, and not at all
// while it is the identity. So a frame's vertices share one view, whatever
// their models.
struct ViewAndNormals {
    Matrix view;
    float normalRows[9];  // the model's inverse transpose, by which normals go into world coordinates
    bool modelIsIdentity;
    unsigned viewVersion;  // the shared vectors' version when the view last changed
};

// What glEnable and glDisable turn on and off in the pipeline itself.
struct Capabilities {
    bool lighting;
    bool light0;
    bool normalize;
};

struct Light {
    float ambient[4];
    float diffuse[4];
    float position[4];  // eye coordinates, as transformed when given
};

struct Material {
    float ambient[4];
    float diffuse[4];
};

// The version of each part of what vertices are drawn with, one more at
// each change: the lighting (light 0's colours, the material, the
// capabilities); and the shared vectors (projection, viewport, light
// position, view).
struct StateVersions {
    unsigned lighting;
    unsigned sharedVectors;
};

constexpr unsigned noPrimitive = 0xFFFF;

// The primitive between glBegin and glEnd (immediate_mode.cpp's alone).
// glVertex3f stores a vertex while the frame's next one is below
// vertexLimit: the buffer's capacity inside glBegin/glEnd, 0 outside, where
// a vertex draws nothing.
struct Primitive {
    unsigned mode;  // GL_TRIANGLES, GL_QUADS or noPrimitive
    int corners;    // 3 or 4
    int first;      // its first vertex in the frame's vertices
    int vertexLimit;
    float stateIndex;  // the index of the lighting its vertices carry (shaderinputs::DrawTables)
};

// The draw being gathered (gathered_draw.cpp's alone): its vertices from
// `first` to the frame's next, all of one mode (quads are drawn through the
// index buffer), and its table, filled from its start, with the state
// versions it was last resolved at. WebGL's vertex buffer holds the frame's
// vertices as they are but for those from changedFirst to changedEnd,
// changed since they were sent (none when changedFirst is past changedEnd).
struct GatheredDraw {
    unsigned mode;
    int first;
    int changedFirst;
    int changedEnd;
    int lightingsFilled;
    int currentLighting;  // the lighting's place in the tables that vertices are given with now
    StateVersions resolvedAt;
    shaderinputs::SharedVectors shared;
    shaderinputs::DrawTables tables;
};

constexpr int errorKinds = 6;  // OpenGL 1.1's, GL_INVALID_ENUM to GL_OUT_OF_MEMORY

struct Context {
    MatrixStack modelView;
    ViewAndNormals modelViewParts[matrixStackDepth];  // beside the model-view stack's levels
    MatrixStack projection;
    MatrixStack* currentStack;  // the one glMatrixMode chose
    Capabilities enabled;
    float viewport[4];  // x, y, width, height
    Light light0;
    Material front;  // lighting is one-sided: every face is lit with the front material
    unsigned char colour[4];
    float normal[3];
    bool errorsRaised[errorKinds];  // until read
    StateVersions versions;
    Primitive primitive;
    GatheredDraw draw;
    int nextVertex;  // where the frame's next vertex goes (immediate_mode.cpp's alone)
    shaderinputs::Vertex vertices[shaderinputs::vertexCapacity];
};

// With OpenGL's initial values (pipeline_context.cpp), all constant: the
// check cannot see the definition from here.
extern Context context;  // NOLINT(bugprone-dynamic-static-initializers)

}  // namespace fixedfunction
