// The program's standard output on the page: printf, small in place of the
// C library's, which would bring its whole formatting and FILE machinery for
// the program's one line. Each complete line goes to the page's print
// (Module.print) without its newline, as Emscripten's own standard output
// hands it; a line's start waits for its newline, and a line longer than the
// buffer loses its end.
#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include "text_format.h"

extern "C" void printLine(const char* line);  // standard_output.js

namespace {

constexpr std::size_t lineBytes = 256;

struct StandardOutput {
    char formatted[lineBytes];
    char line[lineBytes];
    std::size_t lineUsed;
};

StandardOutput standardOutput = {};

// Formats into the buffer, then hands on each line it completes.
int printFormatted(const char* format, std::va_list arguments)
{
    const std::size_t length = textformat::formatText(standardOutput.formatted, lineBytes, format, arguments);
    for (std::size_t i = 0; i < length; ++i) {
        const char character = standardOutput.formatted[i];
        if (character == '\n') {
            standardOutput.line[standardOutput.lineUsed] = '\0';
            printLine(standardOutput.line);
            standardOutput.lineUsed = 0;
        } else if (standardOutput.lineUsed + 1 < lineBytes) {
            standardOutput.line[standardOutput.lineUsed++] = character;
        }
    }
    return static_cast<int>(length);
}

}  // namespace

// The name the compiler gives a call of printf with no floating-point
// argument (Emscripten's integer-only printf), the only name the program's
// calls have once optimised.
extern "C" int iprintf(const char* __restrict format, ...)
{
    std::va_list arguments = {};
    va_start(arguments, format);
    const int length = printFormatted(format, arguments);
    va_end(arguments);
    return length;
}

// And printf itself, which an unoptimised build calls.
extern "C" int printf(const char* __restrict format, ...) __attribute__((alias("iprintf")));

// Nothing is kept back to flush: a complete line is printed at once, and
// the page shows no part of a line before its newline.
extern "C" int fflush(std::FILE* /*stream*/) { return 0; }
