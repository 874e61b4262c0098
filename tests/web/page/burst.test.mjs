// The page given a burst of keys: one frame for all that one animation
// frame handles.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { exitWithoutEngine } from '../browser.mjs';
import { noExceptions, withOpenPage } from '../page.mjs';

await exitWithoutEngine();

describe('the page, given a burst of input', () => {
    test('draws one frame for all the keys handled inside one animation frame', () =>
        withOpenPage({}, async (walkthrough) => {
            // Keys and frames counted between animation frames, while the page
            // is held busy so that the keys sent meanwhile wait and come at once.
            await walkthrough.evaluate(`window.intervals = [{ keys: 0, frames: 0 }];
            addEventListener('keydown', () => ++intervals.at(-1).keys, true);
            let counted = walkthroughFrames;
            (function tick() {
                intervals.at(-1).frames = walkthroughFrames - counted;
                counted = walkthroughFrames;
                intervals.push({ keys: 0, frames: 0 });
                requestAnimationFrame(tick);
            })()`);
            await walkthrough.settle();
            const busy = walkthrough.evaluate(
                '(() => { const end = performance.now() + 500; while (performance.now() < end); })()',
            );
            const keys = [];
            for (let i = 0; i < 40; ++i) {
                keys.push(walkthrough.key(['ArrowUp', 'ArrowLeft', 'ArrowUp', 'ArrowRight'][i % 4]));
            }
            await Promise.all([busy, ...keys]);
            await walkthrough.settle();
            await walkthrough.settle();
            const intervals = await walkthrough.evaluate('intervals');
            // Between two animation frames: the keys handled, and the frames that
            // the next one drew for them. Chromium takes the keys that waited all
            // at once; a driver that sends one key when the last is handled
            // (WebDriver's) gives a few to each animation frame.
            const burst = intervals.reduce((largest, interval) => Math.max(largest, interval.keys), 0);
            assert.ok(burst >= 2, `several keys inside one animation frame: ${JSON.stringify(intervals)}`);
            for (let i = 0; i + 1 < intervals.length; ++i) {
                assert.ok(intervals[i + 1].frames <= 1, `${intervals[i].keys} keys, ${intervals[i + 1].frames} frames`);
            }
            console.log(`${burst} keys inside one animation frame, at most one frame per animation frame`);
            await walkthrough.expectPicture('after a burst of 40 keys');
            noExceptions(walkthrough);
        }));
});
