// The web page against two floors: the same scene written by hand in WebGL
// (hand_written_page.html), and a bare page that only clears a WebGL canvas
// of the same size. Their sizes, raw and gzipped; and in each browser engine,
// through the tests' own driver (tests/web/browser.mjs), with the pages
// loaded in turn:
// - the start-up: from navigation to the end of the first frame;
// - the steady frame (the page and the hand-written one): how long the
//   drawing callback takes, each animation frame's, over many keys and drag
//   steps, each drawn before the next is sent.
//   node bench/web_bench.mjs PAGE HAND_WRITTEN_PAGE BARE_PAGE [--short] [ENGINE...]
// Without engines, every engine that the driver knows. An engine that cannot
// run here is reported and left out, or fails the run under CI=true.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { engines as allEngines, launch, missing } from '../tests/web/browser.mjs';

const [pagePath, handPath, barePath, ...rest] = process.argv.slice(2);
const short = rest.includes('--short');
const loads = short ? 2 : 20;
const inputs = short ? 20 : 400; // keys and drag steps, half each, for the steady frame
const chosen = rest.filter((argument) => !argument.startsWith('--'));
const engines = chosen.length > 0 ? chosen : allEngines;
const pages = { page: pagePath, hand: handPath, bare: barePath };

// The end of the first frame: the first clear's task, once it is done, on
// the page's own clock, which starts at navigation. And every animation
// frame's callback, timed on the same clock.
const clocks = `
    const clear = WebGLRenderingContext.prototype.clear;
    WebGLRenderingContext.prototype.clear = function (mask) {
        if (window.firstFrameDone === undefined) {
            window.firstFrameDone = null;
            queueMicrotask(() => { window.firstFrameDone = performance.now(); });
        }
        return clear.call(this, mask);
    };
    window.frameTimes = [];
    const requestFrame = window.requestAnimationFrame;
    window.requestAnimationFrame = function (callback) {
        return requestFrame.call(window, (time) => {
            const start = performance.now();
            try {
                callback(time);
            } finally {
                window.frameTimes.push(performance.now() - start);
            }
        });
    };`;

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

// The drawing callbacks of `inputs` inputs, each drawn before the next is
// sent: arrow keys round the compass, then drag steps to and fro, so that the
// camera stays near the start.
async function steadyFrames(browser, path) {
    await firstFrame(browser, path);
    const frames = () => browser.evaluate('window.frameTimes.length');
    const drawn = async (input) => {
        const before = await frames();
        await input();
        await until(browser, `window.frameTimes.length > ${before}`);
    };
    const start = await frames();
    const keys = ['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight'];
    for (let index = 0; index < inputs / 2; ++index) {
        await drawn(() => browser.key(keys[index % keys.length]));
    }
    const rect = await browser.evaluate(`(() => {
        const { left, top, width, height } = document.getElementById('canvas').getBoundingClientRect();
        return { x: Math.round(left + width / 2), y: Math.round(top + height / 2) };
    })()`);
    await browser.mouse('move', rect.x, rect.y, { buttons: 0 });
    await browser.mouse('down', rect.x, rect.y, { button: 'left', buttons: 1 });
    const offsets = [
        [6, 0],
        [0, 6],
        [-6, 0],
        [0, -6],
    ];
    for (let index = 0; index < inputs / 2; ++index) {
        const [dx, dy] = offsets[index % offsets.length];
        await drawn(() => browser.mouse('move', rect.x + dx, rect.y + dy, { buttons: 1 }));
    }
    await browser.mouse('up', rect.x, rect.y, { button: 'left', buttons: 0 });
    return (await browser.evaluate('window.frameTimes')).slice(start);
}

// All three pages in turn in one engine, after one load of the bare page that
// warms the browser's own caches.
async function measure(engine) {
    const browser = await launch(engine);
    try {
        await browser.addInitScript(clocks);
        const startUp = { page: [], hand: [], bare: [] };
        await firstFrame(browser, barePath);
        for (let round = 0; round < loads; ++round) {
            for (const [name, path] of Object.entries(pages)) {
                startUp[name].push(await firstFrame(browser, path));
            }
        }
        const steady = { page: await steadyFrames(browser, pagePath), hand: await steadyFrames(browser, handPath) };
        return {
            startUp: Object.fromEntries(Object.entries(startUp).map(([name, times]) => [name, quantiles(times)])),
            steady: Object.fromEntries(Object.entries(steady).map(([name, times]) => [name, quantiles(times)])),
        };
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
for (const [name, path] of [
    ['walkthrough.html', pagePath],
    ['hand-written page', handPath],
    ['bare page', barePath],
]) {
    const { raw, gzipped } = sizes(path);
    console.log(`| ${name} | ${raw} | ${gzipped} |`);
}
console.log();

const ms = (value) => `${value.toFixed(value < 10 ? 2 : 1)}`;
const time = ({ median, low, high }) => `${ms(median)} ms (${ms(low)}–${ms(high)})`;
let failed = false;
const startRows = [];
const steadyRows = [];
for (const engine of engines) {
    const reason = await missing(engine);
    if (reason) {
        console.error(`${engine} left out: ${reason}`);
        failed ||= process.env.CI === 'true';
        continue;
    }
    const { startUp, steady } = await measure(engine);
    startRows.push(
        `| ${engine} | ${time(startUp.page)} | ${time(startUp.hand)} | ${time(startUp.bare)} | ` +
            `${(startUp.page.median / startUp.hand.median).toFixed(2)} | ` +
            `${(startUp.page.median / startUp.bare.median).toFixed(2)} |`,
    );
    steadyRows.push(
        `| ${engine} | ${time(steady.page)}, mean ${ms(steady.page.mean)} | ` +
            `${time(steady.hand)}, mean ${ms(steady.hand.mean)} | ${(steady.page.mean / steady.hand.mean).toFixed(2)} |`,
    );
}
console.log(
    '| engine | walkthrough.html: navigation to first frame, median (25–75 %) | hand-written page | ' +
        'bare page | ÷ hand-written | ÷ bare |',
);
console.log('|---|---|---|---|---|---|');
console.log(startRows.join('\n'));
console.log(`(${loads} loads of each page in each engine)`);
console.log();
console.log(
    '| engine | walkthrough.html: drawing callback, median (25–75 %) | hand-written page | ' + 'ratio of means |',
);
console.log('|---|---|---|---|');
console.log(steadyRows.join('\n'));
console.log(`(${inputs} inputs to each page in each engine, each drawn before the next)`);
process.exit(failed ? 1 : 0);
