#include "text_format.h"

namespace textformat {

namespace {

// A buffer filled from the start, never past its last place, which keeps the zero.
struct Output {
    char* buffer;
    std::size_t capacity;
    std::size_t used;
};

void put(Output& output, char character)
{
    if (output.used + 1 < output.capacity) {
        output.buffer[output.used++] = character;
    }
}

void putText(Output& output, const char* text)
{
    for (; *text != '\0'; ++text) {
        put(output, *text);
    }
}

// Decimal digits, most significant first; `negative` puts a minus sign before them.
void putDecimal(Output& output, unsigned value, bool negative)
{
    char digits[16];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (negative) {
        put(output, '-');
    }
    while (count > 0) {
        put(output, digits[--count]);
    }
}

}  // namespace

std::size_t formatText(char* buffer, std::size_t capacity, const char* format, std::va_list arguments)
{
    Output output = {buffer, capacity, 0};
    if (capacity == 0) {
        return 0;
    }
    const char* at = format;
    for (; *at != '\0'; ++at) {
        if (*at != '%') {
            put(output, *at);
            continue;
        }
        const char conversion = at[1];
        if (conversion == 'd' || conversion == 'i') {
            const int value = va_arg(arguments, int);
            // The magnitude as unsigned, which holds that of INT_MIN too.
            const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
            putDecimal(output, magnitude, value < 0);
        } else if (conversion == 'u') {
            putDecimal(output, va_arg(arguments, unsigned), false);
        } else if (conversion == 's') {
            const char* const text = va_arg(arguments, const char*);
            putText(output, text != nullptr ? text : "(null)");
        } else if (conversion == '%') {
            put(output, '%');
        } else {
            break;
        }
        ++at;
    }
    putText(output, at);
    buffer[output.used] = '\0';
    return output.used;
}

}  // namespace textformat
