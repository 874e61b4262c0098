// The page's side of the backend's WebGL (webgl_context.cpp, webgl_mirror.cpp):
// whether the browser has WebGL and still has its context, and the shader's
// two uniform arrays, each handed to the vertex shader in one call, read
// straight from the program's memory through a view made once for each
// place and length sent (the program's memory never moves or grows).
// Emscripten's glGetUniformLocation and glUniform4fv would do the same
// through a table of every uniform's locations and a new view at each call.
mergeInto(LibraryManager.library, {
    // A browser with WebGL turned off may not even name its context.
    browserHasWebgl: function () {
        return typeof WebGLRenderingContext === 'function';
    },

    webglContextLost: function () {
        return GLctx.isContextLost();
    },

    $uniformArrays: { locations: [], views: {} },

    // Once a shader program is linked (again, after a lost context): where
    // its arrays are, in the order of webgl_calls.h's UniformArray.
    findUniformArrays__deps: ['$GL', '$uniformArrays'],
    findUniformArrays: function (program) {
        uniformArrays.locations = ['sharedVectors', 'drawTables'].map((name) =>
            GLctx.getUniformLocation(GL.programs[program], name),
        );
    },

    // `vectors` vec4s from `values` on, into the array from its start.
    sendUniformArray__deps: ['$uniformArrays'],
    sendUniformArray: function (array, vectors, values) {
        const views = uniformArrays.views;
        const place = `${values} ${vectors}`;
        views[place] = views[place] || HEAPF32.subarray(values >> 2, (values >> 2) + 4 * vectors);
        GLctx.uniform4fv(uniformArrays.locations[array], views[place]);
    },
});
