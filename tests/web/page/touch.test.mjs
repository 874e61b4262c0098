// The page touched: one finger drags as the left button does, and a second
// finger changes nothing.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { capabilities, exitWithoutEngine } from '../browser.mjs';
import { noExceptions, withOpenPage } from '../page.mjs';

await exitWithoutEngine();
const can = await capabilities();

describe('the page, touched', { skip: !can.touch && 'the automation sends no touch' }, () => {
    test('a one-finger drag walks and turns as the same left drag does', () =>
        withOpenPage({}, async (walkthrough) => {
            const path = [
                [200, 150],
                [204, 140],
                [215, 120],
                [190, 100],
                [190, 80],
            ];
            await walkthrough.touch('start', [{ id: 1, x: path[0][0], y: path[0][1] }]);
            for (const [x, y] of path.slice(1)) {
                await walkthrough.touch('move', [{ id: 1, x, y }]);
            }
            await walkthrough.touch('end', []);
            await walkthrough.expectPicture('after a touch drag');
            assert.equal(await walkthrough.evaluate('scrollY'), 0);
            noExceptions(walkthrough);
        }));

    test('a second finger during a one-finger drag changes nothing until the first lifts', () =>
        withOpenPage({}, async (walkthrough) => {
            // The same drag as with one finger; each event says whether the
            // first finger moved in it, and so whether it is to draw a frame.
            const first = (x, y) => ({ id: 1, x, y });
            const second = (x, y) => ({ id: 2, x, y });
            const events = [
                ['start', [first(200, 150)], false],
                ['start', [first(200, 150), second(320, 60)], false],
                ['move', [first(204, 140), second(330, 40)], true],
                ['move', [first(204, 140), second(360, 20)], false],
                ['move', [first(215, 120), second(360, 20)], true],
                ['move', [first(190, 100), second(300, 90)], true],
                ['move', [first(190, 80), second(300, 90)], true],
                ['end', [second(300, 90)], false],
                ['move', [second(250, 150)], false],
                ['end', [], false],
            ];
            for (const [type, points, drawsFrame] of events) {
                const before = await walkthrough.frames();
                await walkthrough.touch(type, points);
                await walkthrough.settle();
                assert.equal(
                    await walkthrough.frames(),
                    before + (drawsFrame ? 1 : 0),
                    `${type} ${JSON.stringify(points)}`,
                );
            }
            await walkthrough.expectPicture('after a touch drag with a second finger');
            assert.equal(await walkthrough.evaluate('scrollY'), 0);
            noExceptions(walkthrough);
        }));
});
