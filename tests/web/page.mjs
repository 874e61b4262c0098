// The web page under test: opened in a browser (browser.mjs: Chromium,
// Firefox or WebKit, WALKTHROUGH_BROWSER), given real input events by its
// automation, and compared, picture by picture, with the desktop program's
// renderer given the same input.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { engineUnderTest, launch } from './browser.mjs';
import { decodePng, encodePng } from './png.mjs';
import { startReference } from './reference.mjs';
import { untilInPage } from './until_in_page.mjs';

export function setting(name) {
    const value = process.env[name];
    assert.ok(value, `${name} is not set`);
    return value;
}

// What the tests watch in the page (watch_page.js), installed before its
// own scripts run.
const watcher = readFileSync(new URL('./watch_page.js', import.meta.url), 'utf8');

// What GLUT hands the program for the keys, by their DOM names.
const keys = {
    ArrowLeft: { special: 100 },
    ArrowUp: { special: 101 },
    ArrowRight: { special: 102 },
    ArrowDown: { special: 103 },
    PageDown: { special: 105 },
    Home: { special: 106 },
    F1: { special: 1 },
    Enter: { character: 13 },
    Escape: { character: 27 },
    ' ': { character: 32 },
    a: { character: 97 },
    5: { character: 53 },
};

// The buttons on the page that are keys, by the keys' DOM names.
export const screenKeys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Enter', 'Escape'];

const buttonNames = ['left', 'middle', 'right'];
const domButtonBits = [1, 4, 2]; // MouseEvent.buttons: left 1, right 2, middle 4

// Fraction of pixels allowed to differ by more than `tolerance` in a channel:
// the browser's WebGL and Mesa's llvmpipe rasterise pillar edges a sub-pixel apart.
const allowedFraction = 0.005;
const tolerance = 2;

function compare(shown, expected) {
    assert.deepEqual([shown.width, shown.height], [expected.width, expected.height], 'picture size');
    let off = 0;
    let largest = 0;
    for (let i = 0; i < shown.rgb.length; i += 3) {
        const difference = Math.max(...[0, 1, 2].map((c) => Math.abs(shown.rgb[i + c] - expected.rgb[i + c])));
        largest = Math.max(largest, difference);
        if (difference > tolerance) {
            ++off;
        }
    }
    return { off, fraction: off / (shown.width * shown.height), largest };
}

function differenceImage(shown, expected) {
    const rgb = Buffer.alloc(shown.rgb.length);
    for (let i = 0; i < rgb.length; i += 3) {
        const off = [0, 1, 2].some((c) => Math.abs(shown.rgb[i + c] - expected.rgb[i + c]) > tolerance);
        rgb.set(off ? [255, 0, 0] : [0, 1, 2].map((c) => shown.rgb[i + c] >> 2), i);
    }
    return { width: shown.width, height: shown.height, rgb };
}

// One opening of the page, with the desktop renderer following its input.
// Input positions are the window's: pixels of the canvas's drawing buffer,
// `pixelRatio` to a CSS pixel. `page` is the setting that names the page to
// open, the walk-through's by default.
export async function openPage({
    viewport,
    pixelRatio: startRatio = 1,
    page = 'WALKTHROUGH_WEB_PAGE',
    ...options
} = {}) {
    let pixelRatio = startRatio;
    const browser = await launch(engineUnderTest(), { ...viewport, pixelRatio: startRatio, ...options });
    const reference = startReference(setting('WALKTHROUGH_WEB_REFERENCE'));
    const url = pathToFileURL(setting(page)).href;
    await browser.addInitScript(watcher);

    const evaluate = (expression) => browser.evaluate(expression);
    const buttonsDown = []; // GLUT buttons held, in the order pressed
    const heldMask = () => buttonsDown.reduce((mask, held) => mask | domButtonBits[held], 0);
    let mouseAt = { x: 0, y: 0 };
    let finger = null; // the touch that drives the drag, as GLUT's left button: { id, x, y }
    // The viewport's CSS pixels for a window position.
    const onViewport = (rect, x, y) => ({ x: rect.left + x / pixelRatio, y: rect.top + y / pixelRatio });

    const walkthrough = {
        browser,
        engine: browser.engine,
        can: browser.can,
        url,
        reference,
        evaluate,
        get console() {
            return browser.console;
        },
        get exceptions() {
            return browser.exceptions;
        },
        get requests() {
            return browser.requests;
        },
        frames: () => evaluate('window.walkthroughFrames'),
        viewports: () => evaluate('window.walkthroughViewports'),
        // Two animation frames later, whatever the last input asked for is drawn.
        settle: () => evaluate('new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))'),
        canvas: () =>
            evaluate(`(() => {
            const canvas = document.getElementById('canvas');
            const rect = canvas.getBoundingClientRect();
            return { left: rect.left, top: rect.top, width: rect.width, height: rect.height,
                     bufferWidth: canvas.width, bufferHeight: canvas.height };
        })()`),
        usedHeap: () => browser.usedHeap(),
        // The screen's device pixels to the CSS pixel, changed under the page.
        async setPixelRatio(ratio) {
            await browser.setPixelRatio(ratio);
            pixelRatio = ratio;
        },

        // The viewport's new size in CSS pixels: a phone turned on its side, say.
        setViewport: (width, height) => browser.setViewport(width, height),

        // The button that is the key `name` (its DOM name), whatever the
        // page's language: its box in the viewport.
        screenKey: (name) =>
            evaluate(`(() => {
            const key = document.querySelector('#keys button[value="${name}"]');
            const rect = key.getBoundingClientRect();
            return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
        })()`),
        // A press of the button that is the key `name`, in its middle, by one
        // finger where the automation has touch, else by the left button;
        // `held` runs while it is down, `moveBy` moves the finger or the
        // mouse that far (CSS pixels) before it lifts. The desktop program is
        // given the key once unless told otherwise.
        async pressScreenKey(name, { by, held, moveBy, toReference = true } = {}) {
            const box = await walkthrough.screenKey(name);
            const at = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
            const to = moveBy ? { x: at.x + moveBy.x, y: at.y + moveBy.y } : at;
            if ((by ?? (browser.can.touch ? 'touch' : 'mouse')) === 'touch') {
                await browser.touch('start', [{ id: 1, ...at }]);
                await held?.();
                if (moveBy) {
                    await browser.touch('move', [{ id: 1, ...to }]);
                }
                await browser.touch('end', []);
            } else {
                await browser.mouse('down', at.x, at.y, { button: 'left', buttons: 1 });
                await held?.();
                if (moveBy) {
                    await browser.mouse('move', to.x, to.y, { button: 'left', buttons: 1 });
                }
                await browser.mouse('up', to.x, to.y, { button: 'left', buttons: 0 });
            }
            if (toReference) {
                walkthrough.toReference(name);
            }
        },

        // Down and up, sent without waiting in between, so that a flood of
        // keys arrives as fast as the browser takes it.
        async key(name, { toReference = true } = {}) {
            const sent = browser.key(name);
            if (toReference) {
                walkthrough.toReference(name);
            }
            await sent;
        },
        toReference(name) {
            const key = keys[name];
            if (key.special) {
                reference.special(key.special);
            } else {
                reference.key(key.character);
            }
        },

        async mouse(type, x, y, button) {
            const rect = await walkthrough.canvas();
            const glutButton = buttonNames.indexOf(button);
            if (type === 'down') {
                buttonsDown.push(glutButton);
            } else if (type === 'up') {
                buttonsDown.splice(buttonsDown.indexOf(glutButton), 1);
            }
            const at = onViewport(rect, x, y);
            await browser.mouse(type, at.x, at.y, { button, buttons: heldMask() });
            mouseAt = { x, y };
            if (type === 'move') {
                if (buttonsDown.length > 0) {
                    reference.motion(x, y);
                }
            } else {
                reference.button(glutButton, type === 'down' ? 0 : 1, x, y);
            }
        },
        press: (button, x = mouseAt.x, y = mouseAt.y) => walkthrough.mouse('down', x, y, button),
        release: (button, x = mouseAt.x, y = mouseAt.y) => walkthrough.mouse('up', x, y, button),
        // A notch of the wheel, away from the user: GLUT's button 3, pressed and released.
        async wheel() {
            const at = onViewport(await walkthrough.canvas(), mouseAt.x, mouseAt.y);
            await browser.wheel(at.x, at.y, -120);
            reference.button(3, 0, mouseAt.x, mouseAt.y);
            reference.button(3, 1, mouseAt.x, mouseAt.y);
        },
        async drag(steps) {
            for (const [x, y] of steps) {
                await walkthrough.mouse('move', x, y);
            }
        },
        // Mouse input that the desktop program is not given: at CSS pixels
        // of the viewport, for what lies outside the walk-through's window.
        rawMouse: (type, x, y, { button = 'left', buttons = type === 'up' ? 0 : 1 } = {}) =>
            browser.mouse(type, x, y, { button, buttons }),

        // Touches, `points` [{ id, x, y }] being those down after the event.
        // The first finger down drags as the left button until it lifts.
        async touch(type, points) {
            const rect = await walkthrough.canvas();
            await browser.touch(
                type,
                points.map(({ id, x, y }) => ({ id, ...onViewport(rect, x, y) })),
            );
            const first = finger && points.find((point) => point.id === finger.id);
            if (!finger && type === 'start') {
                finger = points[0];
                reference.button(0, 0, finger.x, finger.y);
            } else if (finger && !first) {
                reference.button(0, 1, finger.x, finger.y);
                finger = null;
            } else if (first && type === 'move' && (first.x !== finger.x || first.y !== finger.y)) {
                finger = first;
                reference.motion(first.x, first.y);
            }
        },

        // The frame's resize handle sits in its bottom-right corner, over the
        // canvas: dragged there with the left button in ten steps.
        async resizeFrameBy(dx, dy) {
            const canvas = await walkthrough.canvas();
            const corner = { x: canvas.left + canvas.width - 3, y: canvas.top + canvas.height - 3 };
            await walkthrough.rawMouse('down', corner.x, corner.y);
            const steps = 10;
            for (let step = 1; step <= steps; ++step) {
                await walkthrough.rawMouse('move', corner.x + (dx * step) / steps, corner.y + (dy * step) / steps);
            }
            await walkthrough.rawMouse('up', corner.x + dx, corner.y + dy);
        },

        async screenshot() {
            const rect = await walkthrough.canvas();
            return decodePng(
                await browser.screenshot({ x: rect.left, y: rect.top, width: rect.width, height: rect.height }),
            );
        },

        // The canvas shows what the desktop program draws for the same input.
        async expectPicture(label) {
            await walkthrough.settle();
            const shown = await walkthrough.screenshot();
            const expected = await reference.frame(shown.width, shown.height);
            const { off, fraction, largest } = compare(shown, expected);
            console.log(`${label}: ${(100 * fraction).toFixed(2)} % of the pixels off (largest ${largest})`);
            if (fraction > allowedFraction) {
                const folder = process.env.WALKTHROUGH_ARTIFACTS || '.';
                mkdirSync(folder, { recursive: true });
                const name = `${browser.engine}-${label.replace(/[^a-z0-9]+/gi, '-')}`;
                writeFileSync(join(folder, `web-${name}-shown.png`), encodePng(shown));
                writeFileSync(join(folder, `web-${name}-expected.png`), encodePng(expected));
                writeFileSync(join(folder, `web-${name}-difference.png`), encodePng(differenceImage(shown, expected)));
            }
            assert.ok(
                fraction <= allowedFraction,
                `${label}: ${off} pixels (${(100 * fraction).toFixed(2)} %) ` +
                    `differ by more than ${tolerance} levels (largest ${largest}); pictures in ` +
                    `${process.env.WALKTHROUGH_ARTIFACTS}`,
            );
        },

        // The first frame comes once the canvas has been laid out; a page that
        // shows none in 20 s will not, and the test says what the page said.
        async open() {
            await walkthrough.load();
            const drawn = await evaluate(
                untilInPage('() => window.walkthroughFrames > 0', { limit: 20000, every: 10 }),
            );
            assert.ok(
                drawn,
                `the page drew no frame in 20 s; exceptions: ${JSON.stringify(browser.exceptions)}; ` +
                    `console: ${JSON.stringify(browser.console)}`,
            );
            await walkthrough.settle();
        },

        // The page loaded, whatever it then does.
        load: () => browser.navigate(url),

        async close() {
            await Promise.all([browser.close(), reference.close()]);
        },
    };
    return walkthrough;
}

// Every cell of the panel: { quantity: data-value }.
export const shownValues = `Object.fromEntries([...document.querySelectorAll('#panel [data-quantity]')]
    .map((cell) => [cell.dataset.quantity, cell.dataset.value]))`;

// Each number in the panel is, as JavaScript writes it, the double that the
// desktop program holds for the same input and a window of the canvas's size.
export async function expectProgramsState(walkthrough, label) {
    await walkthrough.settle();
    const canvas = await walkthrough.canvas();
    const expected = await walkthrough.reference.state(canvas.bufferWidth, canvas.bufferHeight);
    const { lastInput, ...numbers } = await walkthrough.evaluate(shownValues);
    assert.deepEqual(Object.keys(numbers).sort(), Object.keys(expected).sort(), `${label}: the quantities shown`);
    for (const [quantity, value] of Object.entries(expected)) {
        assert.equal(numbers[quantity], String(value), `${label}: ${quantity}`);
    }
    return { lastInput, expected };
}

// openPage's options for a phone's screen, `width` x `height` CSS pixels at
// three device pixels to the CSS pixel: laid out as the page's viewport
// <meta> asks, and touched, where the automation has a phone's screen
// (`can.mobile`), else a viewport of that size.
export const phoneScreen = (can, width, height) => ({ viewport: { width, height }, pixelRatio: 3, mobile: can.mobile });

// Nothing went wrong in the page: no uncaught exception, no error on the console.
export function noExceptions(walkthrough) {
    assert.deepEqual(walkthrough.exceptions, [], 'uncaught exceptions');
    const errors = walkthrough.console.filter((entry) => entry.type === 'error');
    assert.deepEqual(errors, [], 'errors on the console');
}

// A fresh page of its own for one test, opened (or only loaded, whatever
// it then does), and closed whatever happens.
async function withPage(options, body, start) {
    const walkthrough = await openPage(options);
    try {
        await start(walkthrough);
        await body(walkthrough);
    } finally {
        await walkthrough.close();
    }
}
export const withOpenPage = (options, body) => withPage(options, body, (walkthrough) => walkthrough.open());
export const withLoadedPage = (options, body) => withPage(options, body, (walkthrough) => walkthrough.load());
