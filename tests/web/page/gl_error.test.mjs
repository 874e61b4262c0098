// The page reporting an OpenGL error, on the console and under the canvas:
// the error of a call the program makes, kept by the page's OpenGL, since
// WebGL itself is never asked (watch_page.js checks that the layer gives
// WebGL nothing it refuses).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { exitWithoutEngine } from '../browser.mjs';
import { withOpenPage } from '../page.mjs';

await exitWithoutEngine();

const line = 'Attention, erreur OpenGL 1280';
const printed = (walkthrough) => walkthrough.console.filter((entry) => entry.type === 'log').map((e) => e.text);

describe('the page, reporting an OpenGL error', () => {
    // The walk-through whose first frame enables a capability that OpenGL
    // does not have (pages/erring_page.cpp).
    test('prints the line of a call of the program on the console and under the canvas, once', () =>
        withOpenPage({ page: 'WALKTHROUGH_WEB_ERRING_PAGE' }, async (walkthrough) => {
            await walkthrough.key('Enter');
            await walkthrough.key('Enter');
            await walkthrough.settle();
            await walkthrough.settle();
            // Frames after the erring one, with nothing more to print.
            assert.ok((await walkthrough.frames()) >= 2);
            assert.deepEqual(printed(walkthrough), [line]);
            assert.equal(await walkthrough.evaluate(`document.getElementById('output').textContent`), `${line}\n`);
            await walkthrough.expectPicture('after an error');
        }));

    test('prints nothing for an error that WebGL has but the program did not make', () =>
        withOpenPage({}, async (walkthrough) => {
            await walkthrough.evaluate(`document.getElementById('canvas').getContext('webgl').enable(0x1234)`);
            await walkthrough.key('Enter');
            await walkthrough.settle();
            assert.deepEqual(printed(walkthrough), []);
            // What the tests' check of WebGL's errors reports instead.
            assert.deepEqual(
                walkthrough.console.filter((entry) => entry.type === 'error').map((e) => e.text),
                ['WebGL error 1280 after enable'],
            );
        }));
});
