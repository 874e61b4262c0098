// What the project's docs name that the tree does not hold: paths, scripts and
// file names, links, ctest's tests and labels (-R, -L, -E), the build's
// options (-DWALKTHROUGH_...), the settings the tests and tools read
// (WALKTHROUGH_...), and test or target names in code (`format_js`).
//   staleNames(root, docs) -> ['README.md:12: tools/gone.sh (no such file or folder)', ...]
// `docs` are paths under `root`. What a build makes (build*/, node_modules/),
// system paths and placeholders (<version>, {16,32}, *) are not the tree's,
// and are left alone.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { basename, dirname, join, normalize, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

import { cmakeNames } from './cmake_names.mjs';

// What .gitignore keeps out of the tree: what builds and npm make.
const generated = (segment) => segment.startsWith('build') || segment === 'node_modules';

export function treeFiles(root) {
    const files = [];
    const walk = (folder) => {
        for (const entry of readdirSync(join(root, folder))) {
            const path = folder === '' ? entry : `${folder}/${entry}`;
            if (entry === '.git' || (folder === '' && generated(entry)) || entry === 'node_modules') {
                continue;
            }
            if (statSync(join(root, path)).isDirectory()) {
                walk(path);
            } else {
                files.push(path);
            }
        }
    };
    walk('');
    return files;
}

// The code of a document: its fenced blocks, line by line, and its inline
// spans (which may run over a line's end), each with the line it starts on.
function codeOf(text) {
    const code = [];
    const lines = text.split('\n');
    let fenced = false;
    const prose = lines.map((line, index) => {
        if (/^\s*```/.test(line)) {
            fenced = !fenced;
            return '';
        }
        if (fenced) {
            code.push({ line: index + 1, text: line, block: true });
            return '';
        }
        return line;
    });
    const rest = prose.join('\n');
    for (const span of rest.matchAll(/`([^`]+)`/g)) {
        code.push({
            line: rest.slice(0, span.index).split('\n').length,
            text: span[1].replace(/\n/g, ' '),
            block: false,
        });
    }
    return { code, prose: rest };
}

const lineAt = (text, index) => text.slice(0, index).split('\n').length;
const sourceExtensions = 'cpp|h|mjs|js|sh|cmake|md|json|jsonc';
const snakeCase = /^[a-z][a-z0-9]*(?:_[a-z0-9]+)+$/;
const ctestSelection =
    /(?:^|\s)(-R|-E|-L|-LE|--tests-regex|--exclude-regex|--label-regex|--label-exclude)\s+('[^']*'|"[^"]*"|[^\s`]+)/g;

export function staleNames(root, docs) {
    const files = treeFiles(root);
    const present = new Set(files);
    const folders = new Set(
        files.flatMap((file) =>
            file
                .split('/')
                .slice(0, -1)
                .map((_, i, parts) => parts.slice(0, i + 1).join('/')),
        ),
    );
    const topFolders = new Set([...folders].filter((folder) => !folder.includes('/')));
    const basenames = new Set([...files, ...folders].map((path) => basename(path)));
    const cmake = cmakeNames(
        root,
        files.filter((file) => basename(file) === 'CMakeLists.txt' || file.endsWith('.cmake')),
    );
    const testNames = [...cmake.tests];
    const cmakeWords = new Set([...cmake.tests, ...cmake.labels, ...cmake.targets, ...cmake.functions]);
    // Every word of the sources, for the settings they read: not the docs',
    // nor this check's, whose cases name what exists nowhere.
    const checkFolder = relative(root, dirname(fileURLToPath(import.meta.url))).replace(/\\/g, '/');
    const sourceWords = new Set(
        files
            .filter((file) => /\.(cpp|h|mjs|js|sh|cmake|txt|in)$|^\.ci\//.test(file))
            .filter((file) => !(dirname(file) === checkFolder && file.endsWith('.mjs')))
            .flatMap((file) => readFileSync(join(root, file), 'utf8').match(/\w+/g) ?? []),
    );
    const exists = (path) => present.has(path) || folders.has(path) || present.has(`${path}.cpp`);

    const stale = [];
    for (const doc of docs) {
        const text = readFileSync(join(root, doc), 'utf8');
        const { code, prose } = codeOf(text);
        const found = new Set();
        const report = (line, name, why) => {
            const entry = `${doc}:${line}: ${name} (${why})`;
            if (!found.has(entry)) {
                found.add(entry);
                stale.push(entry);
            }
        };

        // Paths of the tree, in code or in prose: those under one of its
        // top-level folders. A placeholder's part (<version>, {16,32}, *) is not one.
        // Link targets are checked below, from the document's own folder.
        const unlinked = prose.replace(/\]\(([^)\s]+)\)/g, (link) => ' '.repeat(link.length));
        const everything = [...code.filter((piece) => piece.block), { line: 1, text: unlinked, whole: true }];
        for (const piece of everything) {
            for (const match of piece.text.matchAll(/(?<![\w./$<>@:-])(?:\.\/)?([\w.-]+(?:\/[\w.+-]+)+)\/?/g)) {
                const after = piece.text[match.index + match[0].length] ?? '';
                const path = match[1].replace(/\.+$/, '');
                const top = path.split('/')[0];
                if (('{<*…$'.includes(after) && after !== '') || generated(top) || !topFolders.has(top)) {
                    continue;
                }
                if (!exists(normalize(path))) {
                    report(piece.whole ? lineAt(prose, match.index) : piece.line, path, 'no such file or folder');
                }
            }
        }

        // Links and pictures, relative to the document.
        for (const link of prose.matchAll(/\]\(([^)\s]+)\)/g)) {
            const target = link[1].replace(/#.*$/, '');
            if (target === '' || /^[a-z]+:/.test(target)) {
                continue;
            }
            const path = relative(root, join(root, dirname(doc), target)).replace(/\\/g, '/');
            if (!exists(path)) {
                report(lineAt(prose, link.index), target, 'the link leads nowhere');
            }
        }

        for (const { line, text: piece } of code) {
            // File names on their own: a script, a source, a document.
            for (const match of piece.matchAll(
                new RegExp(`(?<![\\w.\\/$<>-])([\\w-]+(?:\\.[\\w-]+)*\\.(?:${sourceExtensions}))(?![\\w\\/.-])`, 'g'),
            )) {
                if (!basenames.has(match[1])) {
                    report(line, match[1], 'no file of that name');
                }
            }
            // A dotfile or dot-folder (.clang-tidy, .ci), unless it is an extension (.mjs).
            if (/^\.[\w-]+$/.test(piece) && !basenames.has(piece) && !files.some((file) => file.endsWith(piece))) {
                report(line, piece, 'no file of that name');
            }
            // A test, label, target or function named in code.
            if (snakeCase.test(piece) && !cmakeWords.has(piece) && !sourceWords.has(piece)) {
                report(line, piece, 'no test, label, target or name of the sources');
            }
            // ctest's selections: each must select something.
            if (/\bctest\b/.test(piece) || /^-L?[LRE]\s/.test(piece)) {
                for (const [, option, quoted] of piece.matchAll(ctestSelection)) {
                    const value = quoted.replace(/^['"]|['"]$/g, '');
                    const labels = option === '-L' || option === '-LE' || option.startsWith('--label');
                    const pattern = new RegExp(value);
                    const selected = labels
                        ? [...cmake.labels].some((l) => pattern.test(l))
                        : testNames.some((t) => pattern.test(t));
                    if (!selected) {
                        report(line, `${option} ${value}`, labels ? 'no ctest label matches' : 'no ctest test matches');
                    }
                }
            }
            // The build's own options.
            for (const [, option] of piece.matchAll(/-D((?:WALKTHROUGH|CPACK)_\w+)=/g)) {
                if (!cmake.cacheVariables.has(option)) {
                    report(line, `-D${option}`, 'no such option in the CMake sources');
                }
            }
        }
        // The settings that the tests and tools read, wherever they are named.
        for (const match of text.matchAll(/\bWALKTHROUGH_[A-Z0-9_]+\b/g)) {
            if (!sourceWords.has(match[0]) && !cmake.cacheVariables.has(match[0])) {
                report(lineAt(text, match.index), match[0], 'no source reads it');
            }
        }
    }
    return stale;
}

// The project's docs: the three at the top and every page of docs/.
export function projectDocs(root) {
    const pages = existsSync(join(root, 'docs'))
        ? readdirSync(join(root, 'docs'))
              .filter((page) => page.endsWith('.md'))
              .map((page) => `docs/${page}`)
        : [];
    return ['README.md', 'ARCHITECTURE.md', 'CONTRIBUTING.md', ...pages.sort()];
}
