// WebGL's own calls under what the backend keeps of it (webgl_mirror.cpp):
// made in a page by webgl_calls.cpp and webgl_page.js, together with those
// of webgl_backend.h that go straight to WebGL (drawTriangles, viewport,
// clear); on this machine the tests' recorder stands in for all of them.
#pragma once

#include "shader_inputs.h"

namespace webgl {

// `count` vertices into the vertex buffer from its vertex `first` on.
void uploadVertices(int first, int count, const shaderinputs::Vertex* vertices);
// `count` indices into the index buffer from its index `first` on.
void uploadQuadIndices(int first, int count, const unsigned short* indices);
// The triangles that the index buffer's indices `first` to `first + count` name.
void drawIndexedTriangles(int first, int count);
// WebGL's clear colour, and a capability of its own turned on or off.
void sendClearColor(float red, float green, float blue, float alpha);
void sendCapability(unsigned int capability, bool enabled);

// The shader's uniform arrays, as webgl_page.js names them.
enum UniformArray { sharedVectorsArray, drawTablesArray };

}  // namespace webgl

// `vectors` vec4s from `values` on into `array` from its start (webgl_page.js).
extern "C" void sendUniformArray(webgl::UniformArray array, int vectors, const float* values);
