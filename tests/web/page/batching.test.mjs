// The page hands WebGL a frame's triangles in a few draws, whatever the keys
// and drags that asked for it, and sends their vertices once: every frame
// after the first gives the same vertices again, so it sends only the states
// they are drawn with (the model-view matrices, which the camera changes).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { exitWithoutEngine } from '../browser.mjs';
import { noExceptions, withOpenPage } from '../page.mjs';

await exitWithoutEngine();

// The walk-through's frame: 400 floor squares and 100 cubes, 6000 vertices
// of 32 bytes as triangles, under 102 states (the two floor colours and one
// model-view a cube) of five vectors each, which WebGL 1's 128 uniform
// vectors take in five draws. One draw a glEnd would be 102.
const vertexBytes = 6000 * 32;
const mostDraws = 5;
const leastStates = 102 * 5;

describe('the page, drawing', () => {
    test('draws each frame in a few draws, and sends its vertices in the first frame alone', () =>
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
                const which = `frame ${index} of ${frames.length}: ${JSON.stringify(frame)}`;
                assert.ok(frame.draws >= 1 && frame.draws <= mostDraws, which);
                assert.equal(frame.uploaded, index === 0 ? vertexBytes : 0, which);
                assert.ok(frame.states >= leastStates && frame.states <= frame.draws * 128, which);
            }
            await walkthrough.expectPicture('after keys and a drag, drawn a frame at a time');
            noExceptions(walkthrough);
        }));
});
