// The formatting of the web page's printf on its own, built for this
// machine: what it writes for the conversions it serves, checked against
// this machine's own snprintf, and what it does with the rest and with a
// buffer too small.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <string>

#include "text_format.h"

namespace {

constexpr std::size_t capacity = 64;

struct Formatted {
    std::string text;
    std::size_t length;
};

Formatted formatInto(std::size_t bufferBytes, const char* format, ...)
{
    char buffer[capacity + 8];
    // Marks past the capacity given show any write beyond it.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    std::va_list arguments;
    va_start(arguments, format);
    const std::size_t length = textformat::formatText(buffer, bufferBytes, format, arguments);
    va_end(arguments);
    for (std::size_t i = bufferBytes; i < sizeof buffer; ++i) {
        EXPECT_EQ(buffer[i], '#') << "written past the buffer at " << i << " for \"" << format << "\"";
    }
    return {bufferBytes > 0 ? std::string(buffer) : std::string(), length};
}

template <typename Argument>
std::string byThisMachine(const char* format, Argument argument)
{
    char buffer[capacity];
    (void)std::snprintf(buffer, sizeof buffer, format, argument);
    return buffer;
}

TEST(TextFormat, IntegersAsThisMachinesPrintfWritesThem)
{
    for (const int value : {0, 7, -7, 1280, -1280, INT_MAX, INT_MIN, INT_MIN + 1}) {
        for (const char* conversion : {"Attention, erreur OpenGL %d\n", "%i|"}) {
            const Formatted formatted = formatInto(capacity, conversion, value);
            const std::string expected = byThisMachine(conversion, value);
            EXPECT_EQ(formatted.text, expected) << value;
            EXPECT_EQ(formatted.length, expected.size()) << value;
        }
    }
    for (const unsigned value : {0u, 42u, UINT_MAX}) {
        EXPECT_EQ(formatInto(capacity, "[%u]", value).text, byThisMachine("[%u]", value)) << value;
    }
}

TEST(TextFormat, TextPercentSignsAndStrings)
{
    EXPECT_EQ(formatInto(capacity, "plain text\n").text, "plain text\n");
    EXPECT_EQ(formatInto(capacity, "100%% sure").text, "100% sure");
    EXPECT_EQ(formatInto(capacity, "<%s|%s>", "Deplacement de camera", "").text, "<Deplacement de camera|>");
    EXPECT_EQ(formatInto(capacity, "%s", static_cast<const char*>(nullptr)).text, "(null)");
    EXPECT_EQ(formatInto(capacity, "%d%s%u", -1, "x", 2u).text, "-1x2");
}

// A conversion it does not serve stops the formatting there: it and the
// rest of the format are written as they stand, no argument taken.
TEST(TextFormat, ConversionsItDoesNotServeAreWrittenAsTheyStand)
{
    struct Case {
        const char* format;
        const char* written;
    };
    const Case cases[] = {
        {"%x and %d", "%x and %d"},
        {"%d then %5d and %s", "12 then %5d and %s"},
        {"%ld", "%ld"},
        {"%f", "%f"},
        {"%-d", "%-d"},
        {"ends with %", "ends with %"},
    };
    for (const Case& c : cases) {
        const Formatted formatted = formatInto(capacity, c.format, 12, "never read");
        EXPECT_EQ(formatted.text, c.written) << c.format;
        EXPECT_EQ(formatted.length, std::string(c.written).size()) << c.format;
    }
}

TEST(TextFormat, CutsOffWhatTheBufferCannotHold)
{
    struct Case {
        std::size_t bufferBytes;
        const char* written;
    };
    const Case cases[] = {
        {12, "Attention, "},
        {27, "Attention, erreur OpenGL -"},
        {31, "Attention, erreur OpenGL -1280"},
        {32, "Attention, erreur OpenGL -1280\n"},
        {1, ""},
    };
    for (const Case& c : cases) {
        const Formatted formatted = formatInto(c.bufferBytes, "Attention, erreur OpenGL %d\n", -1280);
        EXPECT_EQ(formatted.text, c.written) << c.bufferBytes;
        EXPECT_EQ(formatted.length, std::string(c.written).size()) << c.bufferBytes;
    }
    const std::string longText(200, 'a');
    EXPECT_EQ(formatInto(capacity, "%s!", longText.c_str()).text, longText.substr(0, capacity - 1));
    EXPECT_EQ(formatInto(0, "%s", "nothing fits").length, 0u);
}

}  // namespace
