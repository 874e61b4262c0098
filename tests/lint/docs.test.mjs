// The docs name only what the tree holds: every path, script and file name,
// link, ctest test and label, build option and setting in README.md,
// ARCHITECTURE.md, CONTRIBUTING.md and docs/*.md. And the check itself, on a
// small tree of its own: what it must find, and what it must leave alone.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { projectDocs, staleNames } from './docs_check.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

describe('the docs', () => {
    test('name only what exists', () => {
        const stale = staleNames(root, projectDocs(root));
        assert.deepEqual(stale, [], `stale in the docs:\n${stale.join('\n')}`);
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
