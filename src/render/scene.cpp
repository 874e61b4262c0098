#include "scene.h"

#include <cstdio>

#include "camera.h"
#include "opengl.h"
#include "pillar_random.h"

namespace {

constexpr float pillarLift = 1.0f;  // half the height, so the pillar stands on the floor
constexpr float pillarWidth = 0.1f;
constexpr float pillarHeight = 2.0f;

// The squares of one colour: (i + j) % 2 == parity, i outer, j inner. The
// corners run clockwise seen from above; the light model stays one-sided and
// culling off, so that upper side is lit with the front material.
void drawFloorSquares(const GLfloat colour[4], int parity)
{
    glMaterialfv(GL_FRONT, GL_DIFFUSE, colour);
    glColor4fv(colour);
    glBegin(GL_QUADS);
    for (int i = 0; i < floorSquares; ++i) {
        for (int j = 0; j < floorSquares; ++j) {
            if ((i + j) % 2 != parity) {
                continue;
            }
            const GLfloat x0 = static_cast<GLfloat>(i - floorHalfWidth);
            const GLfloat z0 = static_cast<GLfloat>(j - floorHalfWidth);
            glVertex3f(x0, 0.0f, z0);
            glVertex3f(x0 + 1.0f, 0.0f, z0);
            glVertex3f(x0 + 1.0f, 0.0f, z0 + 1.0f);
            glVertex3f(x0, 0.0f, z0 + 1.0f);
        }
    }
    glEnd();
}

}  // namespace

void drawScene(int lighting)
{
    const GLfloat lightPosition[4] = {1.0f, 1.0f, -1.0f, 1.0f};
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat teal[4] = {0.1f, 0.7f, 0.6f, 1.0f};
    const GLfloat yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};

    if (lighting != 0) {
        glEnable(GL_LIGHTING);
    } else {
        glDisable(GL_LIGHTING);
    }
    // Set at every frame so that no frame depends on an earlier one.
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    // Given after the view, so the light stays fixed in the world.
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);

    glPushMatrix();
    glNormal3f(0.0f, 1.0f, 0.0f);
    drawFloorSquares(white, 1);
    drawFloorSquares(teal, 0);

    glMaterialfv(GL_FRONT, GL_DIFFUSE, yellow);
    glColor4fv(yellow);
    const PillarLayout pillars = pillarLayout();
    for (const PillarPose& pose : pillars.poses) {
        glPushMatrix();
        glTranslatef(pose.x, pillarLift, pose.z);
        glRotatef(static_cast<GLfloat>(pose.degrees), 0.0f, 1.0f, 0.0f);
        glScalef(pillarWidth, pillarHeight, pillarWidth);
        glutSolidCube(1.0);
        glPopMatrix();
    }
    glPopMatrix();
}

PillarLayout pillarLayout()
{
    PillarLayout layout{};
    seedPillarRandom(pillarSeed);
    for (PillarPose& pose : layout.poses) {
        pose = nextPillarPose();
    }
    return layout;
}

void setViewFromCamera()
{
    const LookAt view = lookAtFromCamera();
    gluLookAt(view.eye[0], view.eye[1], view.eye[2], view.target[0], view.target[1], view.target[2], view.up[0],
              view.up[1], view.up[2]);
}

void renderFrame(int lighting)
{
    glClearColor(0.6f, 0.6f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    setViewFromCamera();
    drawScene(lighting);
    glPopMatrix();
}

void displayFrame()
{
    renderFrame(1);
    glFlush();
    glutSwapBuffers();
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        (void)std::printf("Attention, erreur OpenGL %d\n", static_cast<int>(error));
        (void)std::fflush(stdout);  // seen at once even when standard output is a pipe
    }
}
