// The page hands WebGL a frame's quads in one draw, whatever the keys and
// drags that asked for it, and sends their vertices and indices once: every
// frame after the first gives the same vertices again (in world coordinates,
// which the camera does not move), so it sends only the lightings they are
// drawn with and the shared vectors, the camera's view among them, when they
// change.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { exitWithoutEngine } from '../browser.mjs';
import { noExceptions, withOpenPage } from '../page.mjs';

await exitWithoutEngine();

// The walk-through's frame: 400 floor squares and 100 cubes of six faces, 1000
// quads of four vertices, 32 bytes each, drawn as two triangles a quad
// through an index buffer of six 2-byte indices a quad. Its vertices are
// moved into the world before they are sent, so all of them share one view:
// one draw, lit by a table of four lightings (the floor's two colours and
// the cubes'), two vectors each. The nine shared vectors (the projection's
// four columns, the viewport, the light, the view's three rows) are sent
// when the camera moves, and in the first frame.
const quads = 400 + 100 * 6;
const firstFrameBytes = quads * 4 * 32 + quads * 6 * 2;
const draws = 1;
const tableVectors = 4 * 2;
const sharedVectors = 9;

describe('the page, drawing', () => {
    test('draws each frame in one draw, and sends its vertices and indices in the first frame alone', () =>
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
                assert.equal(frame.draws, draws, which);
                assert.equal(frame.uploaded, index === 0 ? firstFrameBytes : 0, which);
                const expected =
                    index === 0 ? [tableVectors + sharedVectors] : [tableVectors, tableVectors + sharedVectors];
                assert.ok(expected.includes(frame.states), which);
            }
            await walkthrough.expectPicture('after keys and a drag, drawn a frame at a time');
            noExceptions(walkthrough);
        }));
});
