#include "reference_frame.h"

#include <vector>

#include "opengl.h"
#include "reshape.h"
#include "scene.h"
#include "test_window.h"

namespace e2e {

Image referenceFrame(const CameraState& view, int width, int height)
{
    // Large enough for every size a test asks for, and away from the
    // program's window so that neither covers the other.
    static const bool created = [] {
        openTestWindow("reference", 900, 200, 100, 400);
        return true;
    }();
    (void)created;
    return frameInCurrentWindow(view, width, height);
}

Image frameInCurrentWindow(const CameraState& view, int width, int height)
{
    camera = view;
    reshapeWindow(width, height);
    renderFrame(1);
    glFinish();

    Image image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> bottomUp(3u * width * height);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int y = height - 1; y >= 0; --y) {
        const auto row = bottomUp.begin() + 3 * static_cast<std::ptrdiff_t>(y) * width;
        image.rgb.insert(image.rgb.end(), row, row + 3 * width);
    }
    return image;
}

}  // namespace e2e
