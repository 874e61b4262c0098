// The walk-through as a web page, in the browser that WALKTHROUGH_BROWSER
// names, driven by real input events: it must show what the desktop program
// shows for the same input.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { capabilities, exitWithoutEngine } from './browser.mjs';
import { openPage, setting, withLoadedPage, withOpenPage } from './page.mjs';

await exitWithoutEngine();
const can = await capabilities();

function noExceptions(walkthrough) {
    assert.deepEqual(walkthrough.exceptions, [], 'uncaught exceptions');
    const errors = walkthrough.console.filter((entry) => entry.type === 'error');
    assert.deepEqual(errors, [], 'errors on the console');
}

describe('the page, as it opens', () => {
    let walkthrough;
    before(async () => {
        walkthrough = await openPage();
        await walkthrough.open();
    });
    after(() => walkthrough.close());

    test('is one file that fetches nothing and allows no network access', async () => {
        const bytes = readFileSync(setting('WALKTHROUGH_WEB_PAGE')).length;
        assert.ok(bytes <= 100000, `${bytes} bytes`);
        if (can.requests) {
            assert.deepEqual(walkthrough.requests, [walkthrough.url]);
        } else {
            console.log(`${walkthrough.engine}'s automation reports no requests for files: only the policy is checked`);
        }
        const policy = await walkthrough.evaluate(
            `document.querySelector('meta[http-equiv="Content-Security-Policy"]').content`,
        );
        assert.match(policy, /default-src 'none'/);
        assert.doesNotMatch(policy, /connect-src|https?:|\*|@/);
        // The policy is in force: the page itself can fetch nothing from the
        // network nor from beside it on disk, and says why. Firefox, though,
        // lets a file read files whatever its policy says.
        const addresses = ['http://127.0.0.1:9/', ...(walkthrough.engine === 'firefox' ? [] : [walkthrough.url])];
        for (const address of addresses) {
            const outcome = await walkthrough.evaluate(`new Promise((done) => {
                const refused = new Promise((resolve) => document.addEventListener('securitypolicyviolation',
                    (event) => resolve(event.violatedDirective), { once: true }));
                const giveUp = new Promise((resolve) => setTimeout(() => resolve('no violation reported'), 5000));
                const fetched = fetch('${address}').then(() => 'fetched', () => 'refused');
                Promise.all([fetched, Promise.race([refused, giveUp])]).then(done);
            })`);
            assert.deepEqual(outcome, ['refused', 'connect-src'], address);
        }
        // The browser reports each refusal on the console, Firefox a moment later.
        for (const giveUp = Date.now() + 5000; Date.now() < giveUp; ) {
            if (walkthrough.console.filter((entry) => entry.type === 'error').length >= addresses.length) {
                break;
            }
            await new Promise((resolve) => setTimeout(resolve, 20));
        }
        walkthrough.console.length = 0;
    });

    test('is titled, sized, named and explained', async () => {
        assert.equal(await walkthrough.evaluate('document.title'), 'Deplacement de camera');
        const canvas = await walkthrough.canvas();
        assert.deepEqual([canvas.width, canvas.height, canvas.bufferWidth, canvas.bufferHeight], [450, 200, 450, 200]);
        assert.equal(await walkthrough.evaluate('devicePixelRatio'), 1);
        const label = await walkthrough.evaluate(`document.getElementById('canvas').getAttribute('aria-label')`);
        assert.match(label, /walk-through/i);
        const controls = await walkthrough.evaluate(`document.getElementById('controls').innerText`);
        for (const control of ['↑', '←', 'drag', 'Enter', 'Esc']) {
            assert.ok(controls.includes(control), `the controls list ${control}`);
        }
    });

    test('draws the first frame as the desktop program does', async () => {
        assert.equal(await walkthrough.frames(), 1);
        await walkthrough.expectPicture('first frame');
        noExceptions(walkthrough);
    });
});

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

describe('the page, reporting an OpenGL error', () => {
    test('prints the line on the console and under the canvas, once', () =>
        withOpenPage({}, async (walkthrough) => {
            // An invalid enumerant given to the page's own WebGL context.
            await walkthrough.evaluate(`document.getElementById('canvas').getContext('webgl').enable(0x1234)`);
            await walkthrough.key('Enter');
            await walkthrough.key('Enter');
            await walkthrough.settle();
            await walkthrough.settle();
            const line = 'Attention, erreur OpenGL 1280';
            assert.deepEqual(
                walkthrough.console.filter((entry) => entry.type === 'log').map((e) => e.text),
                [line],
            );
            assert.equal(await walkthrough.evaluate(`document.getElementById('output').textContent`), `${line}\n`);
            await walkthrough.expectPicture('after an error');
        }));
});

describe('the page, in a browser that lacks what it needs', () => {
    const cases = [
        { lacking: 'WebGL', options: { webgl: false }, can: can.disableWebgl, id: 'needs-webgl' },
        { lacking: 'WebAssembly', options: { wasm: false }, can: can.disableWasm, id: 'needs-webassembly' },
    ];
    for (const { lacking, options, can: canTurnOff, id } of cases) {
        test(
            `without ${lacking}, says so where the canvas was, once on the console, and ends with a failure`,
            { skip: !canTurnOff && `the automation cannot turn ${lacking} off` },
            () =>
                withLoadedPage(options, async (walkthrough) => {
                    const status = await walkthrough.evaluate(`new Promise((done) => {
                const giveUp = Date.now() + 20000;
                const poll = () => {
                    if (document.body.dataset.exitStatus !== undefined || Date.now() > giveUp) {
                        done(document.body.dataset.exitStatus ?? 'none');
                    } else {
                        setTimeout(poll, 10);
                    }
                };
                poll();
            })`);
                    assert.equal(status, '1', 'the exit status');
                    const shown = await walkthrough.evaluate(`(() => {
                const words = document.getElementById('${id}');
                return { canvas: document.getElementById('canvas') !== null, hidden: words.hidden,
                    text: words.innerText, before: words.previousElementSibling?.id ?? null,
                    after: words.nextElementSibling?.id ?? null,
                    ended: !document.getElementById('ended').hidden };
            })()`);
                    const words = new RegExp(`needs ${lacking}.*does not offer it or has turned it off`);
                    assert.match(shown.text, words);
                    assert.deepEqual(
                        { ...shown, text: undefined },
                        { canvas: false, hidden: false, text: undefined, before: null, after: 'output', ended: false },
                        'the words stand where the canvas was',
                    );
                    assert.equal(walkthrough.console.length, 1, JSON.stringify(walkthrough.console));
                    assert.match(walkthrough.console[0].text, words);
                    assert.deepEqual(walkthrough.exceptions, [], 'uncaught exceptions');
                    assert.equal(await walkthrough.frames(), 0);
                }),
        );
    }
});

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
            noExceptions(walkthrough);
            assert.deepEqual(walkthrough.console, [], 'nothing printed');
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

describe('the page, once ended', () => {
    test('leaves no listener of its own: keys scroll, the right button gives a menu, touch scrolls', () =>
        withOpenPage({ viewport: { width: 1000, height: 400 } }, async (walkthrough) => {
            await walkthrough.evaluate(`document.body.style.paddingBottom = '2000px'`);
            await walkthrough.key('Escape');
            await walkthrough.settle();
            assert.equal(await walkthrough.evaluate('document.body.dataset.exitStatus'), '0');
            assert.deepEqual(await walkthrough.evaluate('walkthroughListening()'), []);

            const canvas = await walkthrough.canvas();
            const middle = { x: canvas.left + canvas.width / 2, y: canvas.top + canvas.height / 2 };
            // Where a scroll ends: the page at rest for 100 ms (keys scroll smoothly).
            const scrolled = () =>
                walkthrough.evaluate(`new Promise((done) => {
            let last = scrollY;
            const giveUp = Date.now() + 3000;
            const poll = () => {
                if (scrollY === last || Date.now() > giveUp) {
                    done(scrollY);
                } else {
                    last = scrollY;
                    setTimeout(poll, 100);
                }
            };
            setTimeout(poll, 100);
        })`);
            const scrollToTop = async () => {
                await walkthrough.evaluate('scrollTo(0, 0)');
                assert.equal(await scrolled(), 0);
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

describe('the page, given a burst of input', () => {
    test('draws one frame for all the keys handled inside one animation frame', () =>
        withOpenPage({}, async (walkthrough) => {
            // Keys and frames counted between animation frames, while the page
            // is held busy so that the keys sent meanwhile wait and come at once.
            await walkthrough.evaluate(`window.intervals = [{ keys: 0, frames: 0 }];
            addEventListener('keydown', () => ++intervals.at(-1).keys, true);
            let counted = walkthroughFrames;
            (function tick() {
                intervals.at(-1).frames = walkthroughFrames - counted;
                counted = walkthroughFrames;
                intervals.push({ keys: 0, frames: 0 });
                requestAnimationFrame(tick);
            })()`);
            await walkthrough.settle();
            const busy = walkthrough.evaluate(
                '(() => { const end = performance.now() + 500; while (performance.now() < end); })()',
            );
            const keys = [];
            for (let i = 0; i < 40; ++i) {
                keys.push(walkthrough.key(['ArrowUp', 'ArrowLeft', 'ArrowUp', 'ArrowRight'][i % 4]));
            }
            await Promise.all([busy, ...keys]);
            await walkthrough.settle();
            await walkthrough.settle();
            const intervals = await walkthrough.evaluate('intervals');
            // Between two animation frames: the keys handled, and the frames that
            // the next one drew for them. Chromium takes the keys that waited all
            // at once; a driver that sends one key when the last is handled
            // (WebDriver's) gives a few to each animation frame.
            const burst = intervals.reduce((largest, interval) => Math.max(largest, interval.keys), 0);
            assert.ok(burst >= 2, `several keys inside one animation frame: ${JSON.stringify(intervals)}`);
            for (let i = 0; i + 1 < intervals.length; ++i) {
                assert.ok(intervals[i + 1].frames <= 1, `${intervals[i].keys} keys, ${intervals[i + 1].frames} frames`);
            }
            console.log(`${burst} keys inside one animation frame, at most one frame per animation frame`);
            await walkthrough.expectPicture('after a burst of 40 keys');
            noExceptions(walkthrough);
        }));
});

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
