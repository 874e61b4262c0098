// WebGL 1 as the pipeline uses it: one shader program that does OpenGL
// 1.1's transform and lighting for each vertex with the state it names, and
// one vertex buffer that keeps the vertices from frame to frame. Left out:
// textures, and every WebGL call that the pipeline does not need.
#include "webgl_backend.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <cstddef>

// The page's side (glut_page.js, webgl_page.js).
extern "C" {
bool browserHasWebgl();
bool webglContextLost();
void findDrawStates(GLuint program);
void sendDrawStates(const webgl::DrawStates* states, int vectors);
}

namespace {

// u: the draw's states (webgl::DrawStates): the projection's columns, the
// viewport, the light's position, then five rows a vertex state: the
// model-view's three, the lighting's base and diffuse terms. p: the object's
// point, w its state's index; n: its normal; c: its colour.
// The normal goes by the model-view's inverse transpose (cofactors over the
// determinant), the lit colour by OpenGL's equation with the viewer at
// infinity, clamped and then interpolated; g moves a clip coordinate where
// a coarse raster grid draws what a fine one does (raster grids, below).
const char* const vertexShaderSource = R"(
uniform vec4 u[126];
attribute vec4 p;
attribute vec3 n;
attribute vec4 c;
varying vec4 v;
float g(float x, float w, float o, float s) {
  float a = o + (x / w + 1.) * s / 2.;
  float f = floor(a * 256. + .5) / 256.;
  float k = floor(a * 16. + .5) / 16.;
  return s <= 0. || fract(k) != .5 || f == k ? x : ((k + sign(f - k) / 16. - o) * 2. / s - 1.) * w;
}
void main() {
  int i = 6 + 5 * int(p.w);
  vec4 o = vec4(p.xyz, 1.);
  vec3 e = vec3(dot(u[i], o), dot(u[i + 1], o), dot(u[i + 2], o));
  vec3 a = u[i].xyz, b = u[i + 1].xyz, d = u[i + 2].xyz;
  vec4 l = u[i + 4];
  v = c;
  if (l.w > .5) {
    float det = dot(a, cross(b, d));
    vec3 m = det == 0. ? vec3(0.) : vec3(dot(cross(b, d), n), dot(cross(d, a), n), dot(cross(a, b), n)) / det;
    if (l.w > 1.5 && dot(m, m) > 0.) m = normalize(m);
    vec3 t = u[5].w == 0. ? u[5].xyz : u[5].xyz / u[5].w - e;
    if (dot(t, t) > 0.) t = normalize(t);
    v = clamp(vec4(u[i + 3].rgb + max(dot(m, t), 0.) * l.rgb, u[i + 3].a), 0., 1.);
  }
  vec4 k = mat4(u[0], u[1], u[2], u[3]) * vec4(e, 1.);
  if (k.w == 0.) k.w = -1e-4;
  if (k.w > 0.) {
    k.x = g(k.x, k.w, u[4].x, u[4].z);
    k.y = g(k.y, k.w, u[4].y, u[4].w);
  }
  gl_Position = k;
}
)";

// Raster grids. Not OpenGL behaviour: two nudges to a vertex's clip
// coordinates (g and the w of 0 above) that make Chromium's rasteriser
// cover the pixels that Mesa's covers, so that the page shows the desktop
// program's pictures. Rasterisers snap each vertex to a grid of sub-pixels
// before they decide which pixel centres a triangle covers: Mesa's to 1/256
// of a pixel, SwiftShader (Chromium's software WebGL) and some GPUs to
// 1/16. A vertex that the fine grid puts just beside a row or column of
// pixel centres can land right on it on the coarse grid, and the whole row
// or column along an edge that runs square to the window (a pillar's side, a
// floor line seen head-on) then changes sides. Such a vertex is moved one
// coarse step towards where the fine grid puts it; any other is left exactly
// where it is. A vertex in the eye's own plane has a clip w of exactly 0,
// which some rasterisers (SwiftShader among them) clip wrongly, dropping the
// triangle: it is moved just behind the eye, where it is outside the view
// all the same. Vertices behind the eye are clipped away whatever their
// place, and no grid snaps depth.

const char* const fragmentShaderSource = R"(
precision mediump float;
varying vec4 v;
void main() {
  gl_FragColor = v;
}
)";

constexpr GLuint pointAttribute = 0;
constexpr GLuint normalAttribute = 1;
constexpr GLuint colourAttribute = 2;

static_assert(sizeof(webgl::Vertex) == 32, "a vertex is packed as the attributes read it");
static_assert(sizeof(webgl::DrawStates) == 126 * 4 * sizeof(float), "the states fill the shader's u");

GLuint compileShader(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The shader program and the buffer that every draw is drawn from.
void prepareDrawing()
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, compileShader(GL_VERTEX_SHADER, vertexShaderSource));
    glAttachShader(program, compileShader(GL_FRAGMENT_SHADER, fragmentShaderSource));
    glBindAttribLocation(program, pointAttribute, "p");
    glBindAttribLocation(program, normalAttribute, "n");
    glBindAttribLocation(program, colourAttribute, "c");
    glLinkProgram(program);
    glUseProgram(program);
    findDrawStates(program);

    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(webgl::Vertex));
    glBufferData(GL_ARRAY_BUFFER, stride * webgl::vertexCapacity, nullptr, GL_DYNAMIC_DRAW);
    glVertexAttribPointer(pointAttribute, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(normalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(webgl::Vertex, normal)));  // NOLINT
    glVertexAttribPointer(colourAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(webgl::Vertex, colour)));  // NOLINT
    glEnableVertexAttribArray(pointAttribute);
    glEnableVertexAttribArray(normalAttribute);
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

void uploadVertices(int first, int count, const Vertex* vertices)
{
    constexpr auto size = static_cast<GLintptr>(sizeof(Vertex));
    glBufferSubData(GL_ARRAY_BUFFER, size * first, size * count, vertices);
}

void drawTriangles(const DrawStates& states, int stateCount, int first, int count)
{
    sendDrawStates(&states, 6 + 5 * stateCount);
    glDrawArrays(GL_TRIANGLES, first, count);
}

void viewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }

void clearColor(float red, float green, float blue, float alpha) { glClearColor(red, green, blue, alpha); }

void clear(unsigned int mask) { glClear(mask); }

void setCapability(unsigned int capability, bool enabled)
{
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

}  // namespace webgl
