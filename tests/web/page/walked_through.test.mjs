// The page walked through, one input after another on one opening: the
// arrow keys and the keys it ignores, drags with each button, the wheel,
// the frame resized by its corner and to no height, and Escape last.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { exitWithoutEngine } from '../browser.mjs';
import { noExceptions, openPage } from '../page.mjs';

await exitWithoutEngine();

describe('the page, walked through', () => {
    let walkthrough;
    before(async () => {
        walkthrough = await openPage({ viewport: { width: 1000, height: 400 } });
        await walkthrough.open();
    });
    after(() => walkthrough.close());

    test('arrow keys step and turn, one frame each, without scrolling the page', async () => {
        // A page taller than its view, that the keys could scroll.
        await walkthrough.evaluate(`document.body.style.paddingBottom = '2000px'`);
        for (const [name, times] of [
            ['ArrowUp', 6],
            ['ArrowLeft', 9],
            ['ArrowDown', 2],
            ['ArrowRight', 4],
        ]) {
            for (let i = 0; i < times; ++i) {
                const before = await walkthrough.frames();
                await walkthrough.key(name);
                await walkthrough.settle();
                assert.equal(await walkthrough.frames(), before + 1, name);
            }
            await walkthrough.expectPicture(`after ${name}`);
        }
        assert.equal(await walkthrough.evaluate('scrollY'), 0);
    });

    test('Enter draws one more frame; other keys draw none and scroll nothing', async () => {
        let before = await walkthrough.frames();
        await walkthrough.key('Enter');
        await walkthrough.settle();
        assert.equal(await walkthrough.frames(), before + 1);
        before = await walkthrough.frames();
        for (const name of ['a', '5', 'F1', 'PageDown', 'Home', ' ']) {
            await walkthrough.key(name);
        }
        await walkthrough.settle();
        assert.equal(await walkthrough.frames(), before);
        assert.equal(await walkthrough.evaluate('scrollY'), 0);
        await walkthrough.expectPicture('after ignored keys');
    });

    test('a left drag walks and turns by the distance since the previous event', async () => {
        await walkthrough.evaluate(`window.defaultsPrevented = [];
            for (const type of ['mousedown', 'contextmenu']) {
                document.addEventListener(type, (e) => defaultsPrevented.push(type + ' ' + e.defaultPrevented));
            }`);
        await walkthrough.press('left', 200, 120);
        await walkthrough.drag([
            [203, 110],
            [210, 96],
            [190, 90],
            [190, 60],
        ]);
        await walkthrough.expectPicture('during a left drag');
        await walkthrough.release('left');
        await walkthrough.drag([[100, 100]]);
        await walkthrough.expectPicture('after a left drag');
        assert.equal(await walkthrough.evaluate('getSelection().toString()'), '');
    });

    test('a right press during a left drag stops it, until the left is pressed again', async () => {
        await walkthrough.press('left', 100, 100);
        await walkthrough.drag([[110, 90]]);
        await walkthrough.press('right');
        await walkthrough.drag([
            [140, 60],
            [150, 50],
        ]);
        await walkthrough.release('right');
        const before = await walkthrough.frames();
        await walkthrough.drag([[170, 40]]);
        await walkthrough.settle();
        assert.equal(await walkthrough.frames(), before, 'motion after the right release is inert');
        await walkthrough.expectPicture('after a right press in a left drag');
        await walkthrough.release('left');
    });

    test('the wheel is a press and release of button 3, which ends a left drag', async () => {
        await walkthrough.press('left', 100, 100);
        await walkthrough.drag([[104, 95]]);
        await walkthrough.wheel();
        await walkthrough.settle();
        const before = await walkthrough.frames();
        await walkthrough.drag([[140, 60]]);
        await walkthrough.release('left');
        await walkthrough.settle();
        assert.equal(await walkthrough.frames(), before);
        assert.equal(await walkthrough.evaluate('scrollY'), 0, 'the wheel over the canvas scrolls nothing');
        await walkthrough.expectPicture('after the wheel in a left drag');
    });

    test('middle and right drags do nothing, and neither does a click', async () => {
        const before = await walkthrough.frames();
        for (const button of ['middle', 'right']) {
            await walkthrough.press(button, 220, 100);
            await walkthrough.drag([
                [260, 60],
                [300, 20],
            ]);
            await walkthrough.release(button);
        }
        await walkthrough.press('left', 50, 50);
        await walkthrough.release('left');
        await walkthrough.settle();
        assert.equal(await walkthrough.frames(), before);
        await walkthrough.expectPicture('after middle and right drags and a click');
        const prevented = await walkthrough.evaluate('defaultsPrevented');
        assert.ok(prevented.length > 0 && prevented.every((entry) => entry.endsWith('true')), prevented.join(', '));
        assert.ok(prevented.includes('contextmenu true'), 'the right button opens no menu');
    });

    test('resizing the frame by its corner reshapes the view', async () => {
        const before = await walkthrough.frames();
        await walkthrough.resizeFrameBy(450, 0);
        await walkthrough.settle();
        const resized = await walkthrough.canvas();
        assert.deepEqual(
            [resized.width, resized.height, resized.bufferWidth, resized.bufferHeight],
            [900, 200, 900, 200],
        );
        assert.ok((await walkthrough.frames()) > before);
        await walkthrough.expectPicture('resized to 900 x 200');
    });

    test('a frame of no height draws nothing wrong, and the view comes back', async () => {
        await walkthrough.evaluate(`document.getElementById('frame').style.height = '0px'`);
        await walkthrough.settle();
        assert.equal((await walkthrough.canvas()).bufferHeight, 0);
        await walkthrough.evaluate(`document.getElementById('frame').style.height = '200px'`);
        await walkthrough.settle();
        await walkthrough.expectPicture('after a height of 0');
        noExceptions(walkthrough);
    });

    test('Escape ends the walk-through with status 0; nothing more is drawn or handled', async () => {
        await walkthrough.key('Escape');
        await walkthrough.settle();
        assert.equal(await walkthrough.evaluate('document.body.dataset.exitStatus'), '0');
        const ended = await walkthrough.evaluate(`document.getElementById('ended').hidden ? '' :
            document.getElementById('ended').innerText`);
        assert.match(ended, /ended.*reload/is);
        const before = await walkthrough.frames();
        for (const name of ['ArrowUp', 'Enter', 'ArrowLeft']) {
            await walkthrough.key(name, { toReference: false });
        }
        await walkthrough.rawMouse('down', 100, 100);
        await walkthrough.rawMouse('move', 150, 50);
        await walkthrough.evaluate(`document.getElementById('frame').style.width = '300px'`);
        await walkthrough.settle();
        await walkthrough.settle();
        assert.equal(await walkthrough.frames(), before);
        noExceptions(walkthrough);
    });
});
