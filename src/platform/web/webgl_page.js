// The page's side of the pipeline's WebGL (webgl_backend.cpp): the states of
// a draw handed to the vertex shader's uniform array in one call, read
// straight from the program's memory. Emscripten's glGetUniformLocation and
// glUniform4fv would do the same through a table of every uniform's
// locations, which the one array needs not.
mergeInto(LibraryManager.library, {
    $drawStates: { location: null },

    // Once a shader program is linked (again, after a lost context): where
    // its array u is.
    findDrawStates__deps: ['$GL', '$drawStates'],
    findDrawStates: function (program) {
        drawStates.location = GLctx.getUniformLocation(GL.programs[program], 'u');
    },

    // `vectors` vec4s from `states` on, into u from its start.
    sendDrawStates__deps: ['$drawStates'],
    sendDrawStates: function (states, vectors) {
        GLctx.uniform4fv(drawStates.location, HEAPF32.subarray(states >> 2, (states >> 2) + 4 * vectors));
    },
});
