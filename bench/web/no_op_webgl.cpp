// A WebGL that does nothing, under the web layer's real OpenGL and what its
// backend keeps of WebGL (webgl_mirror.cpp), for the floor of the page's
// frame with the layer: the program's code and the layer's, without WebGL or
// Emscripten's glue to it. Compiled apart from link-time optimisation, so
// that the layer's calls stay calls, as they are in the page.
#include "web_opengl.h"
#include "webgl_backend.h"
#include "webgl_calls.h"

namespace webgl {

bool createContext(const char* /*canvas*/, bool /*depth*/) { return true; }
bool contextLost() { return false; }
void restoreContext() {}
void uploadVertices(int /*first*/, int /*count*/, const shaderinputs::Vertex* /*vertices*/) {}
void uploadQuadIndices(int /*first*/, int /*count*/, const unsigned short* /*indices*/) {}
void drawTriangles(int /*first*/, int /*count*/) {}
void drawIndexedTriangles(int /*first*/, int /*count*/) {}
void viewport(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
void sendClearColor(float /*red*/, float /*green*/, float /*blue*/, float /*alpha*/) {}
void clear(unsigned int /*mask*/) {}
void sendCapability(unsigned int /*capability*/, bool /*enabled*/) {}

}  // namespace webgl

void sendUniformArray(webgl::UniformArray /*array*/, int /*vectors*/, const float* /*values*/) {}

// The window's swap, which the browser does itself.
void browsergl::glutSwapBuffers() {}
