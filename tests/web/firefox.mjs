// Debian's Firefox ESR through WebDriver BiDi (bidi.mjs) on its
// --remote-debugging-port, in a fresh profile that turns off everything that
// would reach the network or greet a new user. It runs on the X display that
// tests/xvfb.sh gives: headless, it would have no WebGL. Mesa draws its WebGL.
import { spawn } from 'node:child_process';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { fromRemote, startBidi } from './bidi.mjs';
import { findProgram, profileFolder } from './browser.mjs';
import { keyActions, wheelActions } from './webdriver.mjs';

const firefox = () =>
    findProgram('WALKTHROUGH_FIREFOX', [
        '/usr/lib/firefox-esr/firefox-esr',
        '/usr/bin/firefox-esr',
        '/usr/bin/firefox',
    ]);

function executable() {
    return firefox().path;
}

export function missingPrograms() {
    const { missing } = firefox();
    if (missing) {
        return `no Firefox (${missing})`;
    }
    return process.env.DISPLAY ? '' : 'no X display (DISPLAY): Firefox offers WebGL only on one';
}

// BiDi's network events cover http(s) alone, not the page's file: URL; and
// no garbage collection can be asked for, so there is no heap after one.
// WebDriver's touches fire touch events but never pan the page. Firefox for
// the desktop lays a page out at its viewport's width, whatever the page's
// viewport <meta> asks: it has no phone's screen. BiDi finds elements by
// their accessible names, but tells no element's name.
export const can = {
    mobile: false,
    phoneViewport: true,
    accessibleNames: false,
    touch: true,
    touchScrolls: false,
    requests: false,
    heap: false,
    pixelRatioChange: true,
    disableWebgl: true,
    disableWasm: true,
    trace: false,
    profile: false,
};

// A new profile's first run, updates, telemetry and every service that
// would go on the network, turned off; and what the tests need.
const quietProfile = {
    'browser.shell.checkDefaultBrowser': false,
    'browser.startup.homepage_override.mstone': 'ignore',
    'browser.startup.page': 0,
    'browser.startup.homepage': 'about:blank',
    'startup.homepage_welcome_url': 'about:blank',
    'startup.homepage_welcome_url.additional': '',
    'browser.aboutwelcome.enabled': false,
    'browser.newtabpage.enabled': false,
    'browser.tabs.warnOnClose': false,
    'browser.sessionstore.resume_from_crash': false,
    'toolkit.startup.max_resumed_crashes': -1,
    'app.update.auto': false,
    'app.update.disabledForTesting': true,
    'extensions.update.enabled': false,
    'extensions.getAddons.cache.enabled': false,
    'browser.search.update': false,
    'media.gmp-manager.updateEnabled': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'datareporting.healthreport.uploadEnabled': false,
    'toolkit.telemetry.enabled': false,
    'toolkit.telemetry.unified': false,
    'toolkit.telemetry.server': '',
    'browser.ping-centre.telemetry': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'browser.safebrowsing.downloads.enabled': false,
    'browser.safebrowsing.blockedURIs.enabled': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'network.dns.disablePrefetch': true,
    'network.prefetch-next': false,
    'network.http.speculative-parallel-limit': 0,
    'services.settings.server': 'data:,',
    'browser.region.network.url': '',
    // Every remaining request for the network goes to a proxy that is not there.
    'network.proxy.type': 1,
    'network.proxy.http': '127.0.0.1',
    'network.proxy.http_port': 9,
    'network.proxy.ssl': '127.0.0.1',
    'network.proxy.ssl_port': 9,
    'network.proxy.allow_hijacking_localhost': true,
    // Touch events even with no touch screen, as a phone's browser gives them.
    'dom.w3c_touch_events.enabled': 1,
    // The page's clock to the microsecond, not the millisecond, for the benchmark.
    'privacy.reduceTimerPrecision': false,
};

function userJs(prefs) {
    return Object.entries(prefs)
        .map(([name, value]) => `user_pref(${JSON.stringify(name)}, ` + `${JSON.stringify(value)});\n`)
        .join('');
}

const buttonNumbers = { left: 0, middle: 1, right: 2 };

// Starts Firefox and gives the BiDi address it prints once it listens.
function startFirefox(profile, profileTo) {
    // Firefox's own profiler from the start, a sample every 0.1 ms of every
    // process's main thread, with JavaScript's and WebAssembly's frames; it
    // writes its profile when Firefox shuts down.
    const profiler = profileTo
        ? {
              MOZ_PROFILER_STARTUP: '1',
              MOZ_PROFILER_SHUTDOWN: profileTo,
              MOZ_PROFILER_STARTUP_INTERVAL: '0.1',
              MOZ_PROFILER_STARTUP_ENTRIES: '100000000',
              MOZ_PROFILER_STARTUP_FEATURES: 'js,stackwalk',
              MOZ_PROFILER_STARTUP_FILTERS: 'GeckoMain',
          }
        : {};
    const child = spawn(
        executable(),
        ['--profile', profile, '--no-remote', '--new-instance', '--remote-debugging-port', '0', 'about:blank'],
        {
            stdio: ['ignore', 'ignore', 'pipe'],
            detached: true,
            env: { ...process.env, MOZ_CRASHREPORTER_DISABLE: '1', ...profiler },
        },
    );
    const exited = new Promise((resolve) => child.on('exit', resolve));
    let stderr = '';
    const address = new Promise((resolve, reject) => {
        child.stderr.on('data', (chunk) => {
            stderr += chunk;
            const listening = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(stderr);
            if (listening) {
                resolve(`${listening[1]}/session`);
            }
        });
        exited.then((status) => reject(new Error(`Firefox exited with ${status}:\n${stderr}`)));
    });
    return { child, exited, address };
}

export async function launchEngine({ width, height, pixelRatio, webgl, wasm, languages, profileTo }) {
    const profile = profileFolder('firefox');
    writeFileSync(
        join(profile, 'user.js'),
        userJs({
            ...quietProfile,
            'webgl.disabled': !webgl,
            'javascript.options.wasm': wasm,
            'intl.accept_languages': languages.join(', '),
        }),
    );
    const firefox = startFirefox(profile, profileTo);
    const bidi = await startBidi(await firefox.address);
    const { contexts } = await bidi.send('browsingContext.getTree', { maxDepth: 0 });
    const context = contexts[0].context;
    const screen = { viewport: { width, height }, devicePixelRatio: pixelRatio };
    const showScreen = () => bidi.send('browsingContext.setViewport', { context, ...screen });

    // Input is performed one command at a time, in the order asked for.
    let inputDone = Promise.resolve();
    const perform = (actions) => {
        inputDone = inputDone.then(() => bidi.send('input.performActions', { context, actions }));
        return inputDone;
    };
    let mouseAt = null;
    const touchesDown = new Map(); // id -> { x, y }

    const browser = {
        engine: 'firefox',
        can,
        console: [],
        exceptions: [],
        requests: [],

        addInitScript: (source) =>
            bidi.send('script.addPreloadScript', { functionDeclaration: `() => {\n${source}\n}` }),
        navigate: (url) => bidi.send('browsingContext.navigate', { context, url, wait: 'complete' }),
        async evaluate(expression) {
            const answer = await bidi.send('script.evaluate', {
                expression,
                target: { context },
                awaitPromise: true,
                resultOwnership: 'none',
                serializationOptions: { maxObjectDepth: 10 },
            });
            if (answer.type === 'exception') {
                throw new Error(`${expression}: ${answer.exceptionDetails.text}`);
            }
            return fromRemote(answer.result);
        },

        key: (name, phase) => perform(keyActions(name, phase)),
        // The browser keeps which buttons are held itself. A move to where
        // the mouse already is would still be a mousemove: none is sent.
        mouse(type, x, y, { button } = {}) {
            const actions = [];
            if (!mouseAt || mouseAt.x !== x || mouseAt.y !== y) {
                actions.push({ type: 'pointerMove', x, y, origin: 'viewport' });
                mouseAt = { x, y };
            }
            if (type !== 'move') {
                actions.push({ type: type === 'down' ? 'pointerDown' : 'pointerUp', button: buttonNumbers[button] });
            }
            return actions.length
                ? perform([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }])
                : inputDone;
        },
        wheel: (x, y, deltaY) => perform(wheelActions(x, y, deltaY)),
        // One pointer of type touch per finger, all acting in one tick: what
        // each does follows from `points`, those down after the event.
        touch(_type, points) {
            const sources = [];
            for (const { id, x, y } of points) {
                const was = touchesDown.get(id);
                const actions = [];
                if (!was || was.x !== x || was.y !== y) {
                    actions.push({ type: 'pointerMove', x, y, origin: 'viewport' });
                }
                if (!was) {
                    actions.push({ type: 'pointerDown', button: 0 });
                }
                touchesDown.set(id, { x, y });
                sources.push({ id, actions });
            }
            for (const id of [...touchesDown.keys()]) {
                if (!points.some((point) => point.id === id)) {
                    touchesDown.delete(id);
                    sources.push({ id, actions: [{ type: 'pointerUp', button: 0 }] });
                }
            }
            return perform(
                sources.map(({ id, actions }) => ({
                    type: 'pointer',
                    id: `finger ${id}`,
                    parameters: { pointerType: 'touch' },
                    actions,
                })),
            );
        },

        async screenshot({ x, y, width: clipWidth, height: clipHeight }) {
            const { data } = await bidi.send('browsingContext.captureScreenshot', {
                context,
                origin: 'viewport',
                format: { type: 'image/png' },
                clip: { type: 'box', x, y, width: clipWidth, height: clipHeight },
            });
            return Buffer.from(data, 'base64');
        },
        setPixelRatio(ratio) {
            screen.devicePixelRatio = ratio;
            return showScreen();
        },
        setViewport(viewportWidth, viewportHeight) {
            screen.viewport = { width: viewportWidth, height: viewportHeight };
            return showScreen();
        },
        accessibleNames() {
            throw new Error("Firefox's BiDi tells no element's accessible name");
        },
        usedHeap() {
            throw new Error('Firefox cannot be asked for a garbage collection');
        },

        async close() {
            if (profileTo) {
                // Shut down, within a minute, for the profiler to write its profile.
                bidi.send('browser.close').catch(() => {});
                await Promise.race([firefox.exited, new Promise((resolve) => setTimeout(resolve, 60000).unref())]);
            }
            bidi.close();
            try {
                process.kill(-firefox.child.pid, 'SIGKILL');
            } catch {
                // Shut down already, with every process it started.
            }
            await firefox.exited;
            firefox.child.stderr.destroy();
            rmSync(profile, { recursive: true, force: true });
        },
    };

    // Console lines as Chromium names their types. The browser's own reports
    // (a refusal by the page's policy) come as script errors with no stack,
    // and go with the console's errors, as Chromium gives them.
    const consoleTypes = { warn: 'warning' };
    bidi.listen(({ method, params }) => {
        if (method !== 'log.entryAdded' || params.source.context !== context) {
            return;
        }
        if (params.type === 'console') {
            browser.console.push({ type: consoleTypes[params.method] ?? params.method, text: params.text });
        } else if (params.stackTrace) {
            browser.exceptions.push(params.text);
        } else {
            browser.console.push({ type: params.level, text: params.text });
        }
    });
    await bidi.send('session.subscribe', { events: ['log.entryAdded'], contexts: [context] });
    await showScreen();
    return browser;
}
