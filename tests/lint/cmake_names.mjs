// The names that the build's CMake sources give: ctest's tests and labels,
// targets, functions and cache variables, read from the sources alone. Every
// branch of every if() is read and no return() stops the reading, so the
// names are the same whatever a configuration leaves out (the web and Windows
// tests, say); foreach() loops and function calls are followed, with their
// arguments, and file(GLOB) and cmake_path(GET ... STEM) read as CMake would,
// so `web_page_${engine}_${feature}` gives each engine's test of each file.
//   cmakeNames(root, files) -> { tests, labels, targets, functions, cacheVariables }
// `files` are paths under `root`; the unit tests' names are GoogleTest's
// Suite.Name, read from the sources of each target given to gtest_discover_tests.
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { basename, dirname, join, relative } from 'node:path';

// Where the line that `at` is on ends: a comment's end.
function lineEnd(text, at) {
    const end = text.indexOf('\n', at);
    return end === -1 ? text.length : end;
}

// Commands as CMake reads them: a name, then its arguments in parentheses,
// each one quoted or not; comments left out.
function parseCommands(text) {
    const commands = [];
    let at = 0;
    const word = /[A-Za-z_][A-Za-z0-9_]*/y;
    while (at < text.length) {
        if (text[at] === '#') {
            at = lineEnd(text, at);
            continue;
        }
        word.lastIndex = at;
        const name = word.exec(text);
        if (!name) {
            ++at;
            continue;
        }
        at = word.lastIndex;
        while (text[at] === ' ' || text[at] === '\t') {
            ++at;
        }
        if (text[at] !== '(') {
            continue;
        }
        const args = [];
        let depth = 1;
        let current = null;
        const finish = () => {
            if (current !== null) {
                args.push(current);
                current = null;
            }
        };
        for (++at; at < text.length && depth > 0; ++at) {
            const d = text[at];
            if (d === '"') {
                finish();
                let value = '';
                for (++at; at < text.length && text[at] !== '"'; ++at) {
                    value += text[at] === '\\' ? text[++at] : text[at];
                }
                args.push({ value, quoted: true });
            } else if (d === '#' && current === null) {
                at = lineEnd(text, at) - 1;
            } else if (/\s/.test(d)) {
                finish();
            } else if (d === '(' || d === ')') {
                depth += d === '(' ? 1 : -1;
                finish();
            } else {
                current = current ?? { value: '', quoted: false };
                current.value += d;
            }
        }
        commands.push({ name: name[0].toLowerCase(), args });
    }
    return commands;
}

// Calls within calls followed, more than the build's few need; a function
// that calls itself ends there.
const deepestCall = 10;

// The commands between an opening command and its closing one, nested alike.
function block(commands, start, open, close) {
    let depth = 0;
    for (let i = start; i < commands.length; ++i) {
        depth += commands[i].name === open ? 1 : commands[i].name === close ? -1 : 0;
        if (depth === 0) {
            return { body: commands.slice(start + 1, i), end: i };
        }
    }
    return { body: commands.slice(start + 1), end: commands.length };
}

// The files that file(GLOB) gives for its arguments after the variable:
// [RELATIVE folder] [CONFIGURE_DEPENDS] patterns, each with its `*` in its
// last part only, as the build's are; sorted, as CMake gives them.
function globbed(values) {
    const relativeTo = values[0] === 'RELATIVE' ? values[1] : null;
    const patterns = values.slice(relativeTo === null ? 0 : 2).filter((value) => value !== 'CONFIGURE_DEPENDS');
    const files = patterns.flatMap((pattern) => {
        const folder = dirname(pattern);
        const name = new RegExp(
            `^${basename(pattern)
                .replace(/[.+?^${}()|[\]\\]/g, '\\$&')
                .replace(/\*/g, '.*')}$`,
        );
        return existsSync(folder)
            ? readdirSync(folder)
                  .filter((entry) => name.test(entry))
                  .map((entry) => join(folder, entry))
            : [];
    });
    return files.map((file) => (relativeTo === null ? file : relative(relativeTo, file))).sort();
}

function gtestNames(sourceFiles) {
    const names = [];
    for (const file of sourceFiles) {
        for (const match of readFileSync(file, 'utf8').matchAll(/\bTEST(?:_F)?\(\s*(\w+)\s*,\s*(\w+)\s*\)/g)) {
            names.push(`${match[1]}.${match[2]}`);
        }
    }
    return names;
}

export function cmakeNames(root, files) {
    const names = {
        tests: new Set(),
        labels: new Set(),
        targets: new Set(),
        functions: new Set(),
        cacheVariables: new Set(),
    };
    const functions = new Map();
    const globals = new Map();
    const targetSources = new Map();

    const expand = (value, scope) =>
        value.replace(/\$\{(\w+)\}/g, (whole, name) => scope.get(name) ?? globals.get(name) ?? whole);
    // Arguments as a command sees them: an unquoted list is as many arguments.
    const argumentsOf = (args, scope) =>
        args.flatMap((arg) => {
            const value = expand(arg.value, scope);
            return arg.quoted ? [value] : value.split(';').filter((part) => part !== '');
        });
    const addLabels = (values) => {
        for (const value of values) {
            for (const label of value.split(';').filter((part) => part !== '')) {
                names.labels.add(label);
            }
        }
    };

    const run = (commands, scope, folder, depth) => {
        for (let i = 0; i < commands.length; ++i) {
            const { name, args } = commands[i];
            if (name === 'function') {
                i = block(commands, i, 'function', 'endfunction').end;
                continue;
            }
            if (name === 'foreach') {
                const { body, end } = block(commands, i, 'foreach', 'endforeach');
                const [variable, ...items] = argumentsOf(args, scope);
                for (const item of items.filter((value) => value !== 'IN' && value !== 'LISTS' && value !== 'ITEMS')) {
                    run(body, new Map([...scope, [variable, item]]), folder, depth);
                }
                i = end;
                continue;
            }
            const values = argumentsOf(args, scope);
            if (name === 'set' && values.length > 0 && !values.includes('CACHE')) {
                scope.set(values[0], values.slice(1).join(';'));
            } else if (name === 'file' && values[0] === 'GLOB') {
                scope.set(values[1], globbed(values.slice(2)).join(';'));
            } else if (name === 'cmake_path' && values[0] === 'GET' && values[2] === 'STEM') {
                // The name of the file that the variable holds, up to its first dot.
                scope.set(values[3], basename(scope.get(values[1]) ?? '').replace(/\..*$/, ''));
            } else if (name === 'add_test' && values[0] === 'NAME') {
                names.tests.add(values[1]);
            } else if (name === 'add_executable' || name === 'add_library') {
                names.targets.add(values[0]);
                targetSources.set(
                    values[0],
                    values
                        .slice(1)
                        .filter((value) => /\.(cpp|cc)$/.test(value))
                        .map((source) => join(folder, source)),
                );
            } else if (name === 'gtest_discover_tests') {
                for (const test of gtestNames(targetSources.get(values[0]) ?? [])) {
                    names.tests.add(test);
                }
            } else if (name === 'set_tests_properties' || name === 'set_property') {
                const labels = values.indexOf('LABELS');
                if (labels !== -1) {
                    const next = values.slice(labels + 1);
                    addLabels(name === 'set_property' ? next : next.slice(0, 1));
                }
            } else if (functions.has(name) && depth < deepestCall) {
                const { parameters, body } = functions.get(name);
                const called = new Map(scope);
                for (const [index, parameter] of parameters.entries()) {
                    called.set(parameter, values[index] ?? '');
                }
                called.set('ARGN', values.slice(parameters.length).join(';'));
                run(body, called, folder, depth + 1);
            }
        }
    };

    const parsed = files.map((file) => ({
        folder: dirname(join(root, file)),
        commands: parseCommands(readFileSync(join(root, file), 'utf8')),
    }));
    // Functions, plain variables and the cache first, wherever they are set:
    // a function defined in tests/ is called from bench/ too.
    for (const { commands } of parsed) {
        commands.forEach(({ name, args }, i) => {
            const values = args.map((arg) => arg.value);
            if (name === 'function') {
                const [functionName, ...parameters] = values;
                functions.set(functionName.toLowerCase(), {
                    parameters,
                    body: block(commands, i, 'function', 'endfunction').body,
                });
                names.functions.add(functionName);
            } else if (name === 'option') {
                names.cacheVariables.add(values[0]);
            } else if (name === 'set' && values.includes('CACHE')) {
                names.cacheVariables.add(values[0]);
            } else if (name === 'set' && values.length > 1 && !values.slice(1).some((value) => value.includes('$'))) {
                globals.set(values[0], values.slice(1).join(';'));
            }
        });
    }
    for (const { folder, commands } of parsed) {
        run(
            commands,
            new Map([
                ['PROJECT_SOURCE_DIR', root],
                ['CMAKE_CURRENT_SOURCE_DIR', folder],
            ]),
            folder,
            0,
        );
    }
    return names;
}
