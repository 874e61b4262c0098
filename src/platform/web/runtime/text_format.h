// The formatting behind the web page's printf (standard_output.cpp), on its
// own so that it can be tested on this machine: the conversions the program
// prints with, into a buffer that it never overruns.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace textformat {

// Writes `format` with `arguments` into `buffer` as printf would, for plain
// text and %d, %i, %u, %s and %%: at most `capacity` - 1 characters, the
// rest cut off, then a terminating zero. Any other conversion (or a flag,
// width, precision or length) and everything after it are written as they
// stand, since the arguments could no longer be matched to the conversions.
// Returns the number of characters written, not counting the zero.
std::size_t formatText(char* buffer, std::size_t capacity, const char* format, std::va_list arguments);

}  // namespace textformat
