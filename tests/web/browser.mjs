// The one interface through which the web tests drive a browser, whatever its
// engine. Each engine's module (chromium.mjs, firefox.mjs, webkit.mjs) starts
// its browser and maps this interface onto its protocol's transport (cdp.mjs,
// bidi.mjs, webdriver.mjs); the tests never see a protocol.
//
// launch(engine, options) gives a browser with one page. Options:
//   width, height   the viewport in CSS pixels (default 1000 x 600)
//   pixelRatio      device pixels per CSS pixel at start (default 1)
//   mobile          a phone's screen (when can.mobile): the page laid out as its viewport
//                   <meta> asks, on a touch screen
//   webgl, wasm     false to start the browser with WebGL / WebAssembly off
//   profileTo       (Firefox) a file that Firefox's own profiler writes the whole run's profile to,
//                   as Gecko's profile format has it, once close() has shut the browser down
//   languages       the reader's languages, first preferred, as navigator.languages gives
//                   them (default ['en-US', 'en'], whatever the machine's own)
//
// browser = {
//   engine,
//   can: { mobile, phoneViewport, accessibleNames, touch, touchScrolls, requests, heap,
//          pixelRatioChange, disableWebgl, disableWasm, trace, profile },
//                                what this engine's automation can do (phoneViewport: a viewport
//                                as narrow as a phone's held upright, 320 pixels; touchScrolls: its
//                                touches scroll the page as a finger does, not only fire events)
//   console: [{ type, text }],   every console line and browser-reported error, in order
//   exceptions: [string],        every uncaught exception
//   requests: [url],             every request the page makes (when can.requests)
//   addInitScript(source),       runs before the page's own scripts on every later navigation
//   navigate(url),               resolves once the document has loaded
//   evaluate(expression),        its value, promises awaited; throws with the page's message
//   key(name, phase),            DOM `key` name; phase 'down', 'up' or both when undefined
//   mouse(type, x, y, { button, buttons }),  type 'move' | 'down' | 'up';
//                                button 'left' | 'middle' | 'right'; buttons the DOM mask held
//   wheel(x, y, deltaY),
//   touch(type, points),         type 'start' | 'move' | 'end'; points [{ id, x, y }], the
//                                touches down after the event (when can.touch)
//   screenshot(clip),            PNG of { x, y, width, height } at device pixels
//   accessibleNames(selector),   the names the browser's accessibility tree gives the elements
//                                that match, in document order (when can.accessibleNames)
//   setPixelRatio(ratio),        after load (when can.pixelRatioChange)
//   setViewport(width, height),  a new size of the viewport in CSS pixels, after load
//   trace(categories, run),      the browser's trace events of those categories while run() runs,
//                                as Chromium's trace format has them (when can.trace)
//   profile(run, interval),      V8's sampling profile (the DevTools' Profile) while run() runs,
//                                a sample every `interval` µs (when can.profile)
//   usedHeap(),                  JavaScript heap in bytes after a collection (when can.heap)
//   close(),                     ends the browser and all it started, removes its profile
// }
// Input is real input from the automation, at CSS pixels of the viewport.
import { existsSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const engines = ['chromium', 'firefox', 'webkit'];

// The engine the tests run in: WALKTHROUGH_BROWSER, Chromium unless given.
export function engineUnderTest() {
    return process.env.WALKTHROUGH_BROWSER || 'chromium';
}

function engineModule(engine) {
    if (!engines.includes(engine)) {
        throw new Error(`no engine called ${engine} (there are ${engines.join(', ')})`);
    }
    return import(`./${engine}.mjs`);
}

export async function launch(engine = engineUnderTest(), options = {}) {
    const { launchEngine } = await engineModule(engine);
    return launchEngine({
        width: 1000,
        height: 600,
        pixelRatio: 1,
        mobile: false,
        webgl: true,
        wasm: true,
        languages: ['en-US', 'en'],
        ...options,
    });
}

// What `engine`'s automation can do (browser.can), before launching it.
export async function capabilities(engine = engineUnderTest()) {
    return (await engineModule(engine)).can;
}

// Why `engine` cannot run here, or '' when it can.
export async function missing(engine = engineUnderTest()) {
    const module = await engineModule(engine).catch((error) => {
        if (error.code === 'ERR_MODULE_NOT_FOUND') {
            return null;
        }
        throw error;
    });
    return module ? module.missingPrograms() : `no driver for it (tests/web/${engine}.mjs)`;
}

// Ends the test program unless `engine` can run here: skipped (77) in
// ordinary runs, failed under CI=true.
export async function exitWithoutEngine(engine = engineUnderTest()) {
    const reason = await missing(engine);
    if (reason) {
        console.log(`${engine} cannot run: ${reason}`);
        process.exit(process.env.CI === 'true' ? 1 : 77);
    }
}

// A browser's program: the one the environment variable `setting` names, or
// else the first of `candidates` that is here; `missing` says what was looked
// for when there is none.
export function findProgram(setting, candidates) {
    const path = process.env[setting] || candidates.find((candidate) => existsSync(candidate));
    return { path, missing: path && existsSync(path) ? '' : `looked for ${candidates.join(', ')}; ${setting}` };
}

// A fresh, empty folder for one browser's profile.
export function profileFolder(engine) {
    return mkdtempSync(join(tmpdir(), `walkthrough-${engine}-`));
}
