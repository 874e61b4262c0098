// GLUT's solid cube, which is OpenGL client code like the program's own: it
// draws through the layer's public calls. Left out: GLUT's other shapes (wire
// shapes, spheres, cones, tori, the teapot), which the walk-through never draws.
#include "web_opengl.h"

namespace browsergl {

// A cube of edge `size` about the origin: six quads with their outward
// normals, each face's corners counter-clockwise seen from outside.
void glutSolidCube(GLdouble size)
{
    const auto half = static_cast<float>(size / 2);
    // Each face: its normal axis and two axes along it whose cross product is the normal.
    struct Face {
        float normal[3];
        float u[3];
        float v[3];
    };
    constexpr Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    constexpr float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    glBegin(GL_QUADS);
    for (const Face& face : faces) {
        glNormal3f(face.normal[0], face.normal[1], face.normal[2]);
        for (const auto& corner : corners) {
            float point[3];
            for (int i = 0; i < 3; ++i) {
                point[i] = half * (face.normal[i] + corner[0] * face.u[i] + corner[1] * face.v[i]);
            }
            glVertex3f(point[0], point[1], point[2]);
        }
    }
    glEnd();
}

}  // namespace browsergl
