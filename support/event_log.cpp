// Preloaded into the program under test: writes one line to the file named by
// WALKTHROUGH_EVENT_LOG for the window it draws in ("window ID", before the
// first frame), for each X event the program takes ("event TYPE", and
// "key-release KEYCODE" after a key release),
// each frame it presents ("frame"), each OpenGL error check ("error-check")
// and each time it goes idle to wait for more events ("idle"). The test reads
// it to know what the program has done.
//
// WALKTHROUGH_BREAK_FRAME=N makes an invalid OpenGL call right after the N-th
// frame is presented, so that the program's own check finds an error pending.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/select.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int logFile()
{
    static int fd = -2;
    if (fd == -2) {
        const char* path = std::getenv("WALKTHROUGH_EVENT_LOG");
        fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    return fd;
}

void logLine(const char* line)
{
    const int fd = logFile();
    if (fd >= 0) {
        const ssize_t written = write(fd, line, std::strlen(line));
        (void)written;
    }
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static auto real = next<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    static const char* breakFrame = std::getenv("WALKTHROUGH_BREAK_FRAME");
    static int frames = 0;
    real(display, drawable);
    XSync(display, False);  // the picture is on the server before the line is
    if (frames == 0) {
        char line[64];
        std::snprintf(line, sizeof line, "window %lu\n", static_cast<unsigned long>(drawable));
        logLine(line);
    }
    logLine("frame\n");
    if (++frames == (breakFrame != nullptr ? std::atoi(breakFrame) : 0)) {
        glMatrixMode(0);  // GL_INVALID_ENUM
    }
}

GLenum glGetError()
{
    static auto real = next<GLenum (*)()>("glGetError");
    logLine("error-check\n");
    return real();
}

int XNextEvent(Display* display, XEvent* event)
{
    static auto real = next<int (*)(Display*, XEvent*)>("XNextEvent");
    const int result = real(display, event);
    char line[64];
    if (event->type == KeyRelease) {
        std::snprintf(line, sizeof line, "event %d\nkey-release %u\n", event->type, event->xkey.keycode);
    } else {
        std::snprintf(line, sizeof line, "event %d\n", event->type);
    }
    logLine(line);
    return result;
}

int select(int count, fd_set* readable, fd_set* writable, fd_set* failed, struct timeval* timeout)
{
    static auto real = next<int (*)(int, fd_set*, fd_set*, fd_set*, struct timeval*)>("select");
    logLine("idle\n");
    return real(count, readable, writable, failed, timeout);
}
}
