// The page on a screen of two device pixels to the CSS pixel, and as the
// screen's ratio changes under it: the buffer follows, drags go by its pixels.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { capabilities, exitWithoutEngine } from '../browser.mjs';
import { noExceptions, withOpenPage } from '../page.mjs';

await exitWithoutEngine();
const can = await capabilities();

describe('the page, on a screen of two pixels to the CSS pixel', () => {
    test('draws into a buffer of twice the size, and drags by its pixels', () =>
        withOpenPage({ pixelRatio: 2 }, async (walkthrough) => {
            const canvas = await walkthrough.canvas();
            assert.deepEqual(
                [canvas.width, canvas.height, canvas.bufferWidth, canvas.bufferHeight],
                [450, 200, 900, 400],
            );
            await walkthrough.expectPicture('first frame, two pixels to the CSS pixel');
            await walkthrough.press('left', 400, 300);
            await walkthrough.drag([
                [420, 280],
                [460, 200],
            ]);
            await walkthrough.release('left');
            await walkthrough.expectPicture('after a drag, two pixels to the CSS pixel');
            noExceptions(walkthrough);
        }));
});

describe('the page, when the pixel ratio of the screen changes', {
    skip: !can.pixelRatioChange && 'the automation cannot change the pixel ratio after load',
}, () => {
    test('the buffer follows it with one reshape and one frame, and drags by its pixels', () =>
        withOpenPage({}, async (walkthrough) => {
            // Whole ratios: the canvas lies on whole CSS pixels, and so on whole device pixels.
            for (const [ratio, buffer] of [
                [2, [900, 400]],
                [1, [450, 200]],
            ]) {
                const frames = await walkthrough.frames();
                const viewports = await walkthrough.viewports();
                await walkthrough.setPixelRatio(ratio);
                await walkthrough.settle();
                await walkthrough.settle();
                const canvas = await walkthrough.canvas();
                assert.deepEqual(
                    [canvas.width, canvas.height, canvas.bufferWidth, canvas.bufferHeight],
                    [450, 200, ...buffer],
                    `at ${ratio}`,
                );
                assert.deepEqual(
                    [(await walkthrough.frames()) - frames, (await walkthrough.viewports()) - viewports],
                    [1, 1],
                    `frames and reshapes at ${ratio}`,
                );
                await walkthrough.expectPicture(`at ${ratio} pixels to the CSS pixel`);
                const [x, y] = [buffer[0] / 2, buffer[1] / 2];
                await walkthrough.press('left', x, y);
                await walkthrough.drag([
                    [x + 10, y - 20],
                    [x - 20, y - 40],
                ]);
                await walkthrough.release('left');
                await walkthrough.expectPicture(`after a drag at ${ratio} pixels to the CSS pixel`);
            }
            noExceptions(walkthrough);
        }));
});
