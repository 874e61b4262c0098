// The page moved under the pointer: the canvas's place is read once after a
// scroll or a resize, never at each move.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { capabilities, exitWithoutEngine } from '../browser.mjs';
import { noExceptions, withOpenPage } from '../page.mjs';

await exitWithoutEngine();
const can = await capabilities();

describe('the page, moved under the pointer', () => {
    test("reads the canvas's place once after a scroll or a resize, never at each pointer move", () =>
        withOpenPage({ viewport: { width: 1000, height: 400 } }, async (walkthrough) => {
            await walkthrough.evaluate(`document.body.style.paddingBottom = '2000px'`);
            const readsDuring = async (moves) => {
                await walkthrough.evaluate('walkthroughPlaceReads = {}');
                await moves();
                const reads = await walkthrough.evaluate('walkthroughPlaceReads');
                return (reads.mousemove ?? 0) + (reads.touchmove ?? 0) + (reads.pointermove ?? 0);
            };
            const hover = async () => {
                for (let step = 0; step < 10; ++step) {
                    await walkthrough.rawMouse('move', 100 + 30 * step, 50 + 20 * step, { button: 'none', buttons: 0 });
                }
            };
            const drag = async () => {
                await walkthrough.press('left', 200, 100);
                await walkthrough.drag([
                    [205, 95],
                    [210, 90],
                    [215, 85],
                    [220, 80],
                    [225, 75],
                ]);
                await walkthrough.release('left');
            };
            // The first frame was drawn without a pointer near the canvas yet.
            await hover();
            assert.equal(await readsDuring(hover), 0, 'moves over the page');
            assert.equal(await readsDuring(drag), 0, 'moves of a drag');
            if (can.touch) {
                const touchDrag = async () => {
                    await walkthrough.touch('start', [{ id: 1, x: 200, y: 100 }]);
                    for (const [x, y] of [
                        [205, 95],
                        [210, 90],
                        [215, 85],
                    ]) {
                        await walkthrough.touch('move', [{ id: 1, x, y }]);
                    }
                    await walkthrough.touch('end', []);
                };
                assert.equal(await readsDuring(touchDrag), 0, 'moves of a touch drag');
            }
            // Once after each: whichever event comes first reads it (the browser's
            // own move of the pointer over what has scrolled, or the next real one).
            for (const [what, change] of [
                ['a scroll', () => walkthrough.evaluate('scrollTo(0, 30)')],
                ['a resize', () => walkthrough.evaluate(`document.getElementById('frame').style.width = '490px'`)],
            ]) {
                await walkthrough.evaluate('walkthroughPlaceReads = {}');
                await change();
                await walkthrough.settle();
                await hover();
                const reads = await walkthrough.evaluate('walkthroughPlaceReads');
                assert.equal(
                    Object.values(reads).reduce((sum, count) => sum + count, 0),
                    1,
                    `after ${what}: ${JSON.stringify(reads)}`,
                );
                assert.equal(await readsDuring(drag), 0, `a drag after ${what}`);
            }
            // A screenshot is of the page as it lies, scrolled or not.
            await walkthrough.evaluate('scrollTo(0, 0)');
            await walkthrough.expectPicture('after drags, a scroll and a resize');
            noExceptions(walkthrough);
        }));
});
