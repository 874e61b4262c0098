// The page when the browser takes its WebGL context away, and gives it back.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { exitWithoutEngine } from '../browser.mjs';
import { noExceptions, withOpenPage } from '../page.mjs';

await exitWithoutEngine();

describe('the page, when the browser takes its WebGL context away', () => {
    test('draws nothing while it is lost, keeps the keys, and draws the camera once it is back', () =>
        withOpenPage({}, async (walkthrough) => {
            // The browser's own way to lose and restore a context; the page's
            // handlers run before the test's own, which sees what they did.
            const awaitEvent = (event, action) =>
                walkthrough.evaluate(`new Promise((done) => {
            const canvas = document.getElementById('canvas');
            window.loseContext ??= canvas.getContext('webgl').getExtension('WEBGL_lose_context');
            const timer = setTimeout(() => done('no ${event} in 5 s'), 5000);
            canvas.addEventListener('${event}', (e) => {
                clearTimeout(timer);
                done(e.defaultPrevented ? 'prevented' : 'not prevented');
            }, { once: true });
            loseContext.${action}();
        })`);
            assert.equal(await awaitEvent('webglcontextlost', 'loseContext'), 'prevented');
            const before = await walkthrough.frames();
            await walkthrough.key('ArrowUp');
            await walkthrough.settle();
            assert.equal(await walkthrough.frames(), before, 'no frame while the context is lost');
            await awaitEvent('webglcontextrestored', 'restoreContext');
            await walkthrough.settle();
            assert.equal(await walkthrough.frames(), before + 1, 'one frame once it is back');
            await walkthrough.expectPicture('after Up with the context lost, once it is back');
            await walkthrough.key('ArrowUp');
            await walkthrough.expectPicture('after two Ups, one with the context lost');
            // The lost context's buffer is gone: the frame once it is back
            // sends every vertex again, as the first frame did; the next, none.
            const sent = (await walkthrough.evaluate('window.walkthroughDrawsByFrame')).map((frame) => frame.uploaded);
            assert.ok(sent[0] > 0, `${sent}`);
            assert.deepEqual(sent.slice(before, before + 2), [sent[0], 0], `${sent}`);
            noExceptions(walkthrough);
            assert.deepEqual(walkthrough.console, [], 'nothing printed');
        }));
});
