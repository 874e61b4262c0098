// WebGL 1 as the pipeline uses it: one shader program that passes clip
// positions and lit colours through, and one vertex buffer refilled for every
// batch. Left out: textures, geometry kept from one frame to the next, and
// every WebGL call that the pipeline does not need.
#include "webgl_backend.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iterator>

// The page's side (glut_page.js).
extern "C" bool browserHasWebgl();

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

// WebGL 1's capabilities: dithering alone is on at the start.
constexpr GLenum capabilities[] = {GL_BLEND,           GL_CULL_FACE,           GL_DEPTH_TEST,
                                   GL_DITHER,          GL_POLYGON_OFFSET_FILL, GL_SAMPLE_ALPHA_TO_COVERAGE,
                                   GL_SAMPLE_COVERAGE, GL_SCISSOR_TEST,        GL_STENCIL_TEST};

constexpr unsigned int capabilityBit(GLenum capability) noexcept
{
    for (unsigned int i = 0; i < std::size(capabilities); ++i) {
        if (capabilities[i] == capability) {
            return 1U << i;
        }
    }
    return 0;
}

// The context and the state that it has been given: a lost context forgets
// that state, and it is given again when the context comes back.
struct Context {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle;
    int viewport[4];
    float clearColour[4];
    unsigned int enabled;  // capabilityBit of each capability on
};
Context context = {0, {0, 0, 0, 0}, {0, 0, 0, 0}, capabilityBit(GL_DITHER)};

GLuint compileShader(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The shader program and the buffer that every batch is drawn from.
void prepareDrawing()
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, compileShader(GL_VERTEX_SHADER, vertexShaderSource));
    glAttachShader(program, compileShader(GL_FRAGMENT_SHADER, fragmentShaderSource));
    glBindAttribLocation(program, positionAttribute, "clipPosition");
    glBindAttribLocation(program, colourAttribute, "litColour");
    glLinkProgram(program);
    glUseProgram(program);

    // One buffer, refilled for every batch: the geometry is drawn afresh at
    // every frame and never kept.
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(webgl::ShadedVertex));
    glVertexAttribPointer(positionAttribute, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(colourAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(sizeof(webgl::ShadedVertex::clip)));  // NOLINT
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
    context.handle = emscripten_webgl_create_context(canvas, &attributes);
    if (context.handle <= 0 || emscripten_webgl_make_context_current(context.handle) != EMSCRIPTEN_RESULT_SUCCESS) {
        return false;
    }
    // WebGL's own first viewport: the whole drawing buffer.
    emscripten_webgl_get_drawing_buffer_size(context.handle, &context.viewport[2], &context.viewport[3]);
    prepareDrawing();
    return true;
}

bool contextLost() { return emscripten_is_webgl_context_lost(context.handle) != EM_FALSE; }

void restoreContext()
{
    prepareDrawing();
    glViewport(context.viewport[0], context.viewport[1], context.viewport[2], context.viewport[3]);
    glClearColor(context.clearColour[0], context.clearColour[1], context.clearColour[2], context.clearColour[3]);
    for (const GLenum capability : capabilities) {
        setCapability(capability, (context.enabled & capabilityBit(capability)) != 0);
    }
}

void drawTriangles(const ShadedVertex* vertices, int count)
{
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(ShadedVertex)) * count, vertices, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, count);
}

void viewport(int x, int y, int width, int height)
{
    const int given[4] = {x, y, width, height};
    std::copy(std::begin(given), std::end(given), context.viewport);
    glViewport(x, y, width, height);
}

void clearColor(float red, float green, float blue, float alpha)
{
    const float given[4] = {red, green, blue, alpha};
    std::copy(std::begin(given), std::end(given), context.clearColour);
    glClearColor(red, green, blue, alpha);
}

void clear(unsigned int mask) { glClear(mask); }

void setCapability(unsigned int capability, bool enabled)
{
    context.enabled =
        enabled ? context.enabled | capabilityBit(capability) : context.enabled & ~capabilityBit(capability);
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

void flush() { glFlush(); }
unsigned int error() { return glGetError(); }

}  // namespace webgl
