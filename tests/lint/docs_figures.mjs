// The figures that the docs give and the code defines, each checked against
// the code. A doc marks a figure where it gives it:
//   never more than <!-- figure:pageByteLimit -->73,728 bytes
// and `figureSources` says where the code defines each one: the files that
// hold it (found by name anywhere in the tree, so that a file may move) and
// the expression, in the files' own names, that gives it; or a pattern whose
// first group is that expression.
//   figureProblems(root, docs) -> ['README.md:27: windowWidth 460 (450 in src/app/window_settings.h)', ...]
// A figure too long to be a coincidence (five digits or more) may not stand
// unmarked in a doc's prose, so that a new mention cannot escape the check.
import { readFileSync } from 'node:fs';
import { basename, join } from 'node:path';

import { treeFiles } from './docs_check.mjs';

export const figureSources = {
    pageByteLimit: { files: ['tools/build-web.sh'], expression: 'maximumBytes' },
    drawsPerFrame: { files: ['batching.test.mjs'], expression: 'draws' },
    quadsPerFrame: { files: ['batching.test.mjs'], expression: 'quads' },
    firstFrameBytes: { files: ['batching.test.mjs'], expression: 'firstFrameBytes' },
    vertexBytes: { files: ['shader_inputs.h'], expression: 'sizeof(Vertex)' },
    sharedVectors: { files: ['shader_inputs.h'], expression: 'sharedVectorsLength' },
    drawTableVectors: { files: ['shader_inputs.h'], expression: 'drawTablesLength' },
    lightingsPerDraw: { files: ['shader_inputs.h'], expression: 'lightingsPerDraw' },
    runtimeMemoryBytes: { files: ['runtime_memory.cpp'], expression: 'runtimeMemoryBytes' },
    windowWidth: { files: ['window_settings.h'], expression: 'width' },
    windowHeight: { files: ['window_settings.h'], expression: 'height' },
    windowX: { files: ['window_settings.h'], expression: 'x' },
    windowY: { files: ['window_settings.h'], expression: 'y' },
    floorSquares: { files: ['scene.h'], expression: 'floorSquares' },
    pillarCount: { files: ['scene.h'], expression: 'pillarCount' },
    eyeHeight: { files: ['camera.cpp'], pattern: /CameraState camera = \{(?:[^,}]+,){3}([^,}]+)/ },
    arrowStep: { files: ['camera.h'], expression: 'arrowStep' },
    arrowTurn: { files: ['camera.h'], expression: 'arrowTurn' },
    dragStepPerPixel: { files: ['camera.h', 'camera.cpp'], expression: 'arrowStep / dragPixelsPerStep' },
    dragPixelsPerRadian: { files: ['camera.cpp'], expression: 'dragPixelsPerRadian' },
    keyRepeatDelay: { files: ['screen_keys.js'], expression: 'firstRepeat' },
    keyRepeatInterval: { files: ['screen_keys.js'], expression: 'repeatEvery' },
};

// A figure as a doc writes it: digits, grouped by commas or narrow spaces,
// or a small number in words.
const numberWords = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten'];
const wordValues = new Map([...numberWords.map((word, value) => [word, value]), ['a hundred', 100]]);
const writtenNumber = `\\d{1,3}(?:[,\\u00a0\\u202f]\\d{3})+(?:\\.\\d+)?|\\d+(?:\\.\\d+)?|${[...wordValues.keys()].join('|')}`;
const marked = new RegExp(`<!--\\s*figure:(\\w*)\\s*-->(\`?)(${writtenNumber}(?!\\w))?`, 'gi');
const numberIn = (written) => wordValues.get(written.toLowerCase()) ?? Number(written.replace(/[,\u00a0\u202f]/g, ''));
const distinctive = (value) => Number.isInteger(value) && value >= 10000;

// --- The code's side: constants and their expressions, in C++, JavaScript or shell.

const cLike = (file) => /\.(h|cpp)$/.test(file);

function sourceText(file, text) {
    if (cLike(file)) {
        return text.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\/\/.*$/gm, '');
    }
    return text.replace(/^\s*(?:\/\/|#).*$/gm, '');
}

// Where `name` is given its value in `text`: `constexpr int name = …;`,
// `#define name …`, `const name = …;` or `name=…` (shell). Its type, in C++,
// says whether its value is an integer (whose division truncates).
function definitionOf(text, name) {
    const patterns = [
        new RegExp(`\\b(?:constexpr|const)\\s+((?:[\\w:]+\\s+)*?[\\w:]+)\\s+${name}\\s*=\\s*([^;]+);`),
        new RegExp(`^\\s*#define\\s+()${name}\\s+(.+)$`, 'm'),
        new RegExp(`\\b(?:const|let)\\s+()${name}\\s*=\\s*([^;]+);`),
        new RegExp(`^\\s*(?:readonly\\s+|export\\s+)?()${name}=([^\\s;]+)`, 'm'),
    ];
    for (const pattern of patterns) {
        const found = text.match(pattern);
        if (found) {
            return { type: found[1], expression: found[2] };
        }
    }
    return null;
}

const integerType = /^(?:(?:unsigned|signed|long|short|int|std::u?int\d+_t|std::size_t)\b\s*)+$/;
const scalarSizes = { char: 1, 'unsigned char': 1, bool: 1, short: 2, int: 4, float: 4, 'std::uint32_t': 4, double: 8 };

// The expressions a figure is given by: numbers, + - * / % and brackets,
// Math.floor and Math.ceil, sizeof of a plain type or of a struct of the
// files, and the names that the files define. Each value says whether it is
// an integer, for C++'s division.
function evaluator(texts, cpp) {
    const definedIn = (pattern) => texts.map((text) => text.match(pattern)).find((found) => found);
    const nameCache = new Map();
    const value = (expression) => {
        const tokens = expression.match(/\d+(?:\.\d*)?(?:e[-+]?\d+)?[fFuUlL]*|[\w:.]+|[-+*/%(),]/g) ?? [];
        let at = 0;
        const take = (token) => {
            if (tokens[at] !== token) {
                throw new Error(`${expression}: ${token} expected at ${tokens[at] ?? 'its end'}`);
            }
            at += 1;
        };
        const primary = () => {
            const token = tokens[at++];
            if (token === undefined) {
                throw new Error(`${expression}: it ends too soon`);
            }
            if (token === '(') {
                const inside = sum();
                take(')');
                return inside;
            }
            if (token === '-') {
                const negated = primary();
                return { number: -negated.number, integer: negated.integer };
            }
            if (/^\d/.test(token)) {
                const digits = token.replace(/[fFuUlL]+$/, '');
                return { number: Number(digits), integer: cpp && /^\d+$/.test(digits) && !/[fF]/.test(token) };
            }
            if (token === 'sizeof') {
                take('(');
                let type = '';
                while (tokens[at] !== ')' && at < tokens.length) {
                    type = `${type} ${tokens[at++]}`.trim();
                }
                take(')');
                return { number: sizeOf(type).size, integer: true };
            }
            if (token === 'Math.floor' || token === 'Math.ceil') {
                take('(');
                const inside = sum();
                take(')');
                return { number: Math[token.slice(5)](inside.number), integer: false };
            }
            return named(token);
        };
        const product = () => {
            let left = primary();
            while (['*', '/', '%'].includes(tokens[at])) {
                const operator = tokens[at++];
                const right = primary();
                const integer = left.integer && right.integer;
                let number = left.number * right.number;
                if (operator === '/') {
                    number = integer ? Math.trunc(left.number / right.number) : left.number / right.number;
                } else if (operator === '%') {
                    number = left.number % right.number;
                }
                left = { number, integer };
            }
            return left;
        };
        const sum = () => {
            let left = product();
            while (['+', '-'].includes(tokens[at])) {
                const operator = tokens[at++];
                const right = product();
                const number = operator === '+' ? left.number + right.number : left.number - right.number;
                left = { number, integer: left.integer && right.integer };
            }
            return left;
        };
        const result = sum();
        if (at !== tokens.length) {
            throw new Error(`${expression}: ${tokens[at]} is not understood`);
        }
        return result;
    };
    const named = (name) => {
        if (!nameCache.has(name)) {
            const definition = texts.map((text) => definitionOf(text, name)).find((found) => found);
            if (!definition) {
                throw new Error(`${name} is defined in none of them`);
            }
            const result = value(definition.expression);
            const integer = cpp && integerType.test(definition.type);
            nameCache.set(name, { number: result.number, integer });
        }
        return nameCache.get(name);
    };
    // A struct's size and alignment, as a C++ compiler lays out plain members.
    const sizeOf = (type) => {
        const plain = type.replace(/^(?:const|struct)\s+/, '');
        if (plain in scalarSizes) {
            return { size: scalarSizes[plain], align: scalarSizes[plain] };
        }
        const found = definedIn(new RegExp(`\\bstruct\\s+${plain}\\s*\\{([^}]*)\\}`));
        if (!found) {
            throw new Error(`sizeof(${type}): no such struct in them`);
        }
        let size = 0;
        let align = 1;
        for (const member of found[1].split(';').filter((m) => m.trim() !== '')) {
            const parts = member.trim().match(/^((?:[\w:]+\s+)*?[\w:]+)\s+\w+((?:\s*\[[^\]]+\])*)$/);
            if (!parts) {
                throw new Error(`sizeof(${type}): member ${member.trim()} is not understood`);
            }
            const element = sizeOf(parts[1]);
            const count = [...parts[2].matchAll(/\[([^\]]+)\]/g)].reduce((n, [, dim]) => n * value(dim).number, 1);
            size = Math.ceil(size / element.align) * element.align + element.size * count;
            align = Math.max(align, element.align);
        }
        return { size: Math.ceil(size / align) * align, align };
    };
    return value;
}

// Each figure's value, or why it cannot be read: its files, found by name.
export function figureValues(root, sources) {
    const files = treeFiles(root);
    const values = new Map();
    const problems = [];
    for (const [name, source] of Object.entries(sources)) {
        const paths = [];
        for (const wanted of source.files) {
            const found = files.filter((file) => file === wanted || basename(file) === basename(wanted));
            if (found.length !== 1) {
                problems.push(
                    `${name}: ${wanted} (${found.length === 0 ? 'no such file' : `several: ${found.join(', ')}`})`,
                );
            }
            paths.push(found.length === 1 ? found[0] : undefined);
        }
        if (paths.some((path) => path === undefined)) {
            continue;
        }
        const texts = paths.map((path) => sourceText(path, readFileSync(join(root, path), 'utf8')));
        try {
            let expression = source.expression;
            if (source.pattern) {
                const found = texts.map((text) => text.match(source.pattern)).find((match) => match);
                if (!found) {
                    throw new Error(`${source.pattern} matches nothing`);
                }
                expression = found[1];
            }
            const { number } = evaluator(texts, paths.every(cLike))(expression);
            values.set(name, { value: Number(number.toPrecision(12)), where: paths.join(' and ') });
        } catch (error) {
            problems.push(`${name}: in ${paths.join(' and ')}, ${error.message}`);
        }
    }
    return { values, problems };
}

// --- The docs' side.

const lineAt = (text, index) => text.slice(0, index).split('\n').length;

export function figureProblems(root, docs, sources = figureSources) {
    const { values, problems } = figureValues(root, sources);
    const byValue = new Map([...values].filter(([, { value }]) => distinctive(value)).map(([n, f]) => [f.value, n]));
    for (const doc of docs) {
        const text = readFileSync(join(root, doc), 'utf8');
        const report = (index, what) => problems.push(`${doc}:${lineAt(text, index)}: ${what}`);
        const markedAt = new Set();
        for (const mark of text.matchAll(marked)) {
            const [, name, , written] = mark;
            const figure = values.get(name);
            if (!(name in sources)) {
                report(mark.index, `figure:${name} (no such figure)`);
            } else if (written === undefined) {
                report(mark.index, `figure:${name} (no figure after the mark)`);
            } else if (figure && numberIn(written) !== figure.value) {
                report(mark.index, `${name} ${written} (${figure.value} in ${figure.where})`);
            }
            if (written !== undefined) {
                markedAt.add(mark.index + mark[0].length - written.length);
            }
        }
        // Distinctive figures unmarked, in prose and inline code (a fenced
        // block cannot hold a mark).
        const prose = text.replace(/^\s*```[\s\S]*?^\s*```/gm, (block) => block.replace(/[^\n]/g, ' '));
        for (const number of prose.matchAll(
            /(?<![\w.,\u00a0\u202f])\d{1,3}(?:[,\u00a0\u202f]\d{3})+(?!\d)|(?<![\w.])\d{5,}(?!\d)/g,
        )) {
            const name = byValue.get(numberIn(number[0]));
            if (name !== undefined && !markedAt.has(number.index)) {
                report(number.index, `${number[0]} (${name}'s figure, unmarked)`);
            }
        }
    }
    return problems;
}
