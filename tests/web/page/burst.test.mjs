// The page given a burst of keys: one frame for all that one animation
// frame handles.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { exitWithoutEngine } from '../browser.mjs';
import { noExceptions, withOpenPage } from '../page.mjs';

await exitWithoutEngine();

const pattern = ['ArrowUp', 'ArrowLeft', 'ArrowUp', 'ArrowRight'];

describe('the page, given a burst of input', () => {
    test('draws one frame for all the keys handled inside one task', () =>
        withOpenPage({}, async (walkthrough) => {
            // The keys go to the focused element, as a keyboard's do, all in one
            // task of the page: they fall inside one animation frame whatever the
            // machine's or the driver's speed. The frames are counted two
            // animation frames on, by when anything they asked for is drawn.
            const keys = Array.from({ length: 12 }, (_, i) => pattern[i % pattern.length]);
            await walkthrough.settle();
            const drawn = await walkthrough.evaluate(`new Promise((done) => {
                const before = walkthroughFrames;
                const target = document.activeElement ?? document.body;
                for (const key of ${JSON.stringify(keys)}) {
                    for (const type of ['keydown', 'keyup']) {
                        target.dispatchEvent(new KeyboardEvent(type, { key, bubbles: true, cancelable: true }));
                    }
                }
                requestAnimationFrame(() => requestAnimationFrame(() => done(walkthroughFrames - before)));
            })`);
            for (const key of keys) {
                walkthrough.toReference(key);
            }
            assert.equal(drawn, 1, `${drawn} frames drawn for ${keys.length} keys handled in one task`);
            await walkthrough.expectPicture(`after ${keys.length} keys in one task`);
            noExceptions(walkthrough);
        }));

    test('takes every real key sent while it is busy, and never draws twice in one animation frame', () =>
        withOpenPage({}, async (walkthrough) => {
            // Frames counted between animation frames while the page is held
            // busy, so that keys sent meanwhile wait. How many come inside one
            // animation frame is the browser's and the driver's affair.
            await walkthrough.evaluate(`window.framesByAnimationFrame = [];
            let counted = walkthroughFrames;
            (function tick() {
                framesByAnimationFrame.push(walkthroughFrames - counted);
                counted = walkthroughFrames;
                requestAnimationFrame(tick);
            })()`);
            await walkthrough.settle();
            const busy = walkthrough.evaluate(
                '(() => { const end = performance.now() + 500; while (performance.now() < end); })()',
            );
            const keys = [];
            for (let i = 0; i < 40; ++i) {
                keys.push(walkthrough.key(pattern[i % pattern.length]));
            }
            await Promise.all([busy, ...keys]);
            await walkthrough.settle();
            await walkthrough.settle();
            const frames = await walkthrough.evaluate('framesByAnimationFrame');
            assert.ok(
                frames.every((count) => count <= 1),
                `frames drawn in each animation frame: ${JSON.stringify(frames)}`,
            );
            await walkthrough.expectPicture('after a burst of 40 keys');
            noExceptions(walkthrough);
        }));
});
