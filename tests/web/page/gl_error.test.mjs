// The page reporting an OpenGL error, on the console and under the canvas.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { exitWithoutEngine } from '../browser.mjs';
import { withOpenPage } from '../page.mjs';

await exitWithoutEngine();

describe('the page, reporting an OpenGL error', () => {
    test('prints the line on the console and under the canvas, once', () =>
        withOpenPage({}, async (walkthrough) => {
            // An invalid enumerant given to the page's own WebGL context.
            await walkthrough.evaluate(`document.getElementById('canvas').getContext('webgl').enable(0x1234)`);
            await walkthrough.key('Enter');
            await walkthrough.key('Enter');
            await walkthrough.settle();
            await walkthrough.settle();
            const line = 'Attention, erreur OpenGL 1280';
            assert.deepEqual(
                walkthrough.console.filter((entry) => entry.type === 'log').map((e) => e.text),
                [line],
            );
            assert.equal(await walkthrough.evaluate(`document.getElementById('output').textContent`), `${line}\n`);
            await walkthrough.expectPicture('after an error');
        }));
});
