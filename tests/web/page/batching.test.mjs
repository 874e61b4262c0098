// The page hands WebGL a frame's triangles at once: one upload and one draw
// call for each frame, whatever the keys and drags that asked for it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { exitWithoutEngine } from '../browser.mjs';
import { noExceptions, withOpenPage } from '../page.mjs';

await exitWithoutEngine();

describe('the page, drawing', () => {
    test('uploads and draws once a frame, in every frame', () =>
        withOpenPage({}, async (walkthrough) => {
            for (const key of ['ArrowUp', 'ArrowLeft', 'ArrowUp', 'ArrowRight', 'Enter']) {
                await walkthrough.key(key);
                await walkthrough.settle();
            }
            await walkthrough.press('left', 200, 100);
            for (const step of [
                [210, 100],
                [210, 90],
                [200, 95],
            ]) {
                await walkthrough.drag([step]);
                await walkthrough.settle();
            }
            await walkthrough.release('left');
            await walkthrough.settle();
            const frames = await walkthrough.evaluate('window.walkthroughDrawsByFrame');
            assert.ok(frames.length >= 9, `${frames.length} frames`);
            for (const [index, frame] of frames.entries()) {
                assert.deepEqual(frame, { draws: 1, uploads: 1 }, `frame ${index} of ${frames.length}`);
            }
            await walkthrough.expectPicture('after keys and a drag, drawn a frame at a time');
            noExceptions(walkthrough);
        }));
});
