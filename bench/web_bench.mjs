// The web page against a bare page that only clears a WebGL canvas of the
// same size: their sizes, raw and gzipped, and the time from navigation to
// the end of the first frame, in headless Chromium on SwiftShader, the two
// pages loaded in turn.
//   node bench/web_bench.mjs PAGE BARE_PAGE [--short]
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { launch } from '../tests/web/browser.mjs';

const [pagePath, barePath] = process.argv.slice(2, 4);
const rounds = process.argv.includes('--short') ? 2 : 20;

// The end of the first frame: the first clear's task, once it is done.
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

const browser = await launch('chromium');
await browser.addInitScript(firstFrameClock);
async function firstFrame(path) {
    await browser.navigate(pathToFileURL(path).href);
    for (;;) {
        const done = await browser.evaluate('window.firstFrameDone');
        if (typeof done === 'number') {
            return done;
        }
        await new Promise((resolve) => setTimeout(resolve, 5));
    }
}

const times = { page: [], bare: [] };
await firstFrame(barePath);  // warms the browser's own caches
for (let round = 0; round < rounds; ++round) {
    times.page.push(await firstFrame(pagePath));
    times.bare.push(await firstFrame(barePath));
}
await browser.close();

const sizes = (path) => {
    const bytes = readFileSync(path);
    return { raw: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
};
const rows = [['walkthrough.html', sizes(pagePath), quantiles(times.page)],
    ['bare page', sizes(barePath), quantiles(times.bare)]];
console.log('| page | bytes | gzipped | navigation to first frame, median (25–75 %) |');
console.log('|---|---|---|---|');
for (const [name, size, time] of rows) {
    console.log(`| ${name} | ${size.raw} | ${size.gzipped} | ${time.median.toFixed(1)} ms ` +
        `(${time.low.toFixed(1)}–${time.high.toFixed(1)}) |`);
}
console.log(`first frame ÷ bare page's, medians: ${(rows[0][2].median / rows[1][2].median).toFixed(2)}` +
    ` (${rounds} loads of each)`);
