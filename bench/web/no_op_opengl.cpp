// OpenGL, GLU and GLUT calls that do nothing, for the floor of the page's
// frame: the program's own code alone. Compiled apart from link-time
// optimisation, so that the program's calls stay calls, as they are in the
// page, and its arithmetic is not optimised away for want of a reader.
#include "web_opengl.h"

namespace browsergl {

void glViewport(GLint /*x*/, GLint /*y*/, GLsizei /*width*/, GLsizei /*height*/) {}
void glMatrixMode(GLenum /*mode*/) {}
void glLoadIdentity() {}
void glPushMatrix() {}
void glPopMatrix() {}
void glTranslatef(GLfloat /*x*/, GLfloat /*y*/, GLfloat /*z*/) {}
void glRotatef(GLfloat /*degrees*/, GLfloat /*x*/, GLfloat /*y*/, GLfloat /*z*/) {}
void glScalef(GLfloat /*x*/, GLfloat /*y*/, GLfloat /*z*/) {}
void glClearColor(GLclampf /*red*/, GLclampf /*green*/, GLclampf /*blue*/, GLclampf /*alpha*/) {}
void glClear(GLbitfield /*mask*/) {}
void glEnable(GLenum /*capability*/) {}
void glDisable(GLenum /*capability*/) {}
void glLightfv(GLenum /*light*/, GLenum /*name*/, const GLfloat* /*values*/) {}
void glMaterialfv(GLenum /*face*/, GLenum /*name*/, const GLfloat* /*values*/) {}
void glColor4fv(const GLfloat* /*rgba*/) {}
void glNormal3f(GLfloat /*x*/, GLfloat /*y*/, GLfloat /*z*/) {}
void glBegin(GLenum /*mode*/) {}
void glEnd() {}
void glVertex3f(GLfloat /*x*/, GLfloat /*y*/, GLfloat /*z*/) {}
void glFlush() {}
GLenum glGetError() { return GL_NO_ERROR; }
void gluPerspective(GLdouble /*fieldOfViewY*/, GLdouble /*aspect*/, GLdouble /*zNear*/, GLdouble /*zFar*/) {}
void gluLookAt(GLdouble /*eyeX*/, GLdouble /*eyeY*/, GLdouble /*eyeZ*/, GLdouble /*centreX*/, GLdouble /*centreY*/,
               GLdouble /*centreZ*/, GLdouble /*upX*/, GLdouble /*upY*/, GLdouble /*upZ*/)
{
}
void glutSwapBuffers() {}
void glutSolidCube(GLdouble /*size*/) {}

}  // namespace browsergl
