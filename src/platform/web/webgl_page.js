// The page's side of the pipeline's WebGL (webgl_backend.cpp): its two
// uniform arrays, each handed to the vertex shader in one call, read
// straight from the program's memory through a view made once for each
// length sent. Emscripten's glGetUniformLocation and glUniform4fv would do
// the same through a table of every uniform's locations and a new view at
// each call.
mergeInto(LibraryManager.library, {
    $uniformArrays: { locations: [], views: [[], []] },

    // Once a shader program is linked (again, after a lost context): where
    // its arrays are, numbered as webgl_backend.cpp numbers them.
    findUniformArrays__deps: ['$GL', '$uniformArrays'],
    findUniformArrays: function (program) {
        uniformArrays.locations = ['sharedVectors', 'drawTables'].map((name) =>
            GLctx.getUniformLocation(GL.programs[program], name),
        );
    },

    // `vectors` vec4s from `values` on, into the array from its start. Each
    // array is sent from one place in memory, which never moves.
    sendUniformArray__deps: ['$uniformArrays'],
    sendUniformArray: function (array, vectors, values) {
        const views = uniformArrays.views[array];
        views[vectors] = views[vectors] || HEAPF32.subarray(values >> 2, (values >> 2) + 4 * vectors);
        GLctx.uniform4fv(uniformArrays.locations[array], views[vectors]);
    },
});
