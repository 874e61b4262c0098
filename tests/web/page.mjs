// The web page under test: opened in headless Chromium, given real input
// events through the DevTools protocol, and compared, picture by picture,
// with the desktop program's renderer given the same input.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch } from './browser.mjs';
import { decodePng, encodePng } from './png.mjs';
import { startReference } from './reference.mjs';

export function setting(name) {
    const value = process.env[name];
    assert.ok(value, `${name} is not set`);
    return value;
}

// Counts the page's frames as it draws them: every frame starts with one
// clear. Installed before the page's own scripts run.
const frameCounter = `
    window.walkthroughFrames = 0;
    const clear = WebGLRenderingContext.prototype.clear;
    WebGLRenderingContext.prototype.clear = function (mask) {
        ++window.walkthroughFrames;
        return clear.call(this, mask);
    };`;

// What the browser calls the keys, and what GLUT hands the program for them.
const keys = {
    ArrowLeft: { code: 'ArrowLeft', keyCode: 37, special: 100 },
    ArrowUp: { code: 'ArrowUp', keyCode: 38, special: 101 },
    ArrowRight: { code: 'ArrowRight', keyCode: 39, special: 102 },
    ArrowDown: { code: 'ArrowDown', keyCode: 40, special: 103 },
    PageDown: { code: 'PageDown', keyCode: 34, special: 105 },
    Home: { code: 'Home', keyCode: 36, special: 106 },
    F1: { code: 'F1', keyCode: 112, special: 1 },
    Enter: { code: 'Enter', keyCode: 13, text: '\r', character: 13 },
    Escape: { code: 'Escape', keyCode: 27, character: 27 },
    ' ': { code: 'Space', keyCode: 32, text: ' ', character: 32 },
    a: { code: 'KeyA', keyCode: 65, text: 'a', character: 97 },
    5: { code: 'Digit5', keyCode: 53, text: '5', character: 53 },
};

const buttonNames = ['left', 'middle', 'right'];
const domButtonBits = [1, 4, 2];  // MouseEvent.buttons: left 1, right 2, middle 4

// Fraction of pixels allowed to differ by more than `tolerance` in a channel:
// SwiftShader and llvmpipe rasterise pillar edges a sub-pixel apart.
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
export async function openPage({ viewport, pixelRatio = 1 } = {}) {
    const browser = await launch({ ...viewport, pixelRatio });
    const { page } = browser;
    const reference = startReference(setting('WALKTHROUGH_WEB_REFERENCE'));
    const url = pathToFileURL(setting('WALKTHROUGH_WEB_PAGE')).href;
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: frameCounter });

    const evaluate = async (expression) => {
        const { result, exceptionDetails } = await page.send('Runtime.evaluate',
            { expression, awaitPromise: true, returnByValue: true });
        assert.equal(exceptionDetails, undefined, `${expression}: ${JSON.stringify(exceptionDetails)}`);
        return result.value;
    };
    const buttonsDown = [];  // GLUT buttons held, in the order pressed
    let mouseAt = { x: 0, y: 0 };

    const walkthrough = {
        page,
        url,
        reference,
        evaluate,
        frames: () => evaluate('window.walkthroughFrames'),
        // Two animation frames later, whatever the last input asked for is drawn.
        settle: () => evaluate('new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))'),
        canvas: () => evaluate(`(() => {
            const canvas = document.getElementById('canvas');
            const rect = canvas.getBoundingClientRect();
            return { left: rect.left, top: rect.top, width: rect.width, height: rect.height,
                     bufferWidth: canvas.width, bufferHeight: canvas.height };
        })()`),

        // Sent in order without waiting in between, so that a flood of keys
        // arrives as fast as the browser takes it.
        async key(name, { toReference = true } = {}) {
            const key = keys[name];
            const fields = { key: name, code: key.code, windowsVirtualKeyCode: key.keyCode,
                nativeVirtualKeyCode: key.keyCode };
            const down = page.send('Input.dispatchKeyEvent', { type: key.text ? 'keyDown' : 'rawKeyDown',
                text: key.text, ...fields });
            const up = page.send('Input.dispatchKeyEvent', { type: 'keyUp', ...fields });
            if (toReference) {
                walkthrough.toReference(name);
            }
            await Promise.all([down, up]);
        },
        toReference(name) {
            const key = keys[name];
            if (key.special) {
                reference.special(key.special);
            } else {
                reference.key(key.character);
            }
        },

        // Mouse positions are the window's: pixels of the canvas's drawing
        // buffer, `pixelRatio` to a CSS pixel.
        async mouse(type, x, y, button = 'none') {
            const rect = await walkthrough.canvas();
            const glutButton = buttonNames.indexOf(button);
            if (type === 'mousePressed') {
                buttonsDown.push(glutButton);
            } else if (type === 'mouseReleased') {
                buttonsDown.splice(buttonsDown.indexOf(glutButton), 1);
            }
            const buttons = buttonsDown.reduce((mask, held) => mask | domButtonBits[held], 0);
            await page.send('Input.dispatchMouseEvent', { type, x: rect.left + x / pixelRatio,
                y: rect.top + y / pixelRatio, button, buttons, clickCount: type === 'mouseMoved' ? 0 : 1 });
            mouseAt = { x, y };
            if (type === 'mouseMoved') {
                if (buttonsDown.length > 0) {
                    reference.motion(x, y);
                }
            } else {
                reference.button(glutButton, type === 'mousePressed' ? 0 : 1, x, y);
            }
        },
        press: (button, x = mouseAt.x, y = mouseAt.y) => walkthrough.mouse('mousePressed', x, y, button),
        release: (button, x = mouseAt.x, y = mouseAt.y) => walkthrough.mouse('mouseReleased', x, y, button),
        // A notch of the wheel, away from the user: GLUT's button 3, pressed and released.
        async wheel() {
            const rect = await walkthrough.canvas();
            const buttons = buttonsDown.reduce((mask, held) => mask | domButtonBits[held], 0);
            await page.send('Input.dispatchMouseEvent', { type: 'mouseWheel', x: rect.left + mouseAt.x / pixelRatio,
                y: rect.top + mouseAt.y / pixelRatio, deltaX: 0, deltaY: -120, buttons });
            reference.button(3, 0, mouseAt.x, mouseAt.y);
            reference.button(3, 1, mouseAt.x, mouseAt.y);
        },
        async drag(steps) {
            for (const [x, y] of steps) {
                await walkthrough.mouse('mouseMoved', x, y);
            }
        },

        async screenshot() {
            const rect = await walkthrough.canvas();
            const { data } = await page.send('Page.captureScreenshot', { format: 'png',
                clip: { x: rect.left, y: rect.top, width: rect.width, height: rect.height, scale: 1 } });
            return decodePng(Buffer.from(data, 'base64'));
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
                const name = label.replace(/[^a-z0-9]+/gi, '-');
                writeFileSync(join(folder, `web-${name}-shown.png`), encodePng(shown));
                writeFileSync(join(folder, `web-${name}-expected.png`), encodePng(expected));
                writeFileSync(join(folder, `web-${name}-difference.png`),
                    encodePng(differenceImage(shown, expected)));
            }
            assert.ok(fraction <= allowedFraction, `${label}: ${off} pixels (${(100 * fraction).toFixed(2)} %) ` +
                `differ by more than ${tolerance} levels (largest ${largest}); pictures in ` +
                `${process.env.WALKTHROUGH_ARTIFACTS}`);
        },

        // The first frame comes once the canvas has been laid out; a page that
        // shows none in 20 s will not, and the test says what the page said.
        async open() {
            await page.send('Page.navigate', { url });
            const drawn = await evaluate(`new Promise((done) => {
                const giveUp = Date.now() + 20000;
                const poll = () => {
                    if (window.walkthroughFrames > 0 || Date.now() > giveUp) {
                        done(window.walkthroughFrames > 0);
                    } else {
                        setTimeout(poll, 10);
                    }
                };
                poll();
            })`);
            assert.ok(drawn, `the page drew no frame in 20 s; exceptions: ${JSON.stringify(page.exceptions)}; ` +
                `console: ${JSON.stringify(page.console)}`);
            await walkthrough.settle();
        },

        async close() {
            await Promise.all([browser.close(), reference.close()]);
        },
    };
    return walkthrough;
}

// A fresh page of its own for one test, opened, and closed whatever happens.
export async function withOpenPage(options, body) {
    const walkthrough = await openPage(options);
    try {
        await walkthrough.open();
        await body(walkthrough);
    } finally {
        await walkthrough.close();
    }
}
