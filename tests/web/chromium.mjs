// Headless Chromium through the DevTools protocol (cdp.mjs). Chromium's own
// software WebGL (SwiftShader) draws the page, so it needs no display.
import { rmSync } from 'node:fs';

import { findProgram, profileFolder } from './browser.mjs';
import { startCdp } from './cdp.mjs';

const chromium = () =>
    findProgram('WALKTHROUGH_CHROMIUM', [
        '/usr/bin/chromium-headless-shell',
        '/usr/lib/chromium/chromium-headless-shell',
        '/usr/bin/chromium',
    ]);

function executable() {
    return chromium().path;
}

export function missingPrograms() {
    const { missing } = chromium();
    return missing && `no headless Chromium (${missing})`;
}

// The DevTools protocol wants a key's code and Windows key code besides its
// name, and the text that a printable key types.
const keys = {
    ArrowLeft: { code: 'ArrowLeft', keyCode: 37 },
    ArrowUp: { code: 'ArrowUp', keyCode: 38 },
    ArrowRight: { code: 'ArrowRight', keyCode: 39 },
    ArrowDown: { code: 'ArrowDown', keyCode: 40 },
    PageUp: { code: 'PageUp', keyCode: 33 },
    PageDown: { code: 'PageDown', keyCode: 34 },
    End: { code: 'End', keyCode: 35 },
    Home: { code: 'Home', keyCode: 36 },
    F1: { code: 'F1', keyCode: 112 },
    Enter: { code: 'Enter', keyCode: 13, text: '\r' },
    Escape: { code: 'Escape', keyCode: 27 },
    ' ': { code: 'Space', keyCode: 32, text: ' ' },
};

function keyFields(name) {
    if (keys[name]) {
        return { key: name, ...keys[name] };
    }
    // A letter or a digit: its code and key code follow from it.
    const upper = name.toUpperCase();
    const code = /[0-9]/.test(name) ? `Digit${name}` : `Key${upper}`;
    return { key: name, code, keyCode: upper.charCodeAt(0), text: name };
}

export const can = {
    mobile: true,
    phoneViewport: true,
    accessibleNames: true,
    touch: true,
    touchScrolls: true,
    requests: true,
    heap: true,
    pixelRatioChange: true,
    disableWebgl: true,
    disableWasm: true,
    trace: true,
    profile: true,
};

const mouseTypes = { move: 'mouseMoved', down: 'mousePressed', up: 'mouseReleased' };
const touchTypes = { start: 'touchStart', move: 'touchMove', end: 'touchEnd' };

export async function launchEngine({ width, height, pixelRatio, mobile, webgl, wasm, languages }) {
    const profile = profileFolder('chromium');
    const cdp = startCdp(executable(), [
        '--headless',
        '--remote-debugging-pipe',
        '--no-sandbox',
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        '--disable-gpu-vsync',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--disable-extensions',
        '--disable-quic',
        '--allow-file-access-from-files',
        `--user-data-dir=${profile}`,
        ...(webgl ? [] : ['--disable-webgl', '--disable-3d-apis']),
        // Without its JIT, V8 offers no WebAssembly, as in browsers' locked-down modes.
        ...(wasm ? [] : ['--js-flags=--jitless']),
        'about:blank',
    ]);

    const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
    const send = (method, params) => cdp.send(method, params, sessionId);
    let loaded = () => {};
    let traced = null; // the events collected, and what ends the trace, while tracing
    const metrics = { width, height, deviceScaleFactor: pixelRatio, mobile };
    let buttons = 0; // held, as the last mouse event left them: the wheel reports them too

    const browser = {
        engine: 'chromium',
        can,
        console: [],
        exceptions: [],
        requests: [],

        addInitScript: (source) => send('Page.addScriptToEvaluateOnNewDocument', { source }),
        async navigate(url) {
            const load = new Promise((resolve) => {
                loaded = resolve;
            });
            const { errorText } = await send('Page.navigate', { url });
            if (errorText) {
                throw new Error(`${url}: ${errorText}`);
            }
            await load;
        },
        async evaluate(expression) {
            const { result, exceptionDetails } = await send('Runtime.evaluate', {
                expression,
                awaitPromise: true,
                returnByValue: true,
            });
            if (exceptionDetails) {
                throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
            }
            return result.value;
        },

        // Sent without waiting for the browser in between: the pipe keeps them in order.
        key(name, phase) {
            const fields = keyFields(name);
            fields.windowsVirtualKeyCode = fields.nativeVirtualKeyCode = fields.keyCode;
            delete fields.keyCode;
            const sent = [];
            if (phase !== 'up') {
                sent.push(send('Input.dispatchKeyEvent', { type: fields.text ? 'keyDown' : 'rawKeyDown', ...fields }));
            }
            if (phase !== 'down') {
                sent.push(send('Input.dispatchKeyEvent', { type: 'keyUp', ...fields, text: undefined }));
            }
            return Promise.all(sent);
        },
        mouse(type, x, y, { button = 'none', buttons: held = 0 } = {}) {
            buttons = held;
            return send('Input.dispatchMouseEvent', {
                type: mouseTypes[type],
                x,
                y,
                button,
                buttons: held,
                clickCount: type === 'move' ? 0 : 1,
            });
        },
        wheel: (x, y, deltaY) =>
            send('Input.dispatchMouseEvent', { type: 'mouseWheel', x, y, deltaX: 0, deltaY, buttons }),
        touch: (type, points) =>
            send('Input.dispatchTouchEvent', {
                type: touchTypes[type],
                touchPoints: points.map(({ id, x, y }) => ({ id, x, y })),
            }),

        async screenshot({ x, y, width: clipWidth, height: clipHeight }) {
            const { data } = await send('Page.captureScreenshot', {
                format: 'png',
                clip: { x, y, width: clipWidth, height: clipHeight, scale: 1 },
            });
            return Buffer.from(data, 'base64');
        },
        // An emulated ratio alone reaches no listener of the page: Chromium
        // evaluates its media queries again only for a new viewport. So the
        // ratio comes with a viewport one pixel narrower, and at once the
        // viewport as it was; the page sees one resize, as with a real
        // zoom, and a change of its resolution media queries.
        async setPixelRatio(ratio) {
            metrics.deviceScaleFactor = ratio;
            await send('Emulation.setDeviceMetricsOverride', { ...metrics, width: metrics.width - 1 });
            await send('Emulation.setDeviceMetricsOverride', metrics);
        },
        setViewport(viewportWidth, viewportHeight) {
            metrics.width = viewportWidth;
            metrics.height = viewportHeight;
            return send('Emulation.setDeviceMetricsOverride', metrics);
        },
        async accessibleNames(selector) {
            const { root } = await send('DOM.getDocument', { depth: 0 });
            const { nodeIds } = await send('DOM.querySelectorAll', { nodeId: root.nodeId, selector });
            const names = [];
            for (const nodeId of nodeIds) {
                const { nodes } = await send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
                names.push(nodes[0]?.name?.value ?? '');
            }
            return names;
        },
        async trace(categories, run) {
            const events = [];
            const complete = new Promise((resolve) => {
                traced = { events, resolve };
            });
            await send('Tracing.start', {
                traceConfig: { includedCategories: categories },
                transferMode: 'ReportEvents',
            });
            try {
                await run();
            } finally {
                await send('Tracing.end');
            }
            await complete;
            traced = null;
            return events;
        },
        // V8's sampling profile, a sample every `interval` µs, while run() runs.
        async profile(run, interval = 100) {
            await send('Profiler.enable');
            await send('Profiler.setSamplingInterval', { interval });
            await send('Profiler.start');
            let stopped;
            try {
                await run();
            } finally {
                stopped = await send('Profiler.stop');
                await send('Profiler.disable');
            }
            return stopped.profile;
        },
        async usedHeap() {
            await send('HeapProfiler.collectGarbage');
            return (await send('Runtime.getHeapUsage')).usedSize;
        },

        async close() {
            await cdp.close();
            rmSync(profile, { recursive: true, force: true });
        },
    };

    cdp.listen((message) => {
        if (message.sessionId !== sessionId) {
            return;
        }
        const { params } = message;
        if (message.method === 'Runtime.consoleAPICalled') {
            browser.console.push({
                type: params.type,
                text: params.args.map((arg) => arg.value ?? arg.description).join(' '),
            });
        } else if (message.method === 'Log.entryAdded') {
            browser.console.push({ type: params.entry.level, text: params.entry.text });
        } else if (message.method === 'Runtime.exceptionThrown') {
            browser.exceptions.push(params.exceptionDetails.exception?.description ?? params.exceptionDetails.text);
        } else if (message.method === 'Network.requestWillBeSent') {
            browser.requests.push(params.request.url);
        } else if (message.method === 'Page.loadEventFired') {
            loaded();
        } else if (message.method === 'Tracing.dataCollected') {
            traced.events.push(...params.value);
        } else if (message.method === 'Tracing.tracingComplete') {
            traced.resolve();
        }
    });
    for (const domain of ['Page', 'Runtime', 'Log', 'Network']) {
        await send(`${domain}.enable`);
    }
    await send('Emulation.setDeviceMetricsOverride', metrics);
    // navigator.languages follows the Accept-Language given with the user agent (kept as it is); Intl the locale.
    const { userAgent } = await cdp.send('Browser.getVersion');
    await send('Emulation.setUserAgentOverride', { userAgent, acceptLanguage: languages.join(',') });
    await send('Emulation.setLocaleOverride', { locale: languages[0] });
    if (mobile) {
        await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    }
    return browser;
}
