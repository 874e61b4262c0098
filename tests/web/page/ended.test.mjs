// The page once the walk-through has ended: the keys, the right button and
// touch are the browser's again.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { capabilities, exitWithoutEngine } from '../browser.mjs';
import { noExceptions, withOpenPage } from '../page.mjs';
import { untilInPage } from '../until_in_page.mjs';

await exitWithoutEngine();
const can = await capabilities();

describe('the page, once ended', () => {
    test('leaves no listener of its own: keys scroll, the right button gives a menu, touch scrolls', () =>
        withOpenPage({ viewport: { width: 1000, height: 400 } }, async (walkthrough) => {
            await walkthrough.evaluate(`document.body.style.paddingBottom = '2000px'`);
            await walkthrough.key('Escape');
            await walkthrough.settle();
            assert.equal(await walkthrough.evaluate('document.body.dataset.exitStatus'), '0');
            // Only the language switch listens on, with the panel it tells; neither takes an event from the browser.
            assert.deepEqual(await walkthrough.evaluate('walkthroughListening()'), [
                '#language click',
                'document pagelanguage',
            ]);

            const canvas = await walkthrough.canvas();
            const middle = { x: canvas.left + canvas.width / 2, y: canvas.top + canvas.height / 2 };
            // Where a scroll ends: the page at rest for 100 ms, where it was at
            // the last look (keys scroll smoothly). A scroll that is due is
            // first awaited, however late a busy machine starts it.
            const scrolled = ({ due = true } = {}) =>
                walkthrough.evaluate(
                    untilInPage('() => scrollY', {
                        settled: `(() => {
                            let last = scrollY;
                            return (now) => {
                                const resting = now === last;
                                last = now;
                                return resting && (${!due} || now > 0);
                            };
                        })()`,
                        limit: 10000,
                        every: 100,
                        first: 100,
                    }),
                );
            const scrollToTop = async () => {
                await walkthrough.evaluate('scrollTo(0, 0)');
                assert.equal(await scrolled({ due: false }), 0);
            };
            for (const name of ['ArrowDown', ' ']) {
                await scrollToTop();
                await walkthrough.key(name, { toReference: false });
                assert.ok((await scrolled()) > 0, `${JSON.stringify(name)} scrolls the page`);
            }

            // Touch is the browser's again; where the automation's touches scroll, a drag on the canvas does.
            assert.equal(
                await walkthrough.evaluate(`getComputedStyle(document.getElementById('canvas')).touchAction`),
                'auto',
            );
            if (can.touchScrolls) {
                await scrollToTop();
                await walkthrough.browser.touch('start', [{ id: 1, ...middle }]);
                for (let step = 1; step <= 8; ++step) {
                    await walkthrough.browser.touch('move', [{ id: 1, x: middle.x, y: middle.y - 20 * step }]);
                }
                await walkthrough.browser.touch('end', []);
                assert.ok((await scrolled()) > 0, 'a touch drag on the canvas scrolls the page');
            }
            // Last, as the menu that opens takes the pointer (WebKit's takes the release itself).
            await scrollToTop();
            await walkthrough.evaluate(`window.menus = [];
            document.addEventListener('contextmenu', (e) => menus.push(e.defaultPrevented))`);
            await walkthrough.rawMouse('down', middle.x, middle.y, { button: 'right', buttons: 2 });
            assert.deepEqual(await walkthrough.evaluate('menus'), [false], 'the right button asks for the menu');
            assert.equal(await walkthrough.frames(), 1);
            noExceptions(walkthrough);
        }));
});
