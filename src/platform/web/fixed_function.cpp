// OpenGL 1.1's fixed-function pipeline on top of WebGL 1, for the calls the
// walk-through makes: the state with OpenGL's initial values, the matrix
// stacks, immediate-mode vertices between glBegin and glEnd, and the error
// queue. Each vertex is lit here (lighting.h) and WebGL only rasterises the
// lit triangles. Left out: one light only (GL_LIGHT0), lit one-sided with the
// front material; triangles and quads only (no points, lines, strips, fans or
// polygons); no textures or texture matrix, display lists, vertex arrays,
// colour material or fog.
#include <cmath>

#include "lighting.h"
#include "raster_grid.h"
#include "vector_math.h"
#include "web_opengl.h"
#include "webgl_backend.h"

namespace {

using vectormath::clamp01;
using vectormath::dot3;
using vectormath::normalise3;
using vectormath::pi;

// Column-major, as OpenGL keeps matrices: element (row, column) at [column * 4 + row].
struct Matrix {
    float m[16];
};

constexpr Matrix identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// OpenGL 1.1 asks for at least 32 model-view and 2 projection levels.
constexpr int stackDepth = 32;

struct MatrixStack {
    Matrix levels[stackDepth];
    int top;
};

// A vertex as given, before its primitive is complete.
using ShadedVertex = webgl::ShadedVertex;

constexpr GLenum noPrimitive = 0xFFFF;
constexpr int triangleBatch = 3 * 1024;  // vertices drawn at once; a frame's floor colour fits

// Everything OpenGL would hold for the program, with OpenGL's initial values.
struct PipelineState {
    MatrixStack modelView;
    MatrixStack projection;
    MatrixStack* current;
    bool lighting;
    bool light0;
    bool normalize;
    lighting::Light light;
    lighting::Material front;  // lighting is one-sided: every face is lit with the front material
    float lightModelAmbient[4];
    float colour[4];
    float normal[3];
    GLenum primitive;  // noPrimitive outside glBegin/glEnd
    float normalMatrix[9];
    ShadedVertex pending[4];
    int pendingCount;
    ShadedVertex batch[triangleBatch];
    int batchCount;
    float viewport[4];  // x, y, width, height
    bool errors[5];     // GL_INVALID_ENUM to GL_STACK_UNDERFLOW, until read
};

PipelineState pipeline = {
    {{identity}, 0},
    {{identity}, 0},
    &pipeline.modelView,
    false,
    false,
    false,
    {{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 1, 0}, {0, 0, -1}, 0, 180, {1, 0, 0}},
    {{0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0},
    {0.2f, 0.2f, 0.2f, 1},
    {1, 1, 1, 1},
    {0, 0, 1},
    noPrimitive,
    {},
    {},
    0,
    {},
    0,
    {},
    {},
};

void recordError(GLenum error) { pipeline.errors[error - GL_INVALID_ENUM] = true; }

// Between glBegin and glEnd only vertices, normals, colours and materials may
// be given; anything else is refused with GL_INVALID_OPERATION.
bool refusedInsideBeginEnd()
{
    if (pipeline.primitive == noPrimitive) {
        return false;
    }
    recordError(GL_INVALID_OPERATION);
    return true;
}

Matrix& currentMatrix() { return pipeline.current->levels[pipeline.current->top]; }

void multiplyCurrent(const Matrix& by)
{
    const Matrix a = currentMatrix();
    Matrix& result = currentMatrix();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a.m[k * 4 + row] * by.m[column * 4 + k];
            }
            result.m[column * 4 + row] = sum;
        }
    }
}

void transform(const Matrix& matrix, const float in[4], float out[4])
{
    for (int row = 0; row < 4; ++row) {
        out[row] =
            matrix.m[row] * in[0] + matrix.m[4 + row] * in[1] + matrix.m[8 + row] * in[2] + matrix.m[12 + row] * in[3];
    }
}

const Matrix& modelView() { return pipeline.modelView.levels[pipeline.modelView.top]; }

// Normals go to eye coordinates by the inverse transpose of the model-view
// matrix's upper 3 x 3: its cofactors over its determinant.
void updateNormalMatrix()
{
    const Matrix& mv = modelView();
    const auto a = [&mv](int row, int column) { return mv.m[column * 4 + row]; };
    float* c = pipeline.normalMatrix;  // row-major
    c[0] = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    c[1] = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    c[2] = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    c[3] = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2);
    c[4] = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0);
    c[5] = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
    c[6] = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
    c[7] = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2);
    c[8] = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    const float determinant = a(0, 0) * c[0] + a(0, 1) * c[1] + a(0, 2) * c[2];
    for (int i = 0; i < 9; ++i) {
        c[i] = determinant != 0 ? c[i] / determinant : 0;
    }
}

// The current normal in eye coordinates, normalised when GL_NORMALIZE is on.
void eyeNormal(float normal[3])
{
    for (int row = 0; row < 3; ++row) {
        normal[row] = dot3(&pipeline.normalMatrix[row * 3], pipeline.normal);
    }
    if (pipeline.normalize) {
        normalise3(normal);
    }
}

void drawBatch()
{
    if (pipeline.batchCount > 0) {
        webgl::drawTriangles(pipeline.batch, pipeline.batchCount);
        pipeline.batchCount = 0;
    }
}

void emitTriangle(int a, int b, int c)
{
    if (pipeline.batchCount + 3 > triangleBatch) {
        drawBatch();
    }
    pipeline.batch[pipeline.batchCount++] = pipeline.pending[a];
    pipeline.batch[pipeline.batchCount++] = pipeline.pending[b];
    pipeline.batch[pipeline.batchCount++] = pipeline.pending[c];
}

void copy4(const float* from, float* to)
{
    for (int i = 0; i < 4; ++i) {
        to[i] = from[i];
    }
}

}  // namespace

namespace browsergl {

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    if (width < 0 || height < 0) {
        recordError(GL_INVALID_VALUE);
        return;
    }
    webgl::viewport(x, y, width, height);
    pipeline.viewport[0] = static_cast<float>(x);
    pipeline.viewport[1] = static_cast<float>(y);
    pipeline.viewport[2] = static_cast<float>(width);
    pipeline.viewport[3] = static_cast<float>(height);
}

void glMatrixMode(GLenum mode)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    if (mode == GL_MODELVIEW) {
        pipeline.current = &pipeline.modelView;
    } else if (mode == GL_PROJECTION) {
        pipeline.current = &pipeline.projection;
    } else {
        recordError(GL_INVALID_ENUM);  // the texture matrix is not kept: nothing here is textured
    }
}

void glLoadIdentity()
{
    if (!refusedInsideBeginEnd()) {
        currentMatrix() = identity;
    }
}

void glPushMatrix()
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    MatrixStack& stack = *pipeline.current;
    if (stack.top + 1 == stackDepth) {
        recordError(GL_STACK_OVERFLOW);
        return;
    }
    stack.levels[stack.top + 1] = stack.levels[stack.top];
    ++stack.top;
}

void glPopMatrix()
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    if (pipeline.current->top == 0) {
        recordError(GL_STACK_UNDERFLOW);
        return;
    }
    --pipeline.current->top;
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    if (!refusedInsideBeginEnd()) {
        multiplyCurrent({{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}});
    }
}

void glRotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    float axis[3] = {x, y, z};
    if (dot3(axis, axis) == 0) {
        return;  // no axis, no turn
    }
    normalise3(axis);
    const double radians = degrees * pi / 180.0;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    const float t = 1 - c;
    const float ax = axis[0];
    const float ay = axis[1];
    const float az = axis[2];
    multiplyCurrent({{t * ax * ax + c, t * ax * ay + s * az, t * ax * az - s * ay, 0,  //
                      t * ax * ay - s * az, t * ay * ay + c, t * ay * az + s * ax, 0,  //
                      t * ax * az + s * ay, t * ay * az - s * ax, t * az * az + c, 0,  //
                      0, 0, 0, 1}});
}

void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    if (!refusedInsideBeginEnd()) {
        multiplyCurrent({{x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}});
    }
}

void glMultMatrixf(const GLfloat* matrix)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    Matrix by;
    for (int i = 0; i < 16; ++i) {
        by.m[i] = matrix[i];
    }
    multiplyCurrent(by);
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    if (!refusedInsideBeginEnd()) {
        webgl::clearColor(clamp01(red), clamp01(green), clamp01(blue), clamp01(alpha));
    }
}

void glClear(GLbitfield mask)
{
    if (!refusedInsideBeginEnd()) {
        webgl::clear(mask);
    }
}

namespace {
void setCapability(GLenum capability, bool enabled)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    switch (capability) {
    case GL_LIGHTING:
        pipeline.lighting = enabled;
        break;
    case GL_LIGHT0:
        pipeline.light0 = enabled;
        break;
    case GL_NORMALIZE:
        pipeline.normalize = enabled;
        break;
    default:
        // The depth test and the rest are WebGL's own; it refuses what it lacks.
        webgl::setCapability(capability, enabled);
        break;
    }
}
}  // namespace

void glEnable(GLenum capability) { setCapability(capability, true); }
void glDisable(GLenum capability) { setCapability(capability, false); }

void glLightfv(GLenum light, GLenum name, const GLfloat* values)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    if (light != GL_LIGHT0) {
        recordError(GL_INVALID_ENUM);  // one light is all this pipeline lights with
        return;
    }
    lighting::Light& target = pipeline.light;
    switch (name) {
    case GL_AMBIENT:
        copy4(values, target.ambient);
        break;
    case GL_DIFFUSE:
        copy4(values, target.diffuse);
        break;
    case GL_SPECULAR:
        copy4(values, target.specular);
        break;
    case GL_POSITION:
        // Fixed in eye coordinates by the model-view matrix of this moment.
        transform(modelView(), values, target.position);
        break;
    case GL_SPOT_DIRECTION: {
        const float direction[4] = {values[0], values[1], values[2], 0};
        float eye[4];
        transform(modelView(), direction, eye);
        target.spotDirection[0] = eye[0];
        target.spotDirection[1] = eye[1];
        target.spotDirection[2] = eye[2];
        break;
    }
    case GL_SPOT_EXPONENT:
    case GL_SPOT_CUTOFF:
    case GL_CONSTANT_ATTENUATION:
    case GL_LINEAR_ATTENUATION:
    case GL_QUADRATIC_ATTENUATION: {
        const float value = values[0];
        const bool valid = name == GL_SPOT_EXPONENT ? value >= 0 && value <= 128
                           : name == GL_SPOT_CUTOFF ? (value >= 0 && value <= 90) || value == 180
                                                    : value >= 0;
        if (!valid) {
            recordError(GL_INVALID_VALUE);
        } else if (name == GL_SPOT_EXPONENT) {
            target.spotExponent = value;
        } else if (name == GL_SPOT_CUTOFF) {
            target.spotCutoff = value;
        } else {
            target.attenuation[name - GL_CONSTANT_ATTENUATION] = value;
        }
        break;
    }
    default:
        recordError(GL_INVALID_ENUM);
        break;
    }
}

void glMaterialfv(GLenum face, GLenum name, const GLfloat* values)
{
    if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) {
        recordError(GL_INVALID_ENUM);
        return;
    }
    // One-sided lighting never uses the back material, so only the front is kept.
    const bool front = face != GL_BACK;
    lighting::Material& target = pipeline.front;
    switch (name) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_AMBIENT_AND_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
        if (front && (name == GL_AMBIENT || name == GL_AMBIENT_AND_DIFFUSE)) {
            copy4(values, target.ambient);
        }
        if (front && (name == GL_DIFFUSE || name == GL_AMBIENT_AND_DIFFUSE)) {
            copy4(values, target.diffuse);
        }
        if (front && name == GL_SPECULAR) {
            copy4(values, target.specular);
        }
        if (front && name == GL_EMISSION) {
            copy4(values, target.emission);
        }
        break;
    case GL_SHININESS:
        if (values[0] < 0 || values[0] > 128) {
            recordError(GL_INVALID_VALUE);
        } else if (front) {
            target.shininess = values[0];
        }
        break;
    default:
        recordError(GL_INVALID_ENUM);
        break;
    }
}

void glColor4fv(const GLfloat* rgba) { copy4(rgba, pipeline.colour); }

void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    pipeline.normal[0] = x;
    pipeline.normal[1] = y;
    pipeline.normal[2] = z;
}

void glBegin(GLenum mode)
{
    if (refusedInsideBeginEnd()) {
        return;
    }
    if (mode != GL_TRIANGLES && mode != GL_QUADS) {
        recordError(GL_INVALID_ENUM);  // only filled triangles and quads are drawn here
        return;
    }
    pipeline.primitive = mode;
    pipeline.pendingCount = 0;
    updateNormalMatrix();  // the model-view matrix cannot change before glEnd
}

void glEnd()
{
    if (pipeline.primitive == noPrimitive) {
        recordError(GL_INVALID_OPERATION);
        return;
    }
    pipeline.primitive = noPrimitive;
    drawBatch();
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (pipeline.primitive == noPrimitive) {
        return;  // outside glBegin/glEnd a vertex draws nothing
    }
    const float object[4] = {x, y, z, 1};
    float eye[4];
    transform(modelView(), object, eye);
    ShadedVertex& vertex = pipeline.pending[pipeline.pendingCount++];
    transform(pipeline.projection.levels[pipeline.projection.top], eye, vertex.clip);
    rastergrid::matchFineGrid(vertex.clip, pipeline.viewport);
    if (pipeline.lighting) {
        float normal[3];
        eyeNormal(normal);
        lighting::litColour(pipeline.front, pipeline.lightModelAmbient, pipeline.light0 ? &pipeline.light : nullptr,
                            normal, eye, vertex.colour);
    } else {
        copy4(pipeline.colour, vertex.colour);
    }

    if (pipeline.primitive == GL_TRIANGLES && pipeline.pendingCount == 3) {
        emitTriangle(0, 1, 2);
        pipeline.pendingCount = 0;
    } else if (pipeline.primitive == GL_QUADS && pipeline.pendingCount == 4) {
        // Split along the diagonal from the second corner to the fourth, as
        // Mesa does, so that the shading across a quad matches the desktop's.
        emitTriangle(0, 1, 3);
        emitTriangle(1, 2, 3);
        pipeline.pendingCount = 0;
    }
}

void glFlush()
{
    if (!refusedInsideBeginEnd()) {
        webgl::flush();
    }
}

GLenum glGetError()
{
    if (refusedInsideBeginEnd()) {
        return GL_NO_ERROR;
    }
    for (int i = 0; i < 5; ++i) {
        if (pipeline.errors[i]) {
            pipeline.errors[i] = false;
            return GL_INVALID_ENUM + i;
        }
    }
    return webgl::error();
}

}  // namespace browsergl
