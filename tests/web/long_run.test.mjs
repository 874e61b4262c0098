// 20,000 keys in a row: the page keeps up with every one, its memory stays
// flat, and its last picture is the desktop program's for the same keys.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { exitWithoutEngine } from './browser.mjs';
import { withOpenPage } from './page.mjs';

await exitWithoutEngine();

const keyCount = 20000;
const batch = 200;
// Turns and steps that wander about the floor without leaving it for long.
const pattern = ['ArrowUp', 'ArrowUp', 'ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowLeft'];

test('20,000 keys', { timeout: 600000 }, () =>
    withOpenPage({}, async (walkthrough) => {
        const heap = () => walkthrough.usedHeap();
        const wasmMemory = () => walkthrough.evaluate('Module.HEAP8.length');
        const memoryAtStart = await wasmMemory();
        await walkthrough.evaluate(`window.animationFrames = 0;
            (function tick() { ++animationFrames; requestAnimationFrame(tick); })()`);
        let heapEarly = 0;
        const framesBefore = await walkthrough.frames();
        for (let sent = 0; sent < keyCount; sent += batch) {
            const keys = [];
            for (let i = sent; i < sent + batch; ++i) {
                keys.push(walkthrough.key(pattern[i % pattern.length]));
            }
            await Promise.all(keys);
            if (sent + batch === 2000) {
                await walkthrough.settle();
                heapEarly = await heap();
            }
        }
        await walkthrough.settle();
        const frames = (await walkthrough.frames()) - framesBefore;
        const animationFrames = await walkthrough.evaluate('animationFrames');
        // However many keys ask for a frame in between, one frame per animation frame.
        assert.ok(frames > 0 && frames <= animationFrames, `${frames} frames in ${animationFrames} animation frames`);
        const heapLate = await heap();
        console.log(
            `${frames} frames in ${animationFrames} animation frames; JavaScript heap ${heapEarly} bytes ` +
                `after 2,000 keys, ${heapLate} after ${keyCount}`,
        );
        assert.ok(heapLate - heapEarly < 256 * 1024, `the JavaScript heap grew from ${heapEarly} to ${heapLate} bytes`);
        assert.equal(await wasmMemory(), memoryAtStart);
        await walkthrough.expectPicture(`after ${keyCount} keys`);
        assert.deepEqual(walkthrough.exceptions, []);
    }),
);
