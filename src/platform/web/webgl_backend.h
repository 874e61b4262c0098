// What the fixed-function pipeline and the GLUT window ask of WebGL 1. Kept
// apart from web_opengl.h: this side speaks WebGL's own C entry points.
// Left out: textures, flat shading and anything else that would need a shader
// other than the one that colours lit triangles.
#pragma once

namespace webgl {

// A vertex as the pipeline leaves it: clip coordinates and its lit colour.
struct ShadedVertex {
    float clip[4];
    float colour[4];
};

// Makes a WebGL 1 context on the canvas (a CSS selector) current, with a
// depth buffer when asked, and prepares what drawing needs. False when the
// browser gives no WebGL.
bool createContext(const char* canvas, bool depth);
// True while the browser has taken the context away (a GPU reset, a tab put
// aside): what is drawn then is lost.
bool contextLost();
// Once the browser gives the context back: makes again what drawing needs.
// Left out: the state given to the lost context (viewport, clear colour, the
// capabilities WebGL keeps itself, such as the depth test) is WebGL's first
// again, a viewport of the whole buffer and everything off, until the
// program sets it anew; a GLUT program that sets it for every frame, or keeps
// the viewport to the whole window, is drawn as before.
void restoreContext();

// Adds a triangle, smoothly shaded. Triangles are gathered and drawn together,
// in one upload and one draw call, for as long as nothing that WebGL itself
// sees changes: they are drawn before the next viewport, clear colour, clear
// or capability, and at the end of the frame or a glFlush (drawPending).
void addTriangle(const ShadedVertex& first, const ShadedVertex& second, const ShadedVertex& third);
void drawPending();

void viewport(int x, int y, int width, int height);
void clearColor(float red, float green, float blue, float alpha);
void clear(unsigned int mask);
// Capabilities WebGL keeps itself (depth test, face culling, ...).
void setCapability(unsigned int capability, bool enabled);

}  // namespace webgl
