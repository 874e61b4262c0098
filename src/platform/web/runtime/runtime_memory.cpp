// The memory that Emscripten's runtime asks for, in place of an allocator
// (the page links with MALLOC=none): the program allocates nothing, and the
// runtime's HTML5 API takes one record for each kind of event it reports
// (keys, mouse, wheel, touches: about 2 kB in all), once, and keeps it for
// the whole run. A fixed block serves them.
#include <cstddef>

namespace {

constexpr std::size_t runtimeMemoryBytes = 4096;  // about twice what the records take
constexpr std::size_t recordAlignment = alignof(std::max_align_t);

struct RuntimeMemory {
    alignas(recordAlignment) unsigned char bytes[runtimeMemoryBytes];
    std::size_t used;
};

RuntimeMemory runtimeMemory = {};

}  // namespace

// A request past the block stops the program there and then, rather than
// leave the runtime to write its record over address 0.
extern "C" void* malloc(std::size_t size)
{
    const std::size_t rounded = (size + recordAlignment - 1) / recordAlignment * recordAlignment;
    if (rounded > runtimeMemoryBytes - runtimeMemory.used) {
        __builtin_trap();
    }
    void* const record = runtimeMemory.bytes + runtimeMemory.used;
    runtimeMemory.used += rounded;
    return record;
}

// Nothing frees a record, but Emscripten exports free with malloc.
extern "C" void free(void* /*record*/) {}
