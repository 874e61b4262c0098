// WebKit: WebKitGTK's MiniBrowser in automation mode, started and driven by
// WebKitWebDriver over classic W3C WebDriver (webdriver.mjs), on the X display
// that DISPLAY names (tests/xvfb.sh gives one). Mesa draws its WebGL.
//
// What the automation cannot do, and what this module does instead:
// - No preload script. A file: page is opened from a copy in the profile in
//   which the init scripts are inline scripts placed first, right after the
//   charset: before the page's own scripts and before its
//   Content-Security-Policy <meta>, which governs only what follows it. So they
//   run as a preload script does, outside the page's policy, and the policy is
//   the page's own, unchanged. Pages must be self-contained (ours is one file).
// - No console, no exceptions. The first of those scripts (webkit_recorder.js)
//   records console calls, uncaught errors and rejections and the policy's
//   refusals in the page; every evaluate() brings back what has been recorded
//   since. Messages that only the engine prints (its own WebGL warnings) are
//   not seen.
// - evaluate() runs the expression as the body of a function, since the
//   page's policy forbids eval: statements run, but only one expression has
//   a value.
// - An element screenshot of a WebGL canvas is black: the viewport's
//   screenshot is cropped instead, at device pixels.
// - The mouse: WebKitGTK's automation releases every button as the primary
//   one (a right release reaches the page as a left mouseup, and the right
//   button stays set in `buttons` ever after). So the mouse is the X
//   server's, moved and pressed through XTest (xdotool) over the browser's
//   window, and each event is awaited in the page before the next command,
//   since the X server and the automation reach the browser separately.
// - Touch: WebKitGTK's classic WebDriver turns touch actions into mouse
//   events, so there is no touch (can.touch is false), and no phone's
//   screen (can.mobile).
// - The viewport's size is the window's less its tool bar, which keeps the
//   window wider than a phone held upright.
// - No requests, no heap: the automation reports neither.
// - The pixel ratio is GTK's window scale (GDK_SCALE) at start, whole ratios
//   only, and cannot change after.
// Keys and the wheel are the automation's own key and wheel actions (a wheel
// event's `buttons` is 0: the automation does not know what the X server
// holds). WebGL is turned off by MiniBrowser's --enable-webgl=false,
// WebAssembly by JavaScriptCore's own option, JSC_useWasm=false in the
// environment. The reader's language is the locale's (LANG), the first of
// `languages` alone: navigator.languages is that one.
import { execFile, execFileSync } from 'node:child_process';
import {
    existsSync,
    mkdirSync,
    mkdtempSync,
    readFileSync,
    readdirSync,
    renameSync,
    rmSync,
    writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, delimiter, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { Script } from 'node:vm';

import { profileFolder } from './browser.mjs';
import { decodePng, encodePng } from './png.mjs';
import { untilInPage } from './until_in_page.mjs';
import { keyActions, startWebDriver, wheelActions } from './webdriver.mjs';

const runProgram = promisify(execFile);
const scriptLimit = 600000; // ms an evaluate() may take: the page's own waits bound it
const mouseLimit = 5000; // ms for the page to see a mouse event that the X server was given

export const can = {
    mobile: false,
    phoneViewport: false,
    accessibleNames: true,
    touch: false,
    touchScrolls: false,
    requests: false,
    heap: false,
    pixelRatioChange: false,
    disableWebgl: true,
    disableWasm: true,
    trace: false,
    profile: false,
};

function onPath(program) {
    return (process.env.PATH || '')
        .split(delimiter)
        .map((folder) => join(folder, program))
        .find(existsSync);
}

// MiniBrowser lives in libwebkit2gtk-4.1-0's library folder, under the
// machine's multiarch name.
function miniBrowser() {
    if (process.env.WALKTHROUGH_MINIBROWSER) {
        return process.env.WALKTHROUGH_MINIBROWSER;
    }
    return readdirSync('/usr/lib')
        .filter((name) => name.includes('-linux-'))
        .map((name) => join('/usr/lib', name, 'webkit2gtk-4.1', 'MiniBrowser'))
        .find(existsSync);
}

export function missingPrograms() {
    const browser = miniBrowser();
    return [
        onPath('WebKitWebDriver') ? '' : 'no WebKitWebDriver (webkit2gtk-driver)',
        browser && existsSync(browser) ? '' : 'no MiniBrowser (libwebkit2gtk-4.1-0; WALKTHROUGH_MINIBROWSER)',
        onPath('xdotool') ? '' : 'no xdotool, which gives WebKit its mouse',
        onPath('localedef') && existsSync('/usr/share/i18n/locales')
            ? ''
            : 'no localedef and locales, for its language',
    ]
        .filter(Boolean)
        .join('; ');
}

// Where the page keeps what it has recorded for the driver: the name that
// webkit_recorder.js, the first script of every page, gives it.
const record = '__walkthroughRecord';
const recorder = readFileSync(new URL('./webkit_recorder.js', import.meta.url), 'utf8');

// The page with `scripts` first, as inline scripts after its charset (bytes
// kept as they are: the charset must stay in the first 1024).
function withScriptsFirst(page, scripts) {
    const text = page.toString('latin1');
    const charset = /<meta\s[^>]*charset[^>]*>/i.exec(text);
    const head = /<head(\s[^>]*)?>/i.exec(text);
    const at = charset ? charset.index + charset[0].length : head ? head.index + head[0].length : 0;
    if (/<script|http-equiv\s*=\s*["']?content-security-policy/i.test(text.slice(0, at))) {
        throw new Error('the page has a script or a policy before its charset: init scripts cannot go first');
    }
    const tags = scripts.map((source) => {
        if (/<\/script/i.test(source)) {
            throw new Error('an init script that contains </script cannot be inlined');
        }
        return `<script>${source}</script>`;
    });
    return Buffer.concat([page.subarray(0, at), Buffer.from(tags.join(''), 'utf8'), page.subarray(at)]);
}

// The body of an async function that returns the expression's value;
// statements (not one expression) run as they are and give none.
function returning(expression) {
    const single = expression.trim().replace(/;$/, '');
    try {
        new Script(`async () => (${single}\n)`); // compiled here to see whether it is one expression, not run
        return `return (${single}\n);`;
    } catch {
        return expression;
    }
}

// The viewport's CSS size, by sizing the window around it: MiniBrowser's
// window has its tool bar above the page. The page may learn of a new window
// size a little after the window has it, so each size is read until it holds.
async function fitViewport(session, width, height) {
    const viewport = async () => {
        let last = null;
        for (let read = 0; read < 40; ++read) {
            const [innerWidth, innerHeight] = await session.execute('return [innerWidth, innerHeight]');
            if (innerWidth === width && innerHeight === height) {
                return { innerWidth, innerHeight };
            }
            if (last && last.innerWidth === innerWidth && last.innerHeight === innerHeight && read >= 4) {
                return last;
            }
            last = { innerWidth, innerHeight };
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        return last;
    };
    let rect = { x: 0, y: 0, width, height };
    for (let attempt = 0; attempt < 5; ++attempt) {
        await session.setWindowRect(rect);
        const { innerWidth, innerHeight } = await viewport();
        if (innerWidth === width && innerHeight === height) {
            return rect;
        }
        rect = { ...rect, width: rect.width + width - innerWidth, height: rect.height + height - innerHeight };
    }
    throw new Error(`MiniBrowser's viewport will not be ${width} x ${height}`);
}

// MiniBrowser's window on the X screen: the one of the driver's child.
async function browserWindow(driverPid) {
    const children = readFileSync(`/proc/${driverPid}/task/${driverPid}/children`, 'utf8').trim().split(/\s+/);
    for (const pid of children.filter(Boolean)) {
        const found = await runProgram('xdotool', ['search', '--onlyvisible', '--pid', pid]).catch(() => null);
        const id = found?.stdout.trim().split('\n')[0];
        if (id) {
            return id;
        }
    }
    throw new Error(`no window of MiniBrowser on the display ${process.env.DISPLAY}`);
}

// A folder of glibc's locales with `locale` built in it (from Debian's
// locales), built once for the machine's tests: the machine's own may have
// only C. Built aside and then moved into place, so that tests started
// together never see half of one.
function builtLocales(locale) {
    const folder = join(tmpdir(), 'walkthrough-locales');
    const built = join(folder, `${locale}.UTF-8`);
    if (!existsSync(built)) {
        mkdirSync(folder, { recursive: true });
        const aside = mkdtempSync(join(folder, 'building-'));
        execFileSync('localedef', ['-i', locale, '-f', 'UTF-8', join(aside, 'built')]);
        try {
            renameSync(join(aside, 'built'), built);
        } catch (error) {
            if (!existsSync(built)) {
                throw error;
            }
        }
        rmSync(aside, { recursive: true, force: true });
    }
    return folder;
}

const xButtons = { left: 1, middle: 2, right: 3 };
const domMouseTypes = { move: 'mousemove', down: 'mousedown', up: 'mouseup' };

export async function launchEngine({ width, height, pixelRatio, webgl, wasm, languages }) {
    if (!Number.isInteger(pixelRatio) || pixelRatio < 1) {
        throw new Error(`WebKitGTK scales windows by whole numbers only (GDK_SCALE), not by ${pixelRatio}`);
    }
    if (!process.env.DISPLAY) {
        throw new Error('MiniBrowser needs an X display: run it under tests/xvfb.sh');
    }
    const profile = profileFolder('webkit');
    const [language, region = language] = languages[0].split('-');
    const locale = `${language}_${region.toUpperCase()}`;
    const env = {
        ...process.env,
        GDK_SCALE: String(pixelRatio),
        NO_AT_BRIDGE: '1',
        XDG_CONFIG_HOME: join(profile, 'config'),
        XDG_CACHE_HOME: join(profile, 'cache'),
        XDG_DATA_HOME: join(profile, 'data'),
        // WebKitGTK's navigator.languages is the one language of its locale, which must be a built one.
        LOCPATH: builtLocales(locale),
        LANG: `${locale}.UTF-8`,
    };
    if (!wasm) {
        env.JSC_useWasm = 'false'; // JavaScriptCore takes its options from the environment
    }
    const driver = await startWebDriver('WebKitWebDriver', { env });
    let session;
    let windowRect;
    try {
        // File access from file: pages, or the page's own scripts are of
        // another origin than the page, and their errors reach it as "Script error.".
        const args = ['--automation', '--allow-file-access-from-file-urls=true'];
        session = await driver.newSession({
            'webkitgtk:browserOptions': {
                binary: miniBrowser(),
                args: webgl ? args : [...args, '--enable-webgl=false'],
            },
        });
        await session.setTimeouts({ script: scriptLimit });
        windowRect = await fitViewport(session, width, height);
    } catch (error) {
        await driver.close();
        rmSync(profile, { recursive: true, force: true });
        throw error;
    }

    // The viewport's top left corner on the X screen, in its pixels: the
    // window lies where it was put, with no window manager to move it, and
    // its tool bar spans its width.
    const originOf = (rect, viewportWidth, viewportHeight) => ({
        x: (rect.x + (rect.width - viewportWidth) / 2) * pixelRatio,
        y: (rect.y + rect.height - viewportHeight) * pixelRatio,
    });
    let origin = originOf(windowRect, width, height);
    // The X server is touched only once the mouse is used.
    let xMouse = null; // { windowId, pointer: where the X pointer is, in the screen's pixels }
    const held = new Set(); // the X buttons this browser holds, released when it closes
    async function xMouseReady() {
        if (!xMouse) {
            const { stdout } = await runProgram('xdotool', ['getmouselocation', '--shell']);
            xMouse = {
                windowId: await browserWindow(driver.pid),
                pointer: { x: Number(/X=(\d+)/.exec(stdout)[1]), y: Number(/Y=(\d+)/.exec(stdout)[1]) },
            };
        }
        return xMouse;
    }
    let mouseSeen = 0; // the page's count of mouse events when the last one awaited came
    const initScripts = [];
    let pagesOpened = 0;

    const keep = (records) => {
        browser.console.push(...(records?.console ?? []));
        browser.exceptions.push(...(records?.exceptions ?? []));
    };
    const takeRecords = `const ${record}Taken = () => window.${record} ? { console: window.${record}.console.splice(0),
        exceptions: window.${record}.exceptions.splice(0) } : null;`;

    // Waits until the page has seen a mouse event of `type` at CSS pixels (x, y).
    async function awaitMouse(direct, type, x, y) {
        const { found, last } = await direct.execute(
            `const [type, x, y, after, limit] = arguments;
            return ${untilInPage(
                `() => {
                    const seen = window.${record}.mouse;
                    const found = seen.find((event) => event.seen > after && event.type === type &&
                        Math.abs(event.x - x) < 1 && Math.abs(event.y - y) < 1);
                    return { found, last: seen.at(-1) };
                }`,
                { settled: '(answer) => answer.found', limit: 'limit', every: 5 },
            )};`,
            [type, x, y, mouseSeen, mouseLimit],
        );
        if (!found) {
            throw new Error(
                `the page saw no ${type} at (${x}, ${y}) from the X server's mouse in ${mouseLimit} ms; ` +
                    `the last mouse event it saw: ${JSON.stringify(last)}`,
            );
        }
        mouseSeen = found.seen;
    }

    const browser = {
        engine: 'webkit',
        can,
        console: [],
        exceptions: [],
        requests: [],

        addInitScript(source) {
            initScripts.push(source);
        },
        async navigate(url) {
            await browser.evaluate('undefined'); // what the page said before it goes
            let target = url;
            if (url.startsWith('file:')) {
                const folder = join(profile, 'pages', String(++pagesOpened));
                mkdirSync(folder, { recursive: true });
                const copy = join(folder, basename(fileURLToPath(url)));
                writeFileSync(copy, withScriptsFirst(readFileSync(fileURLToPath(url)), [recorder, ...initScripts]));
                const { search, hash } = new URL(url);
                target = pathToFileURL(copy).href + search + hash;
            } else if (url !== 'about:blank') {
                throw new Error(`WebKit runs init scripts and records the console in file: pages only, not ${url}`);
            }
            await session.navigate(target);
            mouseSeen = 0;
        },
        async evaluate(expression) {
            const { value, thrown, records } = await session.execute(`${takeRecords}
                return (async () => { ${returning(expression)}\n })().then(
                    (value) => ({ value, records: ${record}Taken() }),
                    (error) => ({ thrown: String(error), records: ${record}Taken() }));`);
            keep(records);
            if (thrown !== undefined) {
                throw new Error(`${expression}: ${thrown}`);
            }
            return value;
        },

        key: (name, phase) => session.performActions(keyActions(name, phase)),
        // The X server keeps which buttons are held, so `buttons` follows
        // from the presses and releases themselves.
        mouse(type, x, y, { button = 'none' } = {}) {
            if (type !== 'move' && !xButtons[button]) {
                return Promise.reject(new Error(`no mouse button ${button}`));
            }
            return session.queue(async (direct) => {
                const { windowId, pointer } = await xMouseReady();
                const to = { x: Math.round(origin.x + x * pixelRatio), y: Math.round(origin.y + y * pixelRatio) };
                const steps = to.x === pointer.x && to.y === pointer.y ? [] : ['mousemove', to.x, to.y];
                if (type !== 'move') {
                    steps.push(type === 'down' ? 'mousedown' : 'mouseup', xButtons[button]);
                }
                if (steps.length === 0) {
                    return;
                }
                // Above any window opened since (the desktop renderer's), so that the pointer is over it.
                await runProgram('xdotool', ['windowraise', windowId, ...steps].map(String));
                xMouse.pointer = to;
                if (type === 'down') {
                    held.add(xButtons[button]);
                } else if (type === 'up') {
                    held.delete(xButtons[button]);
                }
                await awaitMouse(
                    direct,
                    domMouseTypes[type],
                    (to.x - origin.x) / pixelRatio,
                    (to.y - origin.y) / pixelRatio,
                );
            });
        },
        wheel: (x, y, deltaY) => session.performActions(wheelActions(x, y, deltaY)),
        async touch() {
            throw new Error("WebKitGTK's WebDriver turns touch into mouse events: there is no touch to send");
        },

        async screenshot(clip) {
            const shot = decodePng(await session.screenshot());
            const [left, top, columns, rows] = [clip.x, clip.y, clip.width, clip.height].map((value) =>
                Math.round(value * pixelRatio),
            );
            if (left < 0 || top < 0 || left + columns > shot.width || top + rows > shot.height) {
                throw new Error(`the clip ${JSON.stringify(clip)} is not all in the viewport`);
            }
            const rgb = Buffer.alloc(columns * rows * 3);
            for (let row = 0; row < rows; ++row) {
                const start = ((top + row) * shot.width + left) * 3;
                shot.rgb.copy(rgb, row * columns * 3, start, start + columns * 3);
            }
            return encodePng({ width: columns, height: rows, rgb });
        },
        async accessibleNames(selector) {
            const found = await session.command('POST', '/elements', { using: 'css selector', value: selector });
            const names = [];
            for (const element of found) {
                names.push(await session.command('GET', `/element/${Object.values(element)[0]}/computedlabel`));
            }
            return names;
        },
        async setPixelRatio() {
            throw new Error("WebKitGTK's pixel ratio is fixed when it starts");
        },
        // Once the mouse commands sent before are done, the window resized around the new viewport.
        setViewport: (viewportWidth, viewportHeight) =>
            session.queue(async (direct) => {
                const rect = await fitViewport(direct, viewportWidth, viewportHeight);
                origin = originOf(rect, viewportWidth, viewportHeight);
            }),
        async usedHeap() {
            throw new Error("WebKitGTK's automation does not measure the heap");
        },

        // The X server would keep a button held after the browser has gone,
        // and the next browser's press of it would be lost.
        async close() {
            await driver.close();
            if (held.size > 0) {
                await runProgram(
                    'xdotool',
                    [...held].flatMap((button) => ['mouseup', String(button)]),
                );
            }
            rmSync(profile, { recursive: true, force: true });
        },
    };
    return browser;
}
