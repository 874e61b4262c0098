// The pipeline's one context, with OpenGL's initial values: identity
// matrices, everything off, light 0 white from +Z, the default material, a
// white colour and a normal along +Z.
#include "pipeline_context.h"

namespace fixedfunction {

Context context = {
    {{identityMatrix}, 0},
    {{identityMatrix, {1, 0, 0, 0, 1, 0, 0, 0, 1}, true, 0}},
    {{identityMatrix}, 0},
    &context.modelView,
    {false, false, false},
    {0, 0, 0, 0},
    {{0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 1, 0}},
    {{0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}},
    {255, 255, 255, 255},
    {0, 0, 1},
    {},
    {},
    {noPrimitive, 0, 0, 0, 0},
    {},
    0,
    {},
};

}  // namespace fixedfunction
