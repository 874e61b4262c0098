// The backend's WebGL context: the shader program that does OpenGL 1.1's
// transform and lighting for each vertex with the state it names, and the
// vertex and index buffers that every draw is drawn from, made when the
// context is created and again when a lost one is back.
#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <cstddef>

#include "webgl_backend.h"
#include "webgl_mirror.h"

// The page's side (webgl_page.js).
extern "C" {
bool browserHasWebgl();
bool webglContextLost();
void findUniformArrays(GLuint program);
}

namespace {

using shaderinputs::Vertex;

// sharedVectors and drawTables: shaderinputs::SharedVectors and DrawTables.
// A vertex comes in world coordinates, its stateIndex naming its lighting,
// whose mode is the w of its diffuse (shaderinputs::Lighting); the view
// takes it to the eye. The normal goes by the view's inverse transpose
// (cofactors over the determinant), the lit colour by OpenGL's
// equation with the viewer at infinity, clamped and then interpolated;
// onCoarseGrid moves a clip coordinate where a coarse raster grid draws what
// a fine one does (raster grids, below).
const char* const vertexShaderSource = R"(
uniform vec4 sharedVectors[9];
uniform vec4 drawTables[8];
attribute vec4 pointAndState;
attribute vec3 normal;
attribute vec4 colour;
varying vec4 shade;
float onCoarseGrid(float clip, float w, float origin, float size) {
  float at = origin + (clip / w + 1.) * size / 2.;
  float fine = floor(at * 256. + .5) / 256.;
  float coarse = floor(at * 16. + .5) / 16.;
  return size <= 0. || fract(coarse) != .5 || fine == coarse ? clip
    : ((coarse + sign(fine - coarse) / 16. - origin) * 2. / size - 1.) * w;
}
void main() {
  int lightingRow = 2 * int(pointAndState.w);
  vec4 world = vec4(pointAndState.xyz, 1.);
  vec3 a = sharedVectors[6].xyz, b = sharedVectors[7].xyz, c = sharedVectors[8].xyz;
  vec3 eye = vec3(dot(sharedVectors[6], world), dot(sharedVectors[7], world), dot(sharedVectors[8], world));
  vec4 diffuse = drawTables[lightingRow + 1];
  shade = colour;
  if (diffuse.w > .5) {
    float det = dot(a, cross(b, c));
    vec3 n = det == 0. ? vec3(0.)
      : vec3(dot(cross(b, c), normal), dot(cross(c, a), normal), dot(cross(a, b), normal)) / det;
    if (diffuse.w > 1.5 && dot(n, n) > 0.) n = normalize(n);
    vec4 light = sharedVectors[5];
    vec3 toLight = light.w == 0. ? light.xyz : light.xyz / light.w - eye;
    if (dot(toLight, toLight) > 0.) toLight = normalize(toLight);
    vec4 base = drawTables[lightingRow];
    shade = clamp(vec4(base.rgb + max(dot(n, toLight), 0.) * diffuse.rgb, base.a), 0., 1.);
  }
  vec4 clip = mat4(sharedVectors[0], sharedVectors[1], sharedVectors[2], sharedVectors[3]) * vec4(eye, 1.);
  if (clip.w == 0.) clip.w = -1e-4;
  if (clip.w > 0.) {
    clip.x = onCoarseGrid(clip.x, clip.w, sharedVectors[4].x, sharedVectors[4].z);
    clip.y = onCoarseGrid(clip.y, clip.w, sharedVectors[4].y, sharedVectors[4].w);
  }
  gl_Position = clip;
}
)";

// Raster grids. Not OpenGL behaviour: two nudges to a vertex's clip
// coordinates (onCoarseGrid and the w of 0 above) that make Chromium's rasteriser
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
varying vec4 shade;
void main() {
  gl_FragColor = shade;
}
)";

constexpr GLuint pointAttribute = 0;
constexpr GLuint normalAttribute = 1;
constexpr GLuint colourAttribute = 2;

static_assert(sizeof(Vertex) == 32, "a vertex is packed as the attributes read it");
static_assert(shaderinputs::sharedVectorsLength == 9 && shaderinputs::drawTablesLength == 8 &&
                  shaderinputs::lightingVectors == 2,
              "the uniforms are as long as the shader's arrays, a lighting two of their vectors");
static_assert(offsetof(shaderinputs::SharedVectors, viewport) == 4 * shaderinputs::vectorBytes &&
                  offsetof(shaderinputs::SharedVectors, lightPosition) == 5 * shaderinputs::vectorBytes &&
                  offsetof(shaderinputs::SharedVectors, view) == 6 * shaderinputs::vectorBytes,
              "the shader reads the viewport, the light and the view where they are");
static_assert(offsetof(shaderinputs::Lighting, mode) == 7 * sizeof(float) && shaderinputs::unlit == 0 &&
                  shaderinputs::lit == 1 && shaderinputs::litNormalised == 2,
              "the shader reads the lighting's mode where it is, and compares it with .5 and 1.5");

GLuint compileShader(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The shader program and the buffers that every draw is drawn from.
void prepareDrawing()
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, compileShader(GL_VERTEX_SHADER, vertexShaderSource));
    glAttachShader(program, compileShader(GL_FRAGMENT_SHADER, fragmentShaderSource));
    glBindAttribLocation(program, pointAttribute, "pointAndState");
    glBindAttribLocation(program, normalAttribute, "normal");
    glBindAttribLocation(program, colourAttribute, "colour");
    glLinkProgram(program);
    glUseProgram(program);
    findUniformArrays(program);

    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glBufferData(GL_ARRAY_BUFFER, stride * shaderinputs::vertexCapacity, nullptr, GL_DYNAMIC_DRAW);
    // Two triangles, six indices, a quad of four vertices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, shaderinputs::vertexCapacity / 4 * 6 * sizeof(GLushort), nullptr,
                 GL_STATIC_DRAW);
    glVertexAttribPointer(pointAttribute, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(normalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));  // NOLINT
    glVertexAttribPointer(colourAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));  // NOLINT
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

void restoreContext()
{
    prepareDrawing();
    forgetWhatWebglHolds();
}

}  // namespace webgl
