// src/'s include and import graph has no circle of files or of folders. And
// the check itself, on small trees of its own: the circles it must find, and
// what it must take for no circle.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';

import { graphProblems } from './include_graph.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

test("src's includes and imports make no circle of files or of folders", () => {
    const problems = graphProblems(root);
    assert.deepEqual(problems, [], problems.join('\n'));
});

// [what the tree is, its files (path: text), what the check must report]
const cases = [
    [
        'a header included by its own .cpp, a folder including its subfolder, and system headers',
        {
            'src/camera/camera.h': '#pragma once\n#include <cmath>\n',
            'src/camera/camera.cpp': '#include "camera.h"\n#include "GL/glut.h"\n',
            'src/render/scene.h': '#include "camera.h"\n',
            'src/render/scene.cpp': '#include "scene.h"\n#include "gl/lines.h"\n#include "camera.h"\n',
            'src/render/gl/lines.h': '#include <vector>\n',
            'src/render/gl/lines.cpp': '#include "lines.h"\n#include "../../camera/camera.h"\n',
            'src/page/tools.mjs': "import { readFileSync } from 'node:fs';\nimport { helper } from './helper.mjs';\n",
            'src/page/helper.mjs': "export const helper = 1;\nexport * from 'node:path';\n",
        },
        [],
    ],
    [
        'two files that include each other',
        {
            'src/web/draw.h': '',
            'src/web/draw.cpp': '#include "draw.h"\n\n#include "light.h"\n',
            'src/web/light.h': '',
            'src/web/light.cpp': '#include "light.h"\n#include "draw.h"\n',
        },
        [
            'circle of files: src/web/draw -> src/web/light -> src/web/draw ' +
                '(src/web/draw.cpp:3 includes "light.h"; src/web/light.cpp:2 includes "draw.h")',
        ],
    ],
    [
        'three headers in a ring',
        {
            'src/a.h': '#include "b.h"\n',
            'src/b.h': '#include "sub/c.h"\n',
            'src/sub/c.cpp': '#include "c.h"\n#include "../a.h"\n',
            'src/sub/c.h': '',
        },
        [
            'circle of files: src/a -> src/b -> src/sub/c -> src/a ' +
                '(src/a.h:1 includes "b.h"; src/b.h:1 includes "sub/c.h"; src/sub/c.cpp:2 includes "../a.h")',
            'circle of folders: src -> src/sub -> src ' +
                '(src/b.h:1 includes "sub/c.h"; src/sub/c.cpp:2 includes "../a.h")',
        ],
    ],
    [
        'two folders whose files include each other, with no circle of files',
        {
            'src/gl/matrices.cpp': '#include "buffers.h"\n',
            'src/gl/lights.h': '',
            'src/backend/buffers.h': '',
            'src/backend/reset.cpp': '#include "lights.h"\n',
        },
        [
            'circle of folders: src/backend -> src/gl -> src/backend ' +
                '(src/backend/reset.cpp:1 includes "lights.h"; src/gl/matrices.cpp:1 includes "buffers.h")',
        ],
    ],
    [
        'an include found in the nearest folder of those that hold a file of its name',
        {
            'src/web/backend/shader.h': '#include "draw.h"\n',
            'src/web/gl/draw.h': '',
            'src/web/gl/draw.cpp': '#include "shader.h"\n',
            'src/page/shader.h': '',
        },
        [
            'circle of files: src/web/backend/shader -> src/web/gl/draw -> src/web/backend/shader ' +
                '(src/web/backend/shader.h:1 includes "draw.h"; src/web/gl/draw.cpp:1 includes "shader.h")',
            'circle of folders: src/web/backend -> src/web/gl -> src/web/backend ' +
                '(src/web/backend/shader.h:1 includes "draw.h"; src/web/gl/draw.cpp:1 includes "shader.h")',
        ],
    ],
    [
        'an include that two folders as near could answer',
        {
            'src/app/main.cpp': '#include "window.h"\n',
            'src/glut/window.h': '',
            'src/page/window.h': '',
            'src/page/panel.cpp': '#include "window.h"\n',
        },
        ['src/app/main.cpp:1: "window.h" could be any of src/glut/window.h, src/page/window.h'],
    ],
    [
        'modules that import each other',
        {
            'src/tools/minify.mjs': "import { seal } from './seal.mjs';\n",
            'src/tools/seal.mjs': "// sealed\nimport {\n    minify,\n} from './minify.mjs';\n",
        },
        [
            'circle of files: src/tools/minify.mjs -> src/tools/seal.mjs -> src/tools/minify.mjs ' +
                '(src/tools/minify.mjs:1 imports ./seal.mjs; src/tools/seal.mjs:2 imports ./minify.mjs)',
        ],
    ],
    [
        "JavaScript libraries that depend on each other's functions",
        {
            'src/glut/glut_page.js':
                'mergeInto(LibraryManager.library, {\n    $canvasWindow: { canvas: null },\n' +
                "    prepareCanvas__deps: ['$canvasWindow', '$GL', '$uniformArrays'],\n    prepareCanvas: function () {},\n});\n",
            'src/backend/webgl_page.js':
                "addToLibrary({\n    $uniformArrays: { views: [] },\n    $restore__deps: ['$canvasWindow'],\n" +
                '    $restore: function () {},\n});\n',
        },
        [
            'circle of files: src/backend/webgl_page.js -> src/glut/glut_page.js -> src/backend/webgl_page.js ' +
                '(src/backend/webgl_page.js:3 depends on $canvasWindow; ' +
                'src/glut/glut_page.js:3 depends on $uniformArrays)',
            'circle of folders: src/backend -> src/glut -> src/backend ' +
                '(src/backend/webgl_page.js:3 depends on $canvasWindow; ' +
                'src/glut/glut_page.js:3 depends on $uniformArrays)',
        ],
    ],
];

describe('the graph check, on small trees', () => {
    for (const [name, files, expected] of cases) {
        test(name, () => {
            const tree = mkdtempSync(join(tmpdir(), 'include-graph-'));
            try {
                for (const [path, text] of Object.entries(files)) {
                    mkdirSync(dirname(join(tree, path)), { recursive: true });
                    writeFileSync(join(tree, path), text);
                }
                assert.deepEqual(graphProblems(tree), expected);
            } finally {
                rmSync(tree, { recursive: true, force: true });
            }
        });
    }
});
