// The web page against its floors: the same scene written by hand in WebGL
// (hand_written_page.html), that scene with the same panel written by hand
// (hand_written_panel_page.html), and a bare page that only clears a WebGL
// canvas of the same size; and, when given, the page as it was before, so
// that before and after are measured side by side in one run. Their sizes,
// raw and gzipped; and in each browser engine, through the tests' own driver
// (tests/web/browser.mjs), with the pages loaded in turn:
// - the start-up: from navigation to the end of the first frame;
// - the whole frame: a walk of arrow keys and then drag steps, one at a time,
//   each awaited until its frame and the tasks after it are over; every
//   callback that the page runs (animation frames, event listeners, message
//   and timer tasks, observers) is timed, and summed a step;
// - the drawing callback: each animation frame's, over the same walk;
// - in Chromium, the main thread's whole time a step from its trace (its
//   top-level tasks: script, style and layout, paint and the rest), over the
//   same walk again, under tracing.
// The walk on the bare page, which runs no callback of its own, is the
// driver's own cost: it is taken off the others. The page, and the page
// before, are walked again with their panel closed.
//   node bench/web_bench.mjs PAGE HAND_WRITTEN_PAGE HAND_WRITTEN_PANEL_PAGE BARE_PAGE
//       [--before PAGE_BEFORE] [--short] [ENGINE...]
// Without engines, every engine that the driver knows. An engine that cannot
// run here is reported and left out, or fails the run under CI=true.
import { readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { engines as allEngines, launch, missing } from '../tests/web/browser.mjs';
import { walkKeysAndDrag } from './walk.mjs';

const [pagePath, handPath, handPanelPath, barePath, ...rest] = process.argv.slice(2);
const beforeAt = rest.indexOf('--before');
const beforePath = beforeAt >= 0 ? rest[beforeAt + 1] : undefined;
const options = rest.filter((_, index) => beforeAt < 0 || (index !== beforeAt && index !== beforeAt + 1));
const short = options.includes('--short');
const loads = short ? 2 : 15;
const oldDocumentGone = 1100; // ms between a page's first frame and the next load
const steps = short ? 8 : 60; // keys and drag steps, half each, in a walk
const rounds = short ? 1 : 2; // of every walk in turn, so that a change in the machine's load falls on all
const chosen = options.filter((argument) => !argument.startsWith('--'));
const engines = chosen.length > 0 ? chosen : allEngines;

// Every page, as the tables name it; `panel` says whether it has a panel to close.
const pages = [
    { name: 'walkthrough.html', path: pagePath, panel: true },
    ...(beforePath ? [{ name: 'before', path: beforePath, panel: true }] : []),
    { name: 'scene by hand', path: handPath },
    { name: 'scene and panel by hand', path: handPanelPath },
    { name: 'bare page', path: barePath },
];
const page = pages[0];
const before = beforePath ? pages[1] : undefined;
const [hand, handPanel, bare] = pages.slice(-3);

// Before the page's own scripts: the end of the first frame (the first
// clear's task, once it is done, on the page's own clock, which starts at
// navigation), and every callback that the page hands the browser, timed on
// the same clock; a callback run inside another is the other's. The walk's
// own waits use the browser's functions as they were, so that they are never
// counted.
const clocks = `
    const frame = window.requestAnimationFrame.bind(window);
    const timeout = window.setTimeout.bind(window);
    const listen = EventTarget.prototype.addEventListener;
    const record = { frameTimes: [], callbackTime: 0 };
    window.benchRecord = record;
    const clear = WebGLRenderingContext.prototype.clear;
    WebGLRenderingContext.prototype.clear = function (mask) {
        if (window.firstFrameDone === undefined) {
            window.firstFrameDone = null;
            queueMicrotask(() => { window.firstFrameDone = performance.now(); });
        }
        return clear.call(this, mask);
    };
    let running = false;
    const timed = (callback, isFrame) => function (...values) {
        if (running) {
            return callback.apply(this, values);
        }
        running = true;
        const start = performance.now();
        try {
            return callback.apply(this, values);
        } finally {
            const time = performance.now() - start;
            running = false;
            record.callbackTime += time;
            if (isFrame) {
                record.frameTimes.push(time);
            }
        }
    };
    window.requestAnimationFrame = (callback) => frame(timed(callback, true));
    for (const name of ['setTimeout', 'setInterval']) {
        const start = window[name].bind(window);
        window[name] = (callback, ...values) =>
            start(typeof callback === 'function' ? timed(callback, false) : callback, ...values);
    }
    // One wrapper a listener, so that removing it and adding it twice work as before.
    const wrappers = new WeakMap();
    const wrapped = (listener) => {
        if (!listener || (typeof listener !== 'function' && typeof listener.handleEvent !== 'function')) {
            return listener;
        }
        if (!wrappers.has(listener)) {
            wrappers.set(listener, timed(function (event) {
                return typeof listener === 'function' ? listener.call(this, event) : listener.handleEvent(event);
            }, false));
        }
        return wrappers.get(listener);
    };
    const unlisten = EventTarget.prototype.removeEventListener;
    EventTarget.prototype.addEventListener = function (type, listener, how) {
        return listen.call(this, type, wrapped(listener), how);
    };
    EventTarget.prototype.removeEventListener = function (type, listener, how) {
        return unlisten.call(this, type, wrapped(listener), how);
    };
    const onmessage = Object.getOwnPropertyDescriptor(MessagePort.prototype, 'onmessage');
    Object.defineProperty(MessagePort.prototype, 'onmessage', {
        configurable: true,
        get() { return this.benchOnmessage ?? null; },
        set(listener) {
            this.benchOnmessage = listener;
            onmessage.set.call(this, wrapped(listener));
        },
    });
    const Observer = window.ResizeObserver;
    window.ResizeObserver = class extends Observer {
        constructor(callback) { super(timed(callback, false)); }
    };

    // One step of a walk: marked before its input is sent, then settled once
    // the input has come, its frame (when one is due) is over, and so is the
    // next frame, with a task after it.
    const walk = { seen: false, frames: 0, callbackTime: 0 };
    for (const type of ['keydown', 'mousemove']) {
        listen.call(window, type, () => { walk.seen = true; }, { capture: true });
    }
    window.benchMark = () => {
        walk.seen = false;
        walk.frames = record.frameTimes.length;
        walk.callbackTime = record.callbackTime;
    };
    const patience = 10000; // ms for a step's input and frame to come
    window.benchSettle = (frameDue) => new Promise((resolve, reject) => {
        const start = performance.now();
        const tick = () => {
            if (walk.seen && (!frameDue || record.frameTimes.length > walk.frames)) {
                frame(() => timeout(() => resolve(record.callbackTime - walk.callbackTime)));
            } else if (performance.now() - start > patience) {
                reject(new Error(walk.seen ? 'the input came, but no frame' : 'the input never came'));
            } else {
                frame(tick);
            }
        };
        frame(tick);
    });`;

function quantiles(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.round(q * (sorted.length - 1)))];
    return {
        median: at(0.5),
        low: at(0.25),
        high: at(0.75),
        mean: values.reduce((sum, value) => sum + value, 0) / values.length,
    };
}

async function until(browser, expression) {
    for (;;) {
        const value = await browser.evaluate(expression);
        if (value) {
            return value;
        }
        await new Promise((resolve) => setTimeout(resolve, 2));
    }
}

async function firstFrame(browser, path) {
    await browser.navigate(pathToFileURL(path).href);
    return until(browser, `typeof window.firstFrameDone === 'number' && window.firstFrameDone`);
}

// A walk of `steps` steps on the page at `path`, loaded afresh: arrow keys
// round the compass, then drag steps to and fro, so that the camera stays near
// the start; each step marked, sent and settled in turn, the same on every
// page. `traced` runs the walk itself (the steps, not the load) as it is
// given. Gives each step's callbacks and each drawing callback, in ms.
async function walk(browser, { path, frameDue, closed }, traced = (run) => run()) {
    await firstFrame(browser, path);
    if (closed) {
        await browser.evaluate(`document.getElementById('panel').open = false`);
    }
    const rect = await browser.evaluate(`(() => {
        const { left, top, width, height } = document.getElementById('canvas').getBoundingClientRect();
        return { x: Math.round(left + width / 2), y: Math.round(top + height / 2) };
    })()`);
    const stepTimes = [];
    const step = async (input) => {
        await browser.evaluate('benchMark()');
        await input();
        stepTimes.push(await browser.evaluate(`benchSettle(${frameDue})`));
    };
    const start = await browser.evaluate('benchRecord.frameTimes.length');
    const result = await traced(() => walkKeysAndDrag(browser, rect, steps, step));
    return {
        steps: stepTimes,
        frames: (await browser.evaluate('benchRecord.frameTimes')).slice(start),
        result,
    };
}

// The renderer's main thread in a trace: the time of its top-level tasks
// (the scheduler's, whose time is the thread's own work, where the
// DevTools' RunTask around them also spans waits), and of that the script,
// the style and layout, the paint, and the commit to the compositor, which
// the thread waits for (each event of those kinds that no other of them
// holds); the rest is other work, mostly the tasks' own dispatch. Each is
// counted in the thread's own time (its CPU time, tdur), so that the time
// the thread waits or is kept off a busy machine's cores is left out.
const kinds = {
    script: ['FunctionCall', 'EventDispatch', 'FireAnimationFrame', 'TimerFire', 'EvaluateScript', 'v8.execute'],
    style: ['UpdateLayoutTree', 'RecalculateStyles', 'Layout', 'UpdateLayerTree'],
    paint: ['PrePaint', 'Paint', 'Layerize', 'PaintImage', 'UpdateLayer', 'CompositeLayers'],
    commit: ['Commit'],
};
const kindOf = new Map(Object.entries(kinds).flatMap(([kind, names]) => names.map((name) => [name, kind])));
const taskName = 'ThreadControllerImpl::RunTask';

function mainThreadTime(events) {
    const mainThreads = new Set(
        events
            .filter(({ ph, name, args }) => ph === 'M' && name === 'thread_name' && args.name === 'CrRendererMain')
            .map(({ pid, tid }) => `${pid}:${tid}`),
    );
    const byThread = new Map();
    for (const event of events) {
        const thread = `${event.pid}:${event.tid}`;
        if (event.ph === 'X' && mainThreads.has(thread)) {
            byThread.set(thread, [...(byThread.get(thread) ?? []), event]);
        }
    }
    const time = { tasks: 0, script: 0, style: 0, paint: 0, commit: 0 };
    for (const threadEvents of byThread.values()) {
        threadEvents.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
        let taskEnd = -1;
        let kindEnd = -1;
        for (const { name, ts, dur, tdur = dur } of threadEvents) {
            if (name === taskName && ts >= taskEnd) {
                time.tasks += tdur / 1000;
                taskEnd = ts + dur;
            }
            const kind = kindOf.get(name);
            if (kind && ts >= kindEnd) {
                time[kind] += tdur / 1000;
                kindEnd = ts + dur;
            }
        }
    }
    return time;
}
const traceCategories = ['toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8.execute'];

// Every walk of an engine: each page open, and the pages with a panel closed too.
const walks = [
    ...pages.map((one) => ({ ...one, frameDue: one !== bare, closed: false })),
    ...pages.filter((one) => one.panel).map((one) => ({ ...one, frameDue: true, closed: true })),
];

// All the pages in turn in one engine, after one load of the bare page that
// warms the browser's own caches: the start-ups, each round of loads begun
// one page further on, so that each page follows each other as often (the
// document before a load may still be shutting down); then the walks, and
// in Chromium the same walks under tracing.
async function measure(engine) {
    const browser = await launch(engine);
    try {
        await browser.addInitScript(clocks);
        await firstFrame(browser, barePath);
        const startUp = new Map(pages.map((one) => [one, []]));
        for (let round = 0; round < loads; ++round) {
            for (let index = 0; index < pages.length; ++index) {
                const one = pages[(round + index) % pages.length];
                // Chromium shuts the document before a load down a second
                // after the navigation away from it, on the main thread:
                // that wait keeps it out of the next page's start-up.
                await new Promise((resolve) => setTimeout(resolve, oldDocumentGone));
                startUp.get(one).push(await firstFrame(browser, one.path));
            }
        }
        const walked = walks.map((one) => ({ ...one, stepTimes: [], frameTimes: [], traced: [] }));
        for (let round = 0; round < rounds; ++round) {
            for (const one of walked) {
                const { steps: stepTimes, frames } = await walk(browser, one);
                one.stepTimes.push(...stepTimes);
                one.frameTimes.push(...frames);
            }
            if (browser.can.trace) {
                for (const one of walked) {
                    const { result } = await walk(browser, one, (run) => browser.trace(traceCategories, run));
                    one.traced.push(mainThreadTime(result));
                }
            }
        }
        for (const one of walked) {
            one.steps = quantiles(one.stepTimes);
            one.frames = quantiles(one.frameTimes);
            if (one.traced.length > 0) {
                one.trace = Object.fromEntries(
                    Object.keys(one.traced[0]).map((kind) => [
                        kind,
                        one.traced.reduce((sum, time) => sum + time[kind], 0) / (rounds * steps),
                    ]),
                );
            }
        }
        return { startUp, walked };
    } finally {
        await browser.close();
    }
}

const sizes = (path) => {
    const bytes = readFileSync(path);
    return { raw: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
};
console.log('| page | bytes | gzipped |');
console.log('|---|---|---|');
for (const { name, path } of pages) {
    const { raw, gzipped } = sizes(path);
    console.log(`| ${name} | ${raw} | ${gzipped} |`);
}
console.log();

const ms = (value) => `${value.toFixed(value < 10 ? 2 : 1)}`;
const time = ({ median, low, high }) => `${ms(median)} ms (${ms(low)}–${ms(high)})`;
// A floor within the clock's grain of nothing gives no ratio.
const ratio = (a, b) => (b > 0.05 ? (a / b).toFixed(2) : '–');
const nameOf = ({ name, closed }) => (closed ? `${name}, panel closed` : name);
// A page's walk with its panel open, of an engine's walks.
const openWalk = (walked, one) => walked.find((each) => each.name === one.name && !each.closed);
let failed = false;
const results = [];
for (const engine of engines) {
    const reason = await missing(engine);
    if (reason) {
        console.error(`${engine} left out: ${reason}`);
        failed ||= process.env.CI === 'true';
        continue;
    }
    const load = loadavg().map((value) => value.toFixed(1));
    results.push({ engine, load, ...(await measure(engine)) });
}

// The pages measured against the floors: the page, and the page before when given.
const measured = [page, ...(before ? [before] : [])];
console.log(
    `| engine | ${pages.map(({ name }) => name).join(' | ')} | ` +
        `${measured.map(({ name }) => `${name} ÷ scene by hand`).join(' | ')} |`,
);
console.log(`|---|${pages.map(() => '---|').join('')}${measured.map(() => '---|').join('')}`);
for (const { engine, startUp } of results) {
    const medians = new Map([...startUp].map(([one, times]) => [one, quantiles(times)]));
    console.log(
        `| ${engine} | ${pages.map((one) => time(medians.get(one))).join(' | ')} | ` +
            `${measured.map((one) => ratio(medians.get(one).median, medians.get(hand).median)).join(' | ')} |`,
    );
}
console.log(`(the start-up: navigation to the end of the first frame, median (25–75 %), ${loads} loads of each page)`);
console.log();

// A walk's row, with the driver's own (the bare page's) taken off.
function wholeFrameTable(title, value) {
    console.log(
        `| engine | ${title} | a step, less the driver's | ÷ scene by hand | ÷ scene and panel by hand | load average |`,
    );
    console.log('|---|---|---|---|---|---|');
    for (const { engine, walked, load } of results) {
        const of = (one) => openWalk(walked, one);
        const driver = value(of(bare));
        const net = (one) => value(one) - driver;
        for (const one of walked.filter((each) => each.panel)) {
            console.log(
                `| ${engine} | ${nameOf(one)} | ${ms(net(one))} ms | ${ratio(net(one), net(of(hand)))} | ` +
                    `${ratio(net(one), net(of(handPanel)))} | ${load.join(', ')} |`,
            );
        }
        for (const one of [hand, handPanel]) {
            console.log(`| ${engine} | ${one.name} | ${ms(net(of(one)))} ms | | | |`);
        }
        console.log(`| ${engine} | the driver's own (bare page) | ${ms(driver)} ms | | | |`);
    }
    console.log();
}
wholeFrameTable("every callback's script, a step's mean", (one) => one.steps.mean);
console.log(
    `(${rounds} x ${steps} steps on each page, half arrow keys, half drag steps, each awaited to its frame ` +
        'and the task after)',
);
console.log();

if (results.some(({ walked }) => walked[0].trace)) {
    console.log(
        "| engine | page | main thread's tasks a step, less the driver's | script | style and layout | paint | " +
            'commit | ÷ scene and panel by hand: the tasks | the script, style, layout and paint |',
    );
    console.log('|---|---|---|---|---|---|---|---|---|');
    for (const { engine, walked } of results.filter((each) => each.walked[0].trace)) {
        const of = (one) => openWalk(walked, one);
        const driver = of(bare).trace;
        const net = (one, kind = 'tasks') => one.trace[kind] - driver[kind];
        const work = (one) => net(one, 'script') + net(one, 'style') + net(one, 'paint');
        for (const one of walked.filter((each) => each !== of(bare))) {
            const ratios = one.panel
                ? `${ratio(net(one), net(of(handPanel)))} | ${ratio(work(one), work(of(handPanel)))}`
                : ' | ';
            console.log(
                `| ${engine} | ${nameOf(one)} | ${ms(net(one))} ms | ${ms(net(one, 'script'))} | ` +
                    `${ms(net(one, 'style'))} | ${ms(net(one, 'paint'))} | ${ms(net(one, 'commit'))} | ${ratios} |`,
            );
        }
        console.log(
            `| ${engine} | the driver's own (bare page) | ${ms(driver.tasks)} ms | ${ms(driver.script)} | ` +
                `${ms(driver.style)} | ${ms(driver.paint)} | ${ms(driver.commit)} | | |`,
        );
    }
    console.log("(Chromium under tracing, which slows every page; the same walks; the thread's own CPU time)");
    console.log();
}

// The drawing callback with the panel closed (the GL frame alone) beside it open.
const closedWalk = (walked, one) => walked.find((each) => each.name === one.name && each.closed);
const panelStates = [
    ['panel closed', closedWalk],
    ['panel open', openWalk],
];
const callbackColumns = measured.flatMap(({ name }) => panelStates.map(([state]) => `${name}, ${state}`));
console.log(
    `| engine | ${callbackColumns.map((column) => `${column}: drawing callback, median (25–75 %), mean`).join(' | ')} | ` +
        `scene by hand | ${callbackColumns.map((column) => `${column} ÷ scene by hand, means`).join(' | ')} |`,
);
console.log(`|---|${callbackColumns.map(() => '---|').join('')}---|${callbackColumns.map(() => '---|').join('')}`);
for (const { engine, walked } of results) {
    const frames = (one, find) => find(walked, one).frames;
    const cell = ({ median, low, high, mean }) => `${time({ median, low, high })}, mean ${ms(mean)}`;
    const each = (format) => measured.flatMap((one) => panelStates.map(([, find]) => format(frames(one, find))));
    const byHand = frames(hand, openWalk);
    console.log(
        `| ${engine} | ${each(cell).join(' | ')} | ${cell(byHand)} | ` +
            `${each((one) => ratio(one.mean, byHand.mean)).join(' | ')} |`,
    );
}
console.log("(each animation frame's callback over the same walks)");
process.exit(failed ? 1 : 0);
