// What WebGL's buffers and uniforms hold, as the backend last sent them
// (webgl_mirror.cpp); plain C++ that the tests build for this machine too.
#pragma once

namespace webgl {

// The context is new: its buffers and uniforms hold nothing, and the next
// draws send everything.
void forgetWhatWebglHolds();

}  // namespace webgl
