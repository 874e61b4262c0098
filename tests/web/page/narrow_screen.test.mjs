// The page on a screen narrower than the window asked for, as a phone's held
// upright: laid out at the screen's width, nothing scrolls sideways, and the
// window as wide as there is room for, reshaped rather than squashed; turned
// on its side, the window has the size it had again.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { capabilities, exitWithoutEngine } from '../browser.mjs';
import { expectProgramsState, noExceptions, phoneScreen, screenKeys, withOpenPage } from '../page.mjs';

await exitWithoutEngine();
const can = await capabilities();

// The least a finger can be sure to hit, in CSS pixels (WCAG's target size).
const thumbTarget = 44;

// Where everything lies, in CSS pixels of the viewport.
const layout = (walkthrough) =>
    walkthrough.evaluate(`(() => {
    const frame = document.getElementById('frame');
    return { innerWidth, contentWidth: document.documentElement.scrollWidth,
             frame: frame.getBoundingClientRect().toJSON(), room: frame.parentElement.clientWidth };
})()`);

async function expectWindow(walkthrough, [width, height], ratio, label) {
    const canvas = await walkthrough.canvas();
    assert.deepEqual(
        [canvas.width, canvas.height, canvas.bufferWidth, canvas.bufferHeight],
        [width, height, width * ratio, height * ratio],
        `${label}: the canvas and its drawing buffer`,
    );
    const { expected } = await expectProgramsState(walkthrough, label);
    assert.equal(expected['perspective.aspect'], width / height, `${label}: the reshape's aspect`);
}

const overlap = (a, b) => a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height;

describe('the page, on a narrow screen', () => {
    // A phone's widths, held upright; WebKit's narrowest window besides.
    for (const width of [320, 390, 430, 450]) {
        const skip = !can.phoneViewport && width < 450 && `the automation's viewport is never ${width} pixels wide`;
        test(`${width} pixels wide: laid out at that width, the window as wide as there is room for`, { skip }, () =>
            withOpenPage(
                can.phoneViewport ? phoneScreen(can, width, 844) : { viewport: { width, height: 600 } },
                async (walkthrough) => {
                    const ratio = can.phoneViewport ? 3 : 1;
                    const { innerWidth, contentWidth, frame, room } = await layout(walkthrough);
                    assert.equal(innerWidth, width, "laid out at the screen's width");
                    assert.equal(contentWidth, width, 'nothing wider than the screen');
                    await walkthrough.evaluate('scrollTo(100, 0)');
                    assert.equal(await walkthrough.evaluate('scrollX'), 0, 'nothing scrolls sideways');
                    assert.ok(
                        frame.left >= 0 && frame.right <= width,
                        `the frame within the screen: ${JSON.stringify(frame)}`,
                    );
                    assert.equal(frame.width, room, 'the frame takes the width there is');
                    // The frame's border, a pixel on each side, is the window's frame, not its inside.
                    await expectWindow(walkthrough, [room - 2, 200], ratio, `${width} wide`);
                    await walkthrough.expectPicture(`${width} wide`);

                    const canvas = await walkthrough.canvas();
                    for (const name of screenKeys) {
                        const key = await walkthrough.screenKey(name);
                        assert.ok(key.left >= 0 && key.left + key.width <= width, `${name}'s button within the screen`);
                        assert.ok(!overlap(key, canvas), `${name}'s button off the canvas`);
                        assert.ok(
                            key.width >= thumbTarget && key.height >= thumbTarget,
                            `${name}'s button for a thumb`,
                        );
                    }
                    noExceptions(walkthrough);
                },
            ),
        );
    }

    // On a phone, upright and on its side; else the narrowest window the
    // automation makes, and a wide one.
    const [screen, upright, onItsSide] = can.phoneViewport
        ? [phoneScreen(can, 390, 844), [390, 844], [844, 390]]
        : [{ viewport: { width: 1000, height: 600 } }, [450, 600], [1000, 600]];
    test('turned on its side and back, the window has its size again, as asked or as its corner made it', () =>
        withOpenPage(screen, async (walkthrough) => {
            const ratio = can.phoneViewport ? 3 : 1;
            const turn = async ([width, height]) => {
                await walkthrough.setViewport(width, height);
                await walkthrough.settle();
                await walkthrough.settle();
                return (await layout(walkthrough)).room - 2;
            };
            const narrow = await turn(upright);
            assert.ok(narrow < 450, `upright, the window is narrowed to ${narrow}`);
            await expectWindow(walkthrough, [narrow, 200], ratio, 'upright');
            await walkthrough.expectPicture('upright');
            await turn(onItsSide);
            await expectWindow(walkthrough, [450, 200], ratio, 'on its side');
            await walkthrough.expectPicture('on its side');
            await turn(upright);
            await expectWindow(walkthrough, [narrow, 200], ratio, 'upright again');

            // Made wider and taller by its corner, on its side; narrowed
            // upright, but as tall; and as the corner made it, on its side again.
            await turn(onItsSide);
            await walkthrough.resizeFrameBy(150, 40);
            await walkthrough.settle();
            await expectWindow(walkthrough, [600, 240], ratio, 'resized by its corner');
            await turn(upright);
            await expectWindow(walkthrough, [narrow, 240], ratio, 'resized, upright');
            await turn(onItsSide);
            await expectWindow(walkthrough, [600, 240], ratio, 'resized, on its side again');
            noExceptions(walkthrough);
        }));
});
