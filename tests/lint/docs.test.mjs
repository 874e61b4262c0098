// The docs name only what the tree holds: every path, script and file name,
// link, ctest test and label, build option and setting in README.md,
// ARCHITECTURE.md, CONTRIBUTING.md and docs/*.md; and each figure they give
// that the code defines is the code's. And the checks themselves, on small
// trees of their own: what they must find, and what they must leave alone.
import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { projectDocs, staleNames, treeFiles } from './docs_check.mjs';
import { figureProblems, figureSources } from './docs_figures.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

describe('the docs', () => {
    test('name only what exists', () => {
        const stale = staleNames(root, projectDocs(root));
        assert.deepEqual(stale, [], `stale in the docs:\n${stale.join('\n')}`);
    });
    test('give the figures that the code defines', () => {
        const wrong = figureProblems(root, projectDocs(root));
        assert.deepEqual(wrong, [], `figures in the docs that the code does not give:\n${wrong.join('\n')}`);
    });
});

// A tree laid out as the project's is: tests defined through functions and
// foreach loops, one for each file that a glob finds, labels set in a
// function, a unit test's GoogleTest names, a test left out by an if() and a
// return() that a configuration would take.
const tree = {
    'CMakeLists.txt': `option(WALKTHROUGH_TESTS "Build the tests" ON)
set(WALKTHROUGH_WEB_PAGE "" CACHE FILEPATH "the page")
add_subdirectory(tests)
`,
    'tests/CMakeLists.txt': `function(fixture_display_test name)
  add_test(NAME \${name} COMMAND run \${ARGN})
endfunction()
function(fixture_unit_test name)
  add_executable(\${name} \${ARGN})
  gtest_discover_tests(\${name})
endfunction()
fixture_unit_test(rules_test unit/rules_test.cpp)
if(NOT WALKTHROUGH_TESTS)
  return()
endif()
# Each engine's test, labelled with it.
function(fixture_web_test name engine)
  fixture_display_test(\${name} node \${ARGN})
  set_tests_properties(\${name} PROPERTIES LABELS "web;web_\${engine}" TIMEOUT 600)
endfunction()
set(ENGINES chromium firefox)
file(GLOB PAGE_TESTS RELATIVE \${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS \${CMAKE_CURRENT_SOURCE_DIR}/web/page/*.test.mjs)
if(WALKTHROUGH_WEB_PAGE)
  foreach(engine \${ENGINES})
    foreach(pageTest \${PAGE_TESTS})
      cmake_path(GET pageTest STEM feature)
      fixture_web_test(web_page_\${engine}_\${feature} \${engine} \${pageTest})
    endforeach()
  endforeach()
endif()
add_test(NAME format_js COMMAND biome format)
set_property(TEST format_js APPEND PROPERTY LABELS lint)
`,
    'tests/unit/rules_test.cpp': 'TEST(CameraRules, StepsAlongTheHeading) {}\nTEST_F(Controls, EnterRedraws) {}\n',
    'tests/web/page/opens.test.mjs': '',
    'tests/web/page/touch.test.mjs': '',
    'tests/web/page/page_helper.mjs': '',
    'tools/build-web.sh': 'echo "$WALKTHROUGH_BROWSER"\n',
    'src/app/main.cpp': '',
    'docs/web.md': '',
    '.clang-tidy': '',
    '.ci/run': '',
};

describe('the docs check, on a small tree', () => {
    let fixture;
    before(() => {
        fixture = mkdtempSync(join(tmpdir(), 'docs-check-'));
        for (const [path, text] of Object.entries(tree)) {
            mkdirSync(dirname(join(fixture, path)), { recursive: true });
            writeFileSync(join(fixture, path), text);
        }
    });
    after(() => rmSync(fixture, { recursive: true, force: true }));

    // [what a doc says, what the check must report (line: name (why))]
    const cases = [
        ['Run `bash tools/build-web.sh`, then read src/app/main.cpp.', []],
        ['Run `bash tools/gone.sh`.', ['1: tools/gone.sh (no such file or folder)']],
        ['The frame is in\nsrc/render/frame.cpp, said in prose.', ['2: src/render/frame.cpp (no such file or folder)']],
        ['```sh\ncd build\nnode tests/web/old.test.mjs\n```', ['3: tests/web/old.test.mjs (no such file or folder)']],
        ['Folders: `src/app`, tests/unit/, `src/gone/`.', ['1: src/gone (no such file or folder)']],
        ['What builds make: `./build/src/app/walkthrough`, build-web/walkthrough.html.', []],
        ['Not the tree: `/usr/share/nodejs`, `GL/glut.h`, https://example.org/src/none.png.', []],
        ['Placeholders: `build-windows/walkthrough-<version>-win64.zip`, `src/app/*.cpp`.', []],
        ['See [the web page](docs/web.md) and [none](docs/none.md).', ['1: docs/none.md (the link leads nowhere)']],
        ['The runner, `opens.test.mjs`; the old one, `run_all.mjs`.', ['1: run_all.mjs (no file of that name)']],
        [
            'Configured by `.clang-tidy` and `.ci/run`, for each `.mjs`; not by `.clang-tidier`.',
            ['1: .clang-tidier (no file of that name)'],
        ],
        ['One engine: `ctest --test-dir build -R web_page_chromium`, `-L web_firefox`, `-L web`.', []],
        ['One file: `ctest -R web_page_firefox_touch`, in each engine `-R opens`; a rule `-R CameraRules.Steps`.', []],
        [
            'Gone: `ctest -R web_page_safari`, `-L opera`, `-R web_page_chromium_page_helper`.',
            [
                '1: -R web_page_safari (no ctest test matches)',
                '1: -L opera (no ctest label matches)',
                '1: -R web_page_chromium_page_helper (no ctest test matches)',
            ],
        ],
        [
            'The tests `format_js` and `lint_js`; the function `fixture_web_test`.',
            ['1: lint_js (no test, label, target or name of the sources)'],
        ],
        [
            '`cmake -S . -B build -DWALKTHROUGH_WEB_PAGE=x -DWALKTHROUGH_GONE=ON -DCMAKE_BUILD_TYPE=Debug`',
            ['1: -DWALKTHROUGH_GONE (no such option in the CMake sources)'],
        ],
        [
            '`WALKTHROUGH_BROWSER=firefox` chooses; WALKTHROUGH_ENGINE did once.',
            ['1: WALKTHROUGH_ENGINE (no source reads it)'],
        ],
    ];
    for (const [doc, expected] of cases) {
        test(doc, () => {
            writeFileSync(join(fixture, 'README.md'), doc);
            assert.deepEqual(
                staleNames(fixture, ['README.md']),
                expected.map((entry) => `README.md:${entry}`),
            );
        });
    }

    test('a link is followed from the page that gives it', () => {
        writeFileSync(join(fixture, 'docs/page.md'), '[the script](../tools/build-web.sh), [gone](../tools/gone.sh)\n');
        assert.deepEqual(staleNames(fixture, ['docs/page.md']), [
            'docs/page.md:1: ../tools/gone.sh (the link leads nowhere)',
        ]);
    });

    test('a document that is missing fails the check', () => {
        assert.throws(() => staleNames(fixture, ['ARCHITECTURE.md']), /ENOENT/);
    });
});

// Writes `files` (path: text) under a new temporary folder.
function fixtureTree(files) {
    const folder = mkdtempSync(join(tmpdir(), 'docs-figures-'));
    for (const [path, text] of Object.entries(files)) {
        mkdirSync(dirname(join(folder, path)), { recursive: true });
        writeFileSync(join(folder, path), text);
    }
    return folder;
}

describe('the figures check, on a small tree', () => {
    // Sources in each of the languages the figures are defined in, and a
    // table of their own.
    const sources = {
        'tools/build.sh': '#!/bin/sh\n# maximumBytes=1 in a comment\nmaximumBytes=73728\n',
        'src/gl/inputs.h': `namespace inputs {
struct Colour {
    float base[4];  // four; a comment's ; is no member
    unsigned char alpha;
};
constexpr int colours = 3;
struct Table {
    Colour colours[colours];
    int count;
};
constexpr int vectorBytes = 4 * sizeof(float);
constexpr int tableVectors = sizeof(Table) / vectorBytes;
constexpr float step = 0.1f;
}  // namespace inputs
`,
        'src/gl/walk.cpp': 'constexpr double pixelsPerStep = 5.0;\nPose start = {1.0f, 0.5f};\n',
        'tests/frame.test.mjs':
            'const quads = 400 + 100 * 6;\nconst draws = Math.ceil(101 / Math.floor((128 - 14) / 3));\n',
    };
    const table = {
        pageByteLimit: { files: ['tools/build.sh'], expression: 'maximumBytes' },
        colourBytes: { files: ['inputs.h'], expression: 'sizeof(Colour)' },
        tableVectors: { files: ['inputs.h'], expression: 'tableVectors' },
        stepPerPixel: { files: ['inputs.h', 'walk.cpp'], expression: 'step / pixelsPerStep' },
        startHeight: { files: ['walk.cpp'], pattern: /Pose start = \{[^,]+,([^}]+)\}/ },
        quads: { files: ['frame.test.mjs'], expression: 'quads' },
        draws: { files: ['frame.test.mjs'], expression: 'draws' },
    };
    let fixture;
    before(() => {
        fixture = fixtureTree(sources);
    });
    after(() => rmSync(fixture, { recursive: true, force: true }));

    // [what a doc says, what the check must report (line: what)]
    const cases = [
        [
            'At most <!-- figure:pageByteLimit -->73,728 bytes, <!-- figure:quads -->1,000 quads in ' +
                '<!-- figure:draws -->three draws, <!-- figure:colourBytes -->`20` bytes a colour,\n' +
                '<!-- figure:tableVectors -->4 vectors, <!-- figure:stepPerPixel -->0.02 a pixel, ' +
                '<!-- figure:startHeight -->0.5 high.',
            [],
        ],
        [
            'A limit of <!-- figure:pageByteLimit -->65,536 bytes.',
            ['1: pageByteLimit 65,536 (73728 in tools/build.sh)'],
        ],
        ['Grouped as one likes: <!-- figure:pageByteLimit -->73\u202f728, <!-- figure:pageByteLimit -->73728.', []],
        ['<!-- figure:draws -->Four draws.', ['1: draws Four (3 in tests/frame.test.mjs)']],
        ['<!-- figure:stepPerPixel -->0.020 a pixel, to the digit.', []],
        [
            'A step of <!-- figure:stepPerPixel -->0.025 a pixel.',
            ['1: stepPerPixel 0.025 (0.02 in src/gl/inputs.h and src/gl/walk.cpp)'],
        ],
        [
            '<!-- figure:pageBytes -->73,728 and <!-- figure:draws --> about 3.',
            ['1: figure:pageBytes (no such figure)', '1: figure:draws (no figure after the mark)'],
        ],
        [
            'The limit,\n73,728 bytes, 73728 in `maximumBytes=73728`; 173,728 and 73.728 are others.',
            [
                "2: 73,728 (pageByteLimit's figure, unmarked)",
                "2: 73728 (pageByteLimit's figure, unmarked)",
                "2: 73728 (pageByteLimit's figure, unmarked)",
            ],
        ],
        ['A block cannot hold a mark:\n```sh\necho 73728\n```\n', []],
    ];
    for (const [doc, expected] of cases) {
        test(doc, () => {
            writeFileSync(join(fixture, 'README.md'), doc);
            assert.deepEqual(
                figureProblems(fixture, ['README.md'], table),
                expected.map((entry) => `README.md:${entry}`),
            );
        });
    }

    test('a source is found by its name wherever it has moved, and only where there is one of that name', () => {
        const moved = fixtureTree({
            ...sources,
            'src/gl/inputs.h': '',
            'src/pipeline/inputs.h': sources['src/gl/inputs.h'],
        });
        try {
            writeFileSync(join(moved, 'README.md'), '<!-- figure:tableVectors -->4 vectors');
            const colours = { tableVectors: table.tableVectors };
            assert.deepEqual(figureProblems(moved, ['README.md'], colours), [
                'tableVectors: inputs.h (several: src/gl/inputs.h, src/pipeline/inputs.h)',
            ]);
            rmSync(join(moved, 'src/gl/inputs.h'));
            assert.deepEqual(figureProblems(moved, ['README.md'], colours), []);
            rmSync(join(moved, 'src/pipeline/inputs.h'));
            assert.deepEqual(figureProblems(moved, ['README.md'], colours), ['tableVectors: inputs.h (no such file)']);
        } finally {
            rmSync(moved, { recursive: true, force: true });
        }
    });

    test('a figure whose name the code no longer defines fails the check', () => {
        writeFileSync(join(fixture, 'README.md'), '');
        const gone = { frameVectors: { files: ['inputs.h'], expression: 'frameVectors' } };
        assert.deepEqual(figureProblems(fixture, ['README.md'], gone), [
            'frameVectors: in src/gl/inputs.h, frameVectors is defined in none of them',
        ]);
    });
});

// The project's own docs, table and sources, copied: a new page limit in
// tools/build-web.sh, the docs left as they are, fails the check at each
// doc that gives the limit.
test('the docs check fails when the page limit changes in tools/build-web.sh and the docs do not', () => {
    const wanted = new Set(
        Object.values(figureSources).flatMap((source) => source.files.map((file) => basename(file))),
    );
    const copied = [
        ...projectDocs(root),
        ...treeFiles(root).filter((file) => wanted.has(basename(file)) || file === 'tools/build-web.sh'),
    ];
    const copy = mkdtempSync(join(tmpdir(), 'docs-figures-'));
    try {
        for (const file of copied) {
            mkdirSync(dirname(join(copy, file)), { recursive: true });
            copyFileSync(join(root, file), join(copy, file));
        }
        assert.deepEqual(figureProblems(copy, projectDocs(copy)), []);
        const script = join(copy, 'tools/build-web.sh');
        const build = readFileSync(script, 'utf8');
        assert.match(build, /^maximumBytes=73728$/m);
        writeFileSync(script, build.replace(/^maximumBytes=73728$/m, 'maximumBytes=70000'));
        const wrong = figureProblems(copy, projectDocs(copy));
        assert.ok(wrong.length >= 2, wrong.join('\n'));
        for (const problem of wrong) {
            assert.match(problem, /^[\w/.]+\.md:\d+: pageByteLimit 73,728 \(70000 in tools\/build-web\.sh\)$/);
        }
        assert.ok(wrong.some((problem) => problem.startsWith('ARCHITECTURE.md:')));
        assert.ok(wrong.some((problem) => problem.startsWith('docs/web.md:')));
    } finally {
        rmSync(copy, { recursive: true, force: true });
    }
});
