// Pictures as the tests hold them: 8-bit RGB rows from the top, compared
// channel by channel, and read from and written to PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows from the top

    bool operator==(const Image& other) const
    {
        return width == other.width && height == other.height && rgb == other.rgb;
    }
    Image columns(int first, int count) const;
};

// How two pictures of the same size differ: pixels off by more than the
// tolerance in any channel, and the largest difference of any channel.
struct Difference {
    int pixelsOff = 0;
    int largest = 0;
};
Difference compare(const Image& a, const Image& b, int tolerance);

bool writePng(const std::string& path, const Image& image);
bool readPng(const std::string& path, Image& image);
// Red where the pictures differ by more than the tolerance, dimmed picture elsewhere.
Image differenceImage(const Image& a, const Image& b, int tolerance);

// WALKTHROUGH_REGENERATE, set when the picture tests are to write their
// pictures instead of comparing them (tools/regenerate-references.sh); empty
// to compare. Under CI=true the pictures are always compared: the variable
// set there fails the test, and this gives an empty string.
std::string regenerateSetting();

}  // namespace e2e
