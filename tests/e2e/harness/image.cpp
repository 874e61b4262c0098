/*
 * Cuts, compares and stores tightly packed RGB pictures, three bytes to a pixel with no padding
 * between rows. Comparing gives numbers to judge by, and the difference picture applies the same
 * per-pixel test to show where they arise. PNG files go through libpng's simplified API, and the
 * regenerate setting tells a caller whether to write pictures or compare them.
 */
#include "image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>

#include "process.h"

namespace e2e {

Image Image::columns(int first, int count) const
{
    Image part;
    part.width = count;
    part.height = height;
    for (int y = 0; y < height; ++y) {
        // In a picture 4 wide, columns(1, 2) starts row 1 at byte 3 * (4 + 1) = 15 and takes 6
        // bytes. The range is not checked, so first + count must stay within width.
        const auto row = rgb.begin() + 3 * (static_cast<std::ptrdiff_t>(y) * width + first);
        part.rgb.insert(part.rgb.end(), row, row + 3 * count);
    }
    return part;
}

Difference compare(const Image& a, const Image& b, int tolerance)
{
    Difference difference;
    // Pictures of different sizes count as wholly different: the larger area, and the largest
    // difference a byte can have.
    if (a.width != b.width || a.height != b.height) {
        difference.pixelsOff = std::max(a.width * a.height, b.width * b.height);
        difference.largest = 255;
        return difference;
    }
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(a.rgb[i + c] - b.rgb[i + c]));
        }
        difference.largest = std::max(difference.largest, worst);
        // A difference equal to the tolerance still passes; a pixel counts once however many
        // channels are off.
        difference.pixelsOff += worst > tolerance ? 1 : 0;
    }
    return difference;
}

Image differenceImage(const Image& a, const Image& b, int tolerance)
{
    Image out = a;
    for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(a.rgb[i + c] - b.rgb[i + c]));
        }
        for (std::size_t c = 0; c < 3; ++c) {
            // A channel of 200 is dimmed to 66, so the full red stands out.
            out.rgb[i + c] = worst > tolerance ? (c == 0 ? 255 : 0) : static_cast<std::uint8_t>(a.rgb[i + c] / 3);
        }
    }
    return out;
}

bool writePng(const std::string& path, const Image& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
}

bool readPng(const std::string& path, Image& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        return false;
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

std::string regenerateSetting()
{
    const std::string regenerate = setting("WALKTHROUGH_REGENERATE");
    if (!regenerate.empty() && setting("CI") == "true") {
        ADD_FAILURE() << "WALKTHROUGH_REGENERATE is set (to \"" << regenerate << "\") under CI=true, where the "
                      << "pictures are compared and never written: unset it there, and regenerate them by hand with "
                      << "tools/regenerate-references.sh";
        return "";
    }
    return regenerate;
}

}  // namespace e2e
