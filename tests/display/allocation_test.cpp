// The frame and the input path allocate nothing on the heap in the program's
// own code. Every malloc, calloc, realloc and operator new of this process is
// counted while a window is open, but only those called from code linked
// into this executable: the program's libraries are, while OpenGL, GLU, GLUT
// and the C and C++ runtimes are shared libraries and allocate as they like.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "camera.h"
#include "controls.h"
#include "input_callbacks.h"
#include "opengl.h"
#include "reshape.h"
#include "scene.h"
#include "test_window.h"

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
extern const char __executable_start;
extern const char etext;
}

namespace {

bool counting = false;
int ownAllocations = 0;

void noteCaller(const void* caller)
{
    const char* address = static_cast<const char*>(caller);
    if (counting && address >= &__executable_start && address < &etext) {
        ++ownAllocations;
    }
}

}  // namespace

extern "C" {
void* malloc(std::size_t size)
{
    noteCaller(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size)
{
    noteCaller(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size)
{
    noteCaller(__builtin_return_address(0));
    return __libc_realloc(pointer, size);
}
}

// operator new counts its own caller, not itself.
void* operator new(std::size_t size)
{
    noteCaller(__builtin_return_address(0));
    void* memory = __libc_malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        std::abort();
    }
    return memory;
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

template <typename Work>
int allocationsDuring(Work work)
{
    ownAllocations = 0;
    counting = true;
    work();
    counting = false;
    return ownAllocations;
}

class Allocations : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        openTestWindow("allocation_test", 450, 200, 0, 0);
        reshapeWindow(450, 200);
        displayFrame();  // the driver's first-frame work, out of the way
    }
};

TEST_F(Allocations, TheCounterSeesThisExecutablesAllocations)
{
    EXPECT_EQ(allocationsDuring([] {
                  int* volatile number = new int(1);
                  delete number;
              }),
              1);
    EXPECT_EQ(allocationsDuring([] {
                  void* volatile memory = std::malloc(16);
                  std::free(memory);
              }),
              1);
}

TEST_F(Allocations, FramesReshapesAndInputAllocateNothing)
{
    const int allocations = allocationsDuring([] {
        for (int i = 0; i < 3; ++i) {
            reshapeWindow(450 + i, 200);
            displayFrame();
        }
        for (int key : {GLUT_KEY_LEFT, GLUT_KEY_UP, GLUT_KEY_RIGHT, GLUT_KEY_DOWN, GLUT_KEY_F1}) {
            handleSpecialKey(key, 0, 0);
        }
        handleKey(13, 0, 0);
        handleKey('a', 0, 0);
        handleMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
        handleMouseMotion(30, 5);
        handleMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 30, 5);
        displayFrame();
    });
    EXPECT_EQ(allocations, 0);
}

}  // namespace
