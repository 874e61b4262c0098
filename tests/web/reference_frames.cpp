// The desktop program's pictures for what the web page is given: reads input
// events as lines on standard input, applies them with the program's own
// controls, and for each "frame WIDTH HEIGHT" draws the frame with the
// program's own renderer on Mesa and writes it to standard output, as the
// line "frame WIDTH HEIGHT" followed by the rows' RGB bytes, top row first.
// For each "state WIDTH HEIGHT" it writes, on one line after "state", what
// the program holds for a window of that size, as NAME=VALUE pairs with each
// value as a double written in full: the camera, the view the frame hands to
// gluLookAt, the projection the reshape hands to gluPerspective, the drag.
//   key CODE | special CODE | button BUTTON STATE X Y | motion X Y | frame W H | state W H
#include <cstdio>

#include "camera.h"
#include "controls.h"
#include "reference_frame.h"
#include "reshape.h"
#include "test_window.h"

namespace {

// As large as any frame asked for: the window's 450 x 200 at three device
// pixels to the CSS pixel, as on a phone.
constexpr int windowWidth = 1350;
constexpr int windowHeight = 600;

void writeFrame(int width, int height)
{
    const e2e::Image frame = e2e::frameInCurrentWindow(camera, width, height);
    std::printf("frame %d %d\n", width, height);
    std::fwrite(frame.rgb.data(), 1, frame.rgb.size(), stdout);
    std::fflush(stdout);
}

void writeState(int width, int height)
{
    const LookAt view = lookAtFromCamera();
    const Perspective perspective = perspectiveForWindow(width, height);
    const struct {
        const char* name;
        double value;
    } quantities[] = {
        {"camera.x", camera.x},
        {"camera.z", camera.z},
        {"camera.heading", camera.heading},
        {"camera.eyeHeight", camera.eyeHeight},
        {"camera.fieldOfView", camera.fieldOfView},
        {"lookAt.eye.x", view.eye[0]},
        {"lookAt.eye.y", view.eye[1]},
        {"lookAt.eye.z", view.eye[2]},
        {"lookAt.target.x", view.target[0]},
        {"lookAt.target.y", view.target[1]},
        {"lookAt.target.z", view.target[2]},
        {"lookAt.up.x", view.up[0]},
        {"lookAt.up.y", view.up[1]},
        {"lookAt.up.z", view.up[2]},
        {"perspective.fovy", perspective.fovy},
        {"perspective.aspect", perspective.aspect},
        {"perspective.near", perspective.zNear},
        {"perspective.far", perspective.zFar},
        {"drag.lastButton", static_cast<double>(dragState.lastButton)},
        {"drag.buttonDown", static_cast<double>(dragState.buttonDown)},
        {"drag.lastX", static_cast<double>(dragState.lastX)},
        {"drag.lastY", static_cast<double>(dragState.lastY)},
    };
    std::printf("state");
    for (const auto& quantity : quantities) {
        std::printf(" %s=%.17g", quantity.name, quantity.value);
    }
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main()
{
    openTestWindow("reference frames", windowWidth, windowHeight, 0, 0);
    char line[128];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        int a = 0;
        int b = 0;
        int c = 0;
        int d = 0;
        if (std::sscanf(line, "key %d", &a) == 1) {
            (void)applyKey(static_cast<unsigned char>(a));
        } else if (std::sscanf(line, "special %d", &a) == 1) {
            (void)applySpecialKey(a);
        } else if (std::sscanf(line, "button %d %d %d %d", &a, &b, &c, &d) == 4) {
            applyMouseButton(a, b, c, d);
        } else if (std::sscanf(line, "motion %d %d", &a, &b) == 2) {
            (void)applyMouseMotion(a, b);
        } else if (std::sscanf(line, "frame %d %d", &a, &b) == 2 && a > 0 && b > 0 && a <= windowWidth &&
                   b <= windowHeight) {
            writeFrame(a, b);
        } else if (std::sscanf(line, "state %d %d", &a, &b) == 2) {
            writeState(a, b);
        } else {
            std::fprintf(stderr, "reference frames: cannot do \"%s\"\n", line);
            return 1;
        }
    }
    return 0;
}
