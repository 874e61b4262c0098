// Where the page's time goes, engine by engine: the drawing callback split
// into its parts, with the panel closed and open, beside its floors; and the
// start-up split into its steps.
// - In every engine, timing splits from a script run before the page's own:
//   each animation frame's callback, and within it the time inside WebGL's
//   calls and inside the 2D canvas's (the panel's map); the start-up's steps
//   from the calls that mark them (WebAssembly compiled and instantiated,
//   the WebGL context asked for, the canvas's size observed, its first
//   observation, the end of the first frame).
// - The floors: the program's frame alone, in a page of its own, over OpenGL
//   calls that do nothing (the program's own code), and over the web layer
//   with a WebGL that does nothing (the program and the layer), each drawn
//   once an animation frame as the page draws it (bench/web).
// - Chromium: V8's sampling profile of the same walks, on the page built
//   with its functions' names, each sample put to the program's code, the
//   layer's, Emscripten's JavaScript glue, WebGL's calls, the panel, the
//   browser's native work, or the garbage collector.
// - Firefox: its own profiler (MOZ_PROFILER_STARTUP), the same split from
//   the content process's main thread over the walks.
//   node bench/profile_web.mjs PAGE HAND_WRITTEN_PAGE FLOOR_NO_GL FLOOR_NO_WEBGL [--short] [ENGINE...]
// PAGE should be built with its functions' names (tools/profile-web.sh).
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { engines as allEngines, launch, missing } from '../tests/web/browser.mjs';
import { walkKeysAndDrag } from './walk.mjs';

const [pagePath, handPath, floorNoGlPath, floorNoWebglPath, ...options] = process.argv.slice(2);
const short = options.includes('--short');
const steps = short ? 10 : 200; // of a walk: half arrow keys, half drag steps
const loads = short ? 2 : 10; // of each page, for the start-up
const floorFrames = short ? 20 : 300;
const chosen = options.filter((argument) => !argument.startsWith('--'));
const engines = chosen.length > 0 ? chosen : allEngines;

// Before the page's own scripts: every animation frame's callback timed, and
// the time inside WebGL's and the 2D canvas's calls, in it and before the
// first frame; the start-up's marks, on the page's clock (0 at navigation).
const splits = `(() => {
    const now = performance.now.bind(performance);
    const frame = window.requestAnimationFrame.bind(window);
    const record = { frames: [], inside: { webgl: 0, canvas2d: 0 }, marks: {}, startWebgl: 0 };
    window.profileRecord = record;
    const mark = (name) => { record.marks[name] ??= now(); };
    // The first frame is over at the end of the callback that first clears.
    const callbackOver = () => {
        if (record.marks.firstClear !== undefined) {
            mark('firstFrameDone');
        }
    };
    window.requestAnimationFrame = (callback) => frame(function profiledFrame(time) {
        const start = now();
        const webgl = record.inside.webgl;
        const canvas2d = record.inside.canvas2d;
        try {
            return callback(time);
        } finally {
            callbackOver();
            record.frames.push({
                time: now() - start,
                webgl: record.inside.webgl - webgl,
                canvas2d: record.inside.canvas2d - canvas2d,
            });
        }
    });
    const timeCalls = (prototype, kind, marks = {}) => {
        for (const name of Object.getOwnPropertyNames(prototype)) {
            const { value } = Object.getOwnPropertyDescriptor(prototype, name);
            if (typeof value !== 'function' || name === 'constructor') {
                continue;
            }
            prototype[name] = function (...values) {
                if (marks[name]) {
                    mark(marks[name]);
                }
                const start = now();
                try {
                    return value.apply(this, values);
                } finally {
                    record.inside[kind] += now() - start;
                }
            };
        }
    };
    timeCalls(WebGLRenderingContext.prototype, 'webgl', { clear: 'firstClear' });
    timeCalls(CanvasRenderingContext2D.prototype, 'canvas2d');
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (...values) {
        if (values[0] === 'webgl') {
            mark('contextAsked');
        }
        const start = now();
        try {
            return getContext.apply(this, values);
        } finally {
            if (values[0] === 'webgl') {
                record.startWebgl += now() - start;
            }
        }
    };
    const { Module, Instance } = WebAssembly;
    WebAssembly.Module = class extends Module {
        constructor(bytes) {
            mark('compileStart');
            super(bytes);
            mark('compileEnd');
        }
    };
    WebAssembly.Instance = class extends Instance {
        constructor(module, imports) {
            super(module, imports);
            mark('instantiated');
        }
    };
    const Observer = window.ResizeObserver;
    window.ResizeObserver = class extends Observer {
        constructor(callback) {
            super((...values) => {
                mark('layoutDone');
                try {
                    return callback(...values);
                } finally {
                    callbackOver();
                }
            });
        }
        observe(...values) {
            mark('observed');
            return super.observe(...values);
        }
    };
    // One step of a walk: settled once its input has come, and two animation frames after it.
    let seen = false;
    for (const type of ['keydown', 'mousemove']) {
        addEventListener(type, () => { seen = true; }, { capture: true });
    }
    window.profileMark = () => { seen = false; };
    window.profileSettle = () => new Promise((resolve) => {
        const tick = (left) => frame(() => (seen && left === 0 ? resolve() : tick(seen ? left - 1 : left)));
        tick(2);
    });
})();`;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(browser, expression) {
    for (;;) {
        const value = await browser.evaluate(expression);
        if (value) {
            return value;
        }
        await sleep(5);
    }
}

async function load(browser, path) {
    await browser.navigate(pathToFileURL(path).href);
}

const firstFrameOver = 'profileRecord.marks.firstFrameDone !== undefined && profileRecord.marks';

// A walk of `steps` on a page loaded and drawn: arrow keys round the
// compass, then drag steps to and fro, each awaited to its frame. `around`
// runs the walk itself as it is given. Gives the walk's drawing callbacks,
// and its start and end on the epoch's clock (for Firefox's profile).
async function walk(browser, closed, around = (run) => run()) {
    if (closed) {
        await browser.evaluate(`document.getElementById('panel').open = false`);
    }
    const rect = await browser.evaluate(`(() => {
        const { left, top, width, height } = document.getElementById('canvas').getBoundingClientRect();
        return { x: Math.round(left + width / 2), y: Math.round(top + height / 2) };
    })()`);
    const step = async (input) => {
        await browser.evaluate('profileMark()');
        await input();
        await browser.evaluate('profileSettle()');
    };
    await sleep(300);
    const before = await browser.evaluate('profileRecord.frames.length');
    const start = await browser.evaluate('performance.timeOrigin + performance.now()');
    const result = await around(() => walkKeysAndDrag(browser, rect, steps, step));
    const end = await browser.evaluate('performance.timeOrigin + performance.now()');
    const frames = (await browser.evaluate('profileRecord.frames')).slice(before);
    return { frames, start, end, result };
}

const mean = (values) => values.reduce((sum, value) => sum + value, 0) / Math.max(1, values.length);
const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)] ?? 0;
};
const meanOf = (frames, key) => mean(frames.map((one) => one[key]));

// The floors' frames, drawn once an animation frame as the page draws them.
async function floor(browser, path) {
    await load(browser, path);
    await browser.evaluate(`floorFrames(${floorFrames})`);
    await browser.evaluate(`floorFrames(${floorFrames})`);
    const frames = (await browser.evaluate('profileRecord.frames')).slice(floorFrames);
    return meanOf(frames, 'time');
}

// Start-up steps, each from the mark before it, on the page's clock.
const startUpSteps = [
    ['compileStart', 'the page read, its scripts parsed and compiled, up to the WebAssembly'],
    ['compileEnd', 'the WebAssembly compiled'],
    ['instantiated', 'the WebAssembly instantiated'],
    ['contextAsked', 'main() up to the WebGL context'],
    ['observed', "the WebGL context, its shaders and buffers, up to the canvas's size observed"],
    ['layoutDone', 'the first layout, up to the first observation of the canvas'],
    ['firstFrameDone', 'the first reshape and frame (the panel is written in the next animation frame)'],
];

async function startUp(browser, path) {
    const all = [];
    for (let round = 0; round < loads; ++round) {
        await sleep(1100); // the document before it shut down, in Chromium
        await load(browser, path);
        const marks = await until(browser, firstFrameOver);
        marks.startWebgl = await browser.evaluate('profileRecord.startWebgl');
        marks.webglBeforeFrame = await browser.evaluate('profileRecord.inside.webgl');
        all.push(marks);
    }
    return all;
}

// What each sample of a profile is spent on, from its stack, leaf first.
// The program's, the layer's and the panel's functions are told apart by
// their names in the sources (src/app, src/camera and src/render; the web
// layer's; the page's), or by the layer's namespaces; a function of the C
// and C++ libraries (memcpy, std::copy) is its caller's, and a call into
// the browser (a 2D canvas's, the DOM's) is its caller's but for WebGL's.
const layerNamespaces = /\b(browsergl|drawbatches|fixedfunction|webgl|glutwindow|vectormath|shaderinputs)::/;
const sourceNames = (() => {
    const names = new Map();
    const add = (name, part) => names.set(name, [...new Set([...(names.get(name) ?? []), part])]);
    const walkFolder = (folder, part) => {
        for (const entry of readdirSync(folder, { withFileTypes: true })) {
            const path = join(folder, entry.name);
            if (entry.isDirectory()) {
                walkFolder(path, part);
            } else if (entry.name.endsWith('.cpp')) {
                for (const [, name] of readFileSync(path, 'utf8').matchAll(/^(?:[\w:<>&*,]+\s+)+\**&?(\w+)\(/gm)) {
                    add(name, part);
                }
            } else if (entry.name.endsWith('.js')) {
                const definitions =
                    /function\s+(\w+)\s*\(|^\s*\$?(\w+)(?:__deps)?:\s*(?:function|\[)|(?:const|let)\s+(\w+)\s*=\s*(?:function|\(|\w+\s*=>)/gm;
                for (const match of readFileSync(path, 'utf8').matchAll(definitions)) {
                    add(match[1] ?? match[2] ?? match[3], `${part} script`);
                }
            }
        }
    };
    const root = new URL('..', import.meta.url).pathname;
    for (const [folder, part] of [
        ['src/app', 'program'],
        ['src/camera', 'program'],
        ['src/render', 'program'],
        ['src/platform/web', 'layer'],
        ['src/page', 'panel'],
    ]) {
        walkFolder(join(root, folder), part);
    }
    return names;
})();

// A function's own name, from its whole signature (V8's and Gecko's give
// the return type, the namespaces, the template's arguments and the
// parameters); Emscripten's JavaScript names C-callable ones with a _.
function plainName(name) {
    let plain = name.replaceAll('(anonymous namespace)', 'anonymous');
    while (/<[^<>]*>/.test(plain)) {
        plain = plain.replace(/<[^<>]*>/g, '');
    }
    plain = plain.replace(/\(.*$/, '').trim();
    return plain.replace(/^.*[\s:$]/, '').replace(/^_/, '');
}

// A WebAssembly function's or script's part, or null for a library's (its caller's).
function partOfCode({ name, kind }) {
    if (/^(js-to-wasm|wasm-to-js)/.test(name)) {
        return 'glue';
    }
    const found = sourceNames.get(plainName(name)) ?? [];
    if (kind === 'wasm') {
        if (layerNamespaces.test(name) || name.includes('sameWords<')) {
            return 'layer';
        }
        const own = found.filter((part) => !part.endsWith('script'));
        return own.length === 1 ? own[0] : null;
    }
    if (found.includes('panel script')) {
        return 'panel';
    }
    return name.startsWith('profiled') ? 'profiler' : 'glue';
}

// One stack, leaf first, as [{ name, kind }]: kind wasm, js, webgl (a
// native WebGL call), native (any other call into the browser), or the
// profiler's own entries.
const webglNames = new Set(
    'activeTexture attachShader bindAttribLocation bindBuffer bindFramebuffer bindRenderbuffer bindTexture blendColor blendEquation blendFunc bufferData bufferSubData checkFramebufferStatus clear clearColor clearDepth clearStencil colorMask compileShader createBuffer createProgram createShader cullFace deleteBuffer depthFunc depthMask disable disableVertexAttribArray drawArrays drawElements enable enableVertexAttribArray finish flush frontFace getAttribLocation getContextAttributes getError getExtension getParameter getProgramParameter getShaderParameter getUniformLocation isContextLost lineWidth linkProgram pixelStorei scissor shaderSource uniform1f uniform1i uniform4f uniform4fv uniformMatrix4fv useProgram vertexAttribPointer viewport'.split(
        ' ',
    ),
);

// The parts a step is split into, in the tables' order.
const parts = [
    ['program', "the program's own code (WebAssembly)"],
    ['layer', "the layer's OpenGL (WebAssembly)"],
    ['runtime', "Emscripten's C runtime alone (WebAssembly)"],
    ['glue', "Emscripten's JavaScript glue"],
    ['webgl', "WebGL's calls"],
    ['panel', 'the panel (its code and what it calls)'],
    ['native', 'other calls into the browser'],
    ['browser', "the browser's native work outside script"],
    ['gc', 'garbage collection'],
    ['profiler', "the profiler's own wrappers"],
    ['driver', "the automation's own scripts"],
];

// A stack's part: the panel's when the panel's code is anywhere on it (its
// calls into the browser, the program's state it reads); else the part of
// the code nearest its leaf, WebGL's for a call into WebGL, the driver's for
// a stack of no page's code at all (what the automation evaluates).
function partOfStack(stack) {
    const leaf = stack[0];
    if (leaf.kind === 'browser' || leaf.kind === 'gc' || leaf.kind === 'idle') {
        return leaf.kind;
    }
    const codeParts = stack.filter(({ kind }) => kind === 'wasm' || kind === 'js').map(partOfCode);
    if (codeParts.includes('panel')) {
        return 'panel';
    }
    const nearest = codeParts.find((part) => part !== null);
    if (nearest === undefined) {
        return codeParts.length > 0 ? 'runtime' : 'driver';
    }
    if (leaf.kind === 'native') {
        return webglNames.has(leaf.name) ? 'webgl' : nearest === 'profiler' ? 'profiler' : 'native';
    }
    return nearest;
}

// Per step, in ms: each part's time, and the layer's and program's functions' own.
function splitSamples(samples, stepCount) {
    const byPart = Object.fromEntries(parts.map(([part]) => [part, 0]));
    const byFunction = new Map();
    let inFrame = 0;
    for (const { stack, time } of samples) {
        const part = partOfStack(stack);
        if (part === 'idle') {
            continue;
        }
        byPart[part] = (byPart[part] ?? 0) + time / stepCount;
        if (stack.some(({ name }) => name === 'profiledFrame')) {
            inFrame += time / stepCount;
        }
        if (part === 'layer' || part === 'program' || part === 'panel') {
            const name = plainName(stack.find(({ kind }) => kind === 'wasm' || kind === 'js')?.name ?? '');
            byFunction.set(`${part}: ${name}`, (byFunction.get(`${part}: ${name}`) ?? 0) + time / stepCount);
        }
    }
    return { byPart, byFunction, inFrame };
}

// V8's profile as stacks, each sample weighed by the time to the next.
function v8Samples(profile) {
    const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
    const parents = new Map();
    for (const node of profile.nodes) {
        for (const child of node.children ?? []) {
            parents.set(child, node.id);
        }
    }
    const kindOf = ({ functionName, url }) => {
        if (functionName === '(program)') {
            return 'browser';
        }
        if (functionName === '(garbage collector)') {
            return 'gc';
        }
        if (functionName === '(idle)' || functionName === '(root)') {
            return 'idle';
        }
        if (url.startsWith('wasm://')) {
            return 'wasm';
        }
        if (url === '' && /^(js-to-wasm|wasm-to-js)/.test(functionName)) {
            return 'js';
        }
        return url === '' ? 'native' : 'js';
    };
    const stacks = new Map();
    const stackOf = (id) => {
        if (!stacks.has(id)) {
            const stack = [];
            for (let at = id; at !== undefined; at = parents.get(at)) {
                const { callFrame } = nodes.get(at);
                const kind = kindOf(callFrame);
                if (kind !== 'idle' || stack.length === 0) {
                    stack.push({ name: callFrame.functionName, kind });
                }
            }
            stacks.set(id, stack);
        }
        return stacks.get(id);
    };
    return profile.samples.map((id, index) => ({
        stack: stackOf(id),
        time: (profile.timeDeltas[index + 1] ?? 0) / 1000,
    }));
}

// Firefox's profile (Gecko's format): the main threads' samples of the
// content processes that ran a page from a file, between `start` and `end`
// (ms since the epoch), as stacks of V8's kinds.
function geckoSamples(profile, start, end) {
    const categories = profile.meta.categories.map(({ name }) => name);
    const samples = [];
    const visit = (process) => {
        for (const thread of process.threads ?? []) {
            if (thread.name === 'GeckoMain' && thread.processType !== 'default') {
                samples.push(...geckoThreadSamples(thread, process.meta.startTime, categories, start, end));
            }
        }
        for (const child of process.processes ?? []) {
            visit(child);
        }
    };
    visit(profile);
    return samples;
}

// A frame's location: a script's "name (url:line:column)[script]", a
// WebAssembly function's "name (url > WebAssembly.Module:offset)", a call's
// label "Interface.method" (or "get Interface.attribute"), or the browser's
// own label or address.
function geckoFrame(location) {
    const code = /^(.*) \((.*)\)(?:\[\d+\])?$/.exec(location);
    if (code) {
        const [, name, url] = code;
        if (url.includes('WebAssembly.Module')) {
            return { name, kind: 'wasm' };
        }
        if (url.startsWith('file:') || name.startsWith('profiled')) {
            return { name, kind: 'js' };
        }
    }
    const call = /^(?:[gs]et )?([A-Z]\w*)\.(\w+)$/.exec(location);
    if (call) {
        return { name: call[2], kind: call[1].startsWith('WebGL') ? 'native' : 'call' };
    }
    return { name: location, kind: 'label' };
}

function geckoThreadSamples(thread, startTime, categories, start, end) {
    const { frameTable, stackTable, stringTable } = thread;
    const frameColumn = frameTable.schema;
    const stackColumn = stackTable.schema;
    const stacks = new Map();
    const stackOf = (index) => {
        if (index === null) {
            return [{ name: '(idle)', kind: 'idle' }];
        }
        if (!stacks.has(index)) {
            const frames = [];
            let leafCategory = null;
            for (let at = index; at !== null; at = stackTable.data[at][stackColumn.prefix]) {
                const row = frameTable.data[stackTable.data[at][stackColumn.frame]];
                leafCategory ??= categories[row[frameColumn.category]] ?? null;
                frames.push(geckoFrame(stringTable[row[frameColumn.location]]));
            }
            stacks.set(index, geckoStack(frames, leafCategory));
        }
        return stacks.get(index);
    };
    const { schema, data } = thread.samples;
    const samples = [];
    for (let index = 0; index < data.length; ++index) {
        const at = startTime + data[index][schema.time];
        if (at >= start && at <= end) {
            const next = data[index + 1]?.[schema.time] ?? data[index][schema.time];
            samples.push({ stack: stackOf(data[index][schema.stack]), time: next - data[index][schema.time] });
        }
    }
    return samples;
}

// Gecko's stack as V8's: the browser's own labels left out; with no script
// at all, the browser's own work (idle, a collection or the rest, by the
// leaf's category); a call into the browser below the script kept as its leaf.
function geckoStack(frames, leafCategory) {
    const script = frames.filter(({ kind }) => kind === 'wasm' || kind === 'js');
    if (script.length === 0) {
        if (leafCategory === 'Idle') {
            return [{ name: '(idle)', kind: 'idle' }];
        }
        return [{ name: '(program)', kind: leafCategory === 'GC / CC' ? 'gc' : 'browser' }];
    }
    const leafScript = frames.indexOf(script[0]);
    const call = frames.slice(0, leafScript).find(({ kind }) => kind === 'native' || kind === 'call');
    return [...(call ? [{ name: call.name, kind: 'native' }] : []), ...script];
}

const ms = (value) => (value < 1 ? value.toFixed(3) : value.toFixed(2));
const ratio = (a, b) => (b > 0 ? (a / b).toFixed(2) : '–');

async function measure(engine) {
    const folder = mkdtempSync(join(tmpdir(), 'profile-web-'));
    const geckoFile = join(folder, 'profile.json');
    const browser = await launch(engine, engine === 'firefox' ? { profileTo: geckoFile } : {});
    const result = { engine, walks: {} };
    let closed = false;
    try {
        await browser.addInitScript(splits);
        await load(browser, handPath);
        result.startUp = { page: await startUp(browser, pagePath), hand: await startUp(browser, handPath) };
        result.floors = {
            noGl: await floor(browser, floorNoGlPath),
            noWebgl: await floor(browser, floorNoWebglPath),
        };
        for (const [name, path, panelClosed] of [
            ['hand', handPath, false],
            ['closed', pagePath, true],
            ['open', pagePath, false],
        ]) {
            await load(browser, path);
            await until(browser, firstFrameOver);
            const around = browser.can.profile ? (run) => browser.profile(run, 50) : undefined;
            const walked = await walk(browser, panelClosed, around);
            result.walks[name] = walked;
            if (walked.result) {
                walked.samples = v8Samples(walked.result);
            }
        }
        if (engine === 'firefox') {
            await browser.close();
            closed = true;
            const profile = JSON.parse(readFileSync(geckoFile, 'utf8'));
            for (const one of Object.values(result.walks)) {
                one.samples = geckoSamples(profile, one.start, one.end);
            }
        }
    } finally {
        if (!closed) {
            await browser.close();
        }
        rmSync(folder, { recursive: true, force: true });
    }
    return result;
}

function report({ engine, walks, floors, startUp: starts }) {
    const { hand, closed, open } = walks;
    const handFrame = meanOf(hand.frames, 'time');
    console.log(`## ${engine}\n`);
    console.log('| the drawing callback, a frame | panel closed | panel open | ÷ scene by hand: closed | open |');
    console.log('|---|---|---|---|---|');
    const row = (name, closedValue, openValue, ratios = true) =>
        console.log(
            `| ${name} | ${ms(closedValue)} ms | ${ms(openValue)} ms | ` +
                `${ratios ? `${ratio(closedValue, handFrame)} | ${ratio(openValue, handFrame)}` : ' | '} |`,
        );
    row('the whole callback (mean)', meanOf(closed.frames, 'time'), meanOf(open.frames, 'time'));
    row(
        'the whole callback (median)',
        median(closed.frames.map((one) => one.time)),
        median(open.frames.map((one) => one.time)),
    );
    row("of it, inside WebGL's calls", meanOf(closed.frames, 'webgl'), meanOf(open.frames, 'webgl'), false);
    row(
        "of it, inside the 2D canvas's calls (the map)",
        meanOf(closed.frames, 'canvas2d'),
        meanOf(open.frames, 'canvas2d'),
        false,
    );
    row(
        'the rest: the program, the layer, the glue and the panel',
        meanOf(closed.frames, 'time') - meanOf(closed.frames, 'webgl') - meanOf(closed.frames, 'canvas2d'),
        meanOf(open.frames, 'time') - meanOf(open.frames, 'webgl') - meanOf(open.frames, 'canvas2d'),
        false,
    );
    console.log(`| scene by hand (mean) | ${ms(handFrame)} ms | | | |`);
    console.log(`| scene by hand, inside WebGL's calls | ${ms(meanOf(hand.frames, 'webgl'))} ms | | | |`);
    console.log(
        `| floor: the program's frame over OpenGL calls that do nothing | ${ms(floors.noGl)} ms | | ${ratio(floors.noGl, handFrame)} | |`,
    );
    console.log(
        `| floor: the program and the layer over a WebGL that does nothing | ${ms(floors.noWebgl)} ms | | ${ratio(floors.noWebgl, handFrame)} | |`,
    );
    console.log(
        `(${steps} steps a walk, each awaited to its frame; the floors ${floorFrames} frames, each in an animation frame)\n`,
    );

    if (closed.samples) {
        const split = Object.fromEntries(
            Object.entries(walks).map(([name, one]) => [name, splitSamples(one.samples, steps)]),
        );
        console.log(
            `| a step (input and frame), from the ${engine === 'chromium' ? "V8's" : "Gecko's"} profile | panel closed | panel open | scene by hand |`,
        );
        console.log('|---|---|---|---|');
        for (const [part, name] of parts) {
            console.log(
                `| ${name} | ${ms(split.closed.byPart[part])} ms | ${ms(split.open.byPart[part])} ms | ${ms(split.hand.byPart[part])} ms |`,
            );
        }
        const total = (one) => Object.values(one.byPart).reduce((sum, value) => sum + value, 0);
        console.log(
            `| all of the above | ${ms(total(split.closed))} ms | ${ms(total(split.open))} ms | ${ms(total(split.hand))} ms |`,
        );
        console.log(
            `| of it, in the drawing callback | ${ms(split.closed.inFrame)} ms | ${ms(split.open.inFrame)} ms | ${ms(split.hand.inFrame)} ms |`,
        );
        console.log();
        console.log("| the code's own time (its leaf or its calls' leaves), a step, panel closed | ms |");
        console.log('|---|---|');
        for (const [name, time] of [...split.closed.byFunction].sort((a, b) => b[1] - a[1]).slice(0, 16)) {
            console.log(`| ${name} | ${ms(time)} |`);
        }
        console.log();
    }

    console.log('| the start-up, median of each step | ms |');
    console.log('|---|---|');
    const pageMarks = starts.page;
    startUpSteps.forEach(([markName, name], index) => {
        const previous = index > 0 ? startUpSteps[index - 1][0] : undefined;
        console.log(`| ${name} | ${ms(median(pageMarks.map((marks) => marks[markName] - (marks[previous] ?? 0))))} |`);
    });
    const webglTime = median(pageMarks.map((marks) => marks.webglBeforeFrame + marks.startWebgl));
    const getContextTime = median(pageMarks.map((marks) => marks.startWebgl));
    console.log(
        `| of it, inside WebGL's calls before the first frame, getContext's ${ms(getContextTime)} ms with them | ${ms(webglTime)} |`,
    );
    const whole = median(pageMarks.map((marks) => marks.firstFrameDone));
    const handWhole = median(starts.hand.map((marks) => marks.firstFrameDone));
    console.log(`| the page: navigation to its first frame's end | ${ms(whole)} |`);
    console.log(`| scene by hand: the same | ${ms(handWhole)} |`);
    console.log(`| the page ÷ scene by hand | ${ratio(whole, handWhole)} |`);
    console.log(`(${loads} loads of each, on the page's clock from navigation)\n`);
}

let failed = false;
for (const engine of engines) {
    const reason = await missing(engine);
    if (reason) {
        console.error(`${engine} left out: ${reason}`);
        failed ||= process.env.CI === 'true';
        continue;
    }
    report(await measure(engine));
}
process.exit(failed ? 1 : 0);
