// WebGL 1 as the pipeline uses it: one shader program that passes clip
// positions and lit colours through, and one vertex buffer, filled once for
// each run of triangles that WebGL's own state leaves alone: a frame of the
// walk-through's is one upload and one draw. Left out:
// textures, geometry kept from one frame to the next, and every WebGL call
// that the pipeline does not need.
#include "webgl_backend.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <cmath>

#include "vector_math.h"

// The page's side (glut_page.js).
extern "C" {
bool browserHasWebgl();
bool webglContextLost();
}

namespace {

// Colours are interpolated between the lit vertices, as OpenGL's smooth
// shading does; the pipeline has already transformed them to clip space.
const char* const vertexShaderSource = R"(
attribute vec4 clipPosition;
attribute vec4 litColour;
varying vec4 colour;
void main() {
    colour = litColour;
    gl_Position = clipPosition;
}
)";

const char* const fragmentShaderSource = R"(
precision mediump float;
varying vec4 colour;
void main() {
    gl_FragColor = colour;
}
)";

constexpr GLuint positionAttribute = 0;
constexpr GLuint colourAttribute = 1;

// A vertex as WebGL reads it: 20 bytes, the colour in eight bits a channel,
// as the canvas keeps it.
struct PackedVertex {
    float clip[4];
    unsigned char colour[4];
};

// Room for a frame of the walk-through's: 400 squares and 100 cubes, 6000
// vertices. A longer run is drawn in parts.
constexpr int runCapacity = 6144;

struct Run {
    PackedVertex vertices[runCapacity];
    int count;
};

Run run = {{}, 0};

// Rounded to the nearest of the 256 levels, halves to even: one instruction
// of WebAssembly's, where lround is a call.
unsigned char colourByte(float channel)
{
    return static_cast<unsigned char>(std::nearbyint(vectormath::clamp01(channel) * 255.0f));
}

void pack(const webgl::ShadedVertex& vertex)
{
    PackedVertex& packed = run.vertices[run.count++];
    for (int i = 0; i < 4; ++i) {
        packed.clip[i] = vertex.clip[i];
        packed.colour[i] = colourByte(vertex.colour[i]);
    }
}

GLuint compileShader(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The shader program and the buffer that every run is drawn from.
void prepareDrawing()
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, compileShader(GL_VERTEX_SHADER, vertexShaderSource));
    glAttachShader(program, compileShader(GL_FRAGMENT_SHADER, fragmentShaderSource));
    glBindAttribLocation(program, positionAttribute, "clipPosition");
    glBindAttribLocation(program, colourAttribute, "litColour");
    glLinkProgram(program);
    glUseProgram(program);

    // One buffer, given a new store for every run: the geometry is drawn
    // afresh at every frame and never kept. (Filling one store again with
    // bufferSubData costs Firefox more.)
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glVertexAttribPointer(positionAttribute, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(colourAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(sizeof(PackedVertex::clip)));  // NOLINT
    glEnableVertexAttribArray(positionAttribute);
    glEnableVertexAttribArray(colourAttribute);
}

}  // namespace

namespace webgl {

bool createContext(const char* canvas, bool depth)
{
    if (!browserHasWebgl()) {
        return false;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // An opaque, single-sampled picture, as a GLUT window gives.
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.depth = depth ? EM_TRUE : EM_FALSE;
    attributes.stencil = EM_FALSE;
    // WebGL 1 itself is all the pipeline uses; turning on every extension the
    // browser offers would cost the first frame tens of milliseconds.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        return false;
    }
    prepareDrawing();
    return true;
}

bool contextLost() { return webglContextLost(); }

void restoreContext() { prepareDrawing(); }

void addTriangle(const ShadedVertex& first, const ShadedVertex& second, const ShadedVertex& third)
{
    if (run.count + 3 > runCapacity) {
        drawPending();
    }
    pack(first);
    pack(second);
    pack(third);
}

void drawPending()
{
    if (run.count > 0) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(PackedVertex)) * run.count, run.vertices,
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, run.count);
        run.count = 0;
    }
}

void viewport(int x, int y, int width, int height)
{
    drawPending();
    glViewport(x, y, width, height);
}

void clearColor(float red, float green, float blue, float alpha)
{
    drawPending();
    glClearColor(red, green, blue, alpha);
}

void clear(unsigned int mask)
{
    drawPending();
    glClear(mask);
}

void setCapability(unsigned int capability, bool enabled)
{
    drawPending();
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

}  // namespace webgl
