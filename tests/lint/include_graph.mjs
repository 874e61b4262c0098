// The graph of what the sources under src/ take from one another, and its
// circles. An arrow goes from a file to each file it takes from:
// - C++'s #include "…", found as the compiler finds it: beside the including
//   file, else the one file under src/ whose path ends so (the include
//   directories that the CMake libraries give all lie under src/), the
//   nearest to the including file if there are several;
// - JavaScript's import and export … from with a relative path;
// - an Emscripten JavaScript library's dependencies (name__deps,
//   autoAddDeps) on what another library of src/ defines.
// A module is a file, a header and its .cpp beside it being one: a header
// included by its own .cpp is no circle, but two modules that each take
// from the other are. A folder is the files it holds itself, and two folders
// whose files take from each other are a circle too.
//   graphProblems(root) -> ['circle of files: src/a/x -> src/a/y -> src/a/x (src/a/x.cpp:3 includes "y.h"; …)', ...]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, posix } from 'node:path';

function sourceFiles(root, folder) {
    const files = [];
    const walk = (path) => {
        for (const entry of readdirSync(join(root, path)).sort()) {
            const child = `${path}/${entry}`;
            if (statSync(join(root, child)).isDirectory()) {
                walk(child);
            } else if (/\.(h|cpp|js|mjs)$/.test(entry)) {
                files.push(child);
            }
        }
    };
    walk(folder);
    return files;
}

const lineAt = (text, index) => text.slice(0, index).split('\n').length;
const folderOf = (file) => posix.dirname(file);
// A header and its .cpp are one module.
const moduleOf = (file) => file.replace(/\.(h|cpp)$/, '');

// The files of `files` that a C++ include names, as the compiler would take it.
function includedFile(files, from, name) {
    const beside = posix.normalize(posix.join(folderOf(from), name));
    if (files.includes(beside)) {
        return { file: beside };
    }
    const found = files.filter((file) => file.endsWith(`/${name}`));
    const shared = (file) => {
        const [a, b] = [file.split('/'), from.split('/')];
        let common = 0;
        while (common < a.length && a[common] === b[common]) {
            common += 1;
        }
        return common;
    };
    const nearest = Math.max(...found.map(shared));
    const best = found.filter((file) => shared(file) === nearest);
    if (best.length > 1) {
        return { ambiguous: best };
    }
    return { file: best[0] };
}

// Every arrow: { from, to, line, what } and the includes that name several files.
function arrows(root, folder) {
    const files = sourceFiles(root, folder);
    const texts = new Map(files.map((file) => [file, readFileSync(join(root, file), 'utf8')]));
    const found = [];
    const problems = [];
    // What each JavaScript library defines: its top-level keys.
    const definedBy = new Map();
    for (const [file, text] of texts) {
        const library = text.match(/(?:mergeInto\(LibraryManager\.library,|addToLibrary\()\s*\{\n([ \t]*)/);
        if (!library) {
            continue;
        }
        for (const key of text.matchAll(new RegExp(`^${library[1]}(\\$?[A-Za-z_]\\w*)\\s*:`, 'gm'))) {
            if (!/__(?:deps|sig|postset|proxy|async|i53abi)$/.test(key[1])) {
                definedBy.set(key[1], [...(definedBy.get(key[1]) ?? []), file]);
            }
        }
    }
    for (const [file, text] of texts) {
        if (/\.(h|cpp)$/.test(file)) {
            for (const include of text.matchAll(/^[ \t]*#[ \t]*include[ \t]*"([^"]+)"/gm)) {
                const line = lineAt(text, include.index);
                const { file: to, ambiguous } = includedFile(files, file, include[1]);
                if (ambiguous) {
                    problems.push(`${file}:${line}: "${include[1]}" could be any of ${ambiguous.join(', ')}`);
                } else if (to) {
                    found.push({ from: file, to, line, what: `includes "${include[1]}"` });
                }
            }
            continue;
        }
        const imports =
            /^[ \t]*(?:import|export)\b[^'"`;]*?(?:\bfrom[ \t]*)?['"](\.{1,2}\/[^'"]+)['"]|\bimport\(\s*['"](\.{1,2}\/[^'"]+)['"]\s*\)/gm;
        for (const imported of text.matchAll(imports)) {
            const to = posix.normalize(posix.join(folderOf(file), imported[1] ?? imported[2]));
            if (texts.has(to)) {
                found.push({
                    from: file,
                    to,
                    line: lineAt(text, imported.index),
                    what: `imports ${imported[1] ?? imported[2]}`,
                });
            }
        }
        const dependencies = [
            ...[...text.matchAll(/__deps\s*:\s*\[([^\]]*)\]/g)].map((deps) => [deps.index, deps[1]]),
            ...[...text.matchAll(/\bautoAddDeps\(\s*[\w.$]+\s*,([^)]*)\)/g)].map((deps) => [deps.index, deps[1]]),
        ];
        for (const [index, list] of dependencies) {
            for (const [, name] of list.matchAll(/['"](\$?\w+)['"]/g)) {
                for (const to of (definedBy.get(name) ?? []).filter((defining) => defining !== file)) {
                    found.push({ from: file, to, line: lineAt(text, index), what: `depends on ${name}` });
                }
            }
        }
    }
    return { arrows: found, problems };
}

// Each circle of a graph ({ node: Map(next node -> an arrow) }): for each
// set of nodes that reach one another (Tarjan's), the shortest way round
// from its first node, as the arrows that make it.
function circlesOf(graph) {
    const index = new Map();
    const low = new Map();
    const stack = [];
    const onStack = new Set();
    const groups = [];
    let next = 0;
    const visit = (node) => {
        index.set(node, next);
        low.set(node, next);
        next += 1;
        stack.push(node);
        onStack.add(node);
        for (const to of graph.get(node)?.keys() ?? []) {
            if (!index.has(to)) {
                visit(to);
                low.set(node, Math.min(low.get(node), low.get(to)));
            } else if (onStack.has(to)) {
                low.set(node, Math.min(low.get(node), index.get(to)));
            }
        }
        if (low.get(node) === index.get(node)) {
            const group = [];
            let member;
            do {
                member = stack.pop();
                onStack.delete(member);
                group.push(member);
            } while (member !== node);
            if (group.length > 1) {
                groups.push(new Set(group));
            }
        }
    };
    for (const node of [...graph.keys()].sort()) {
        if (!index.has(node)) {
            visit(node);
        }
    }
    return groups.map((group) => {
        const start = [...group].sort()[0];
        const cameFrom = new Map([[start, null]]);
        const queue = [start];
        while (queue.length > 0) {
            const node = queue.shift();
            for (const to of [...(graph.get(node)?.keys() ?? [])].sort()) {
                if (to === start) {
                    const way = [graph.get(node).get(start)];
                    for (let at = node; cameFrom.get(at) !== null; at = cameFrom.get(at)) {
                        way.unshift(graph.get(cameFrom.get(at)).get(at));
                    }
                    return way;
                }
                if (group.has(to) && !cameFrom.has(to)) {
                    cameFrom.set(to, node);
                    queue.push(to);
                }
            }
        }
        throw new Error(`no way round ${start}`);
    });
}

// The graph between the nodes that `nodeOf` gives each file, one arrow (the
// first found) standing for each pair; a node's arrows to itself left out.
function graphOf(found, nodeOf) {
    const graph = new Map();
    for (const arrow of found) {
        const [from, to] = [nodeOf(arrow.from), nodeOf(arrow.to)];
        if (from !== to) {
            const out = graph.get(from) ?? new Map();
            if (!out.has(to)) {
                out.set(to, arrow);
            }
            graph.set(from, out);
        }
    }
    return graph;
}

const told = (kind, nodeOf) => (way) =>
    `circle of ${kind}: ${[...way.map((arrow) => nodeOf(arrow.from)), nodeOf(way[0].from)].join(' -> ')} (${way
        .map((arrow) => `${arrow.from}:${arrow.line} ${arrow.what}`)
        .join('; ')})`;

export function graphProblems(root, folder = 'src') {
    const { arrows: found, problems } = arrows(root, folder);
    return [
        ...problems,
        ...circlesOf(graphOf(found, moduleOf)).map(told('files', moduleOf)),
        ...circlesOf(graphOf(found, folderOf)).map(told('folders', folderOf)),
    ];
}
