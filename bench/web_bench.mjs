// The web page against a bare page that only clears a WebGL canvas of the
// same size: their sizes, raw and gzipped, and in each browser engine the time
// from navigation to the end of the first frame, the two pages loaded in turn
// through the tests' own driver (tests/web/browser.mjs).
//   node bench/web_bench.mjs PAGE BARE_PAGE [--short] [ENGINE...]
// Without engines, every engine that the driver knows. An engine that cannot
// run here is reported and left out, or fails the run under CI=true.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { engines as allEngines, launch, missing } from '../tests/web/browser.mjs';

const [pagePath, barePath, ...rest] = process.argv.slice(2);
const rounds = rest.includes('--short') ? 2 : 20;
const chosen = rest.filter((argument) => !argument.startsWith('--'));
const engines = chosen.length > 0 ? chosen : allEngines;

// The end of the first frame: the first clear's task, once it is done, on
// the page's own clock, which starts at navigation.
const firstFrameClock = `
    const clear = WebGLRenderingContext.prototype.clear;
    WebGLRenderingContext.prototype.clear = function (mask) {
        if (window.firstFrameDone === undefined) {
            window.firstFrameDone = null;
            queueMicrotask(() => { window.firstFrameDone = performance.now(); });
        }
        return clear.call(this, mask);
    };`;

function quantiles(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.round(q * (sorted.length - 1)))];
    return { median: at(0.5), low: at(0.25), high: at(0.75) };
}

// Both pages in turn in one engine, after one load of the bare page that
// warms the browser's own caches.
async function measure(engine) {
    const browser = await launch(engine);
    try {
        await browser.addInitScript(firstFrameClock);
        const firstFrame = async (path) => {
            await browser.navigate(pathToFileURL(path).href);
            for (;;) {
                const done = await browser.evaluate('window.firstFrameDone');
                if (typeof done === 'number') {
                    return done;
                }
                await new Promise((resolve) => setTimeout(resolve, 5));
            }
        };
        const times = { page: [], bare: [] };
        await firstFrame(barePath);
        for (let round = 0; round < rounds; ++round) {
            times.page.push(await firstFrame(pagePath));
            times.bare.push(await firstFrame(barePath));
        }
        return { page: quantiles(times.page), bare: quantiles(times.bare) };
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
for (const [name, path] of [['walkthrough.html', pagePath], ['bare page', barePath]]) {
    const { raw, gzipped } = sizes(path);
    console.log(`| ${name} | ${raw} | ${gzipped} |`);
}
console.log();

const time = ({ median, low, high }) => `${median.toFixed(1)} ms (${low.toFixed(1)}–${high.toFixed(1)})`;
let failed = false;
const rows = [];
for (const engine of engines) {
    const reason = await missing(engine);
    if (reason) {
        console.error(`${engine} left out: ${reason}`);
        failed ||= process.env.CI === 'true';
        continue;
    }
    const { page, bare } = await measure(engine);
    rows.push(`| ${engine} | ${time(page)} | ${time(bare)} | ${(page.median / bare.median).toFixed(2)} |`);
}
console.log('| engine | walkthrough.html: navigation to first frame, median (25–75 %) | bare page | ' +
    'ratio of medians |');
console.log('|---|---|---|---|');
console.log(rows.join('\n'));
console.log(`(${rounds} loads of each page in each engine)`);
process.exit(failed ? 1 : 0);
