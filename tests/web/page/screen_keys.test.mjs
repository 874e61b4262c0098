// The keys on the screen, for a phone that has none: each button is its key,
// pressed by a finger (by the mouse where the automation has no touch), held
// to repeat as a desktop's keyboard repeats, and inert once the walk-through
// has ended. The walk can be done with them alone.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { capabilities, exitWithoutEngine } from '../browser.mjs';
import { expectProgramsState, noExceptions, phoneScreen, screenKeys, withOpenPage } from '../page.mjs';

await exitWithoutEngine();
const can = await capabilities();

// A held key repeats after half a second, then thirty times a second, as a
// desktop's keyboard does by default; a timer never fires early, but the
// page's clock may round each reading to the millisecond.
const firstRepeat = 500;
const repeatEvery = 33;
const clockResolution = 1;

// What the page hears: every key pressed, whatever pressed it, and the
// presses and releases of fingers and mice, on the page's clock.
const listenForKeys = `window.heard = { keys: [], pointers: [], menus: 0 };
    addEventListener('keydown', (event) => heard.keys.push({ key: event.key, at: performance.now() }), true);
    for (const type of ['pointerdown', 'pointerup', 'pointercancel']) {
        addEventListener(type, () => heard.pointers.push({ type, at: performance.now() }), true);
    }
    addEventListener('contextmenu', () => ++heard.menus, true);`;
const takeHeard = `(() => {
    const taken = structuredClone(heard);
    heard.keys.length = heard.pointers.length = heard.menus = 0;
    return taken;
})()`;
const waitInPage = (walkthrough, ms) => walkthrough.evaluate(`new Promise((done) => setTimeout(done, ${ms}))`);

// The keys a press of `name`'s button gave, each given to the desktop
// program too: the key once, and again only as repeats, which come no
// sooner than the first repeat would after the press.
function expectPress(heard, name, label) {
    const [press, ...repeats] = heard.keys;
    assert.equal(press?.key, name, `${label}: the key pressed`);
    const down = heard.pointers.find((pointer) => pointer.type === 'pointerdown');
    for (const repeat of repeats) {
        assert.equal(repeat.key, name, `${label}: only the key's repeats besides`);
        assert.ok(repeat.at - down.at >= firstRepeat - clockResolution, `${label}: a repeat of a press that was held`);
    }
    return heard.keys.length;
}

// On a phone where the automation has one.
const screen = can.phoneViewport ? phoneScreen(can, 390, 844) : {};

describe("the page's keys on the screen", () => {
    test('walk, turn, draw again and end with the buttons alone, each press its key through the same callback', () =>
        withOpenPage(screen, async (walkthrough) => {
            await walkthrough.evaluate(listenForKeys);
            for (const [name, lastInput] of [
                ['ArrowUp', 'handleSpecialKey(101): stepCamera(0.1)'],
                ['ArrowUp', 'handleSpecialKey(101): stepCamera(0.1)'],
                ['ArrowLeft', 'handleSpecialKey(100): turnCamera(0.03)'],
                ['ArrowUp', 'handleSpecialKey(101): stepCamera(0.1)'],
                ['ArrowDown', 'handleSpecialKey(103): stepCamera(-0.1)'],
                ['ArrowRight', 'handleSpecialKey(102): turnCamera(-0.03)'],
                ['Enter', 'handleKey(13): glutPostRedisplay()'],
            ]) {
                const frames = await walkthrough.frames();
                await walkthrough.pressScreenKey(name, { toReference: false });
                await walkthrough.settle();
                const presses = expectPress(await walkthrough.evaluate(takeHeard), name, name);
                for (let press = 0; press < presses; ++press) {
                    walkthrough.toReference(name);
                }
                const shown = await expectProgramsState(walkthrough, `after ${name}'s button`);
                assert.equal(shown.lastInput, lastInput, `after ${name}'s button: the latest input`);
                // A frame for the press, and at most one for each repeat of a press held long.
                const drawn = (await walkthrough.frames()) - frames;
                assert.ok(drawn >= 1 && drawn <= presses, `${name}'s button: ${drawn} frames for ${presses} presses`);
            }
            await walkthrough.expectPicture('walked and turned by the buttons');

            await walkthrough.pressScreenKey('Escape');
            await walkthrough.settle();
            assert.equal(await walkthrough.evaluate('document.body.dataset.exitStatus'), '0');
            assert.equal((await expectProgramsState(walkthrough, 'ended')).lastInput, 'handleKey(27): exit(0)');
            assert.equal(await walkthrough.evaluate(`document.getElementById('ended').hidden`), false);
            const frames = await walkthrough.frames();
            for (const name of screenKeys) {
                await walkthrough.pressScreenKey(name, { toReference: false });
            }
            await walkthrough.settle();
            assert.equal(await walkthrough.frames(), frames, 'once ended, the buttons draw nothing');
            assert.equal((await expectProgramsState(walkthrough, 'ended')).lastInput, 'handleKey(27): exit(0)');
            noExceptions(walkthrough);
        }));

    test(
        'each button is named for what it does',
        { skip: !can.accessibleNames && 'the automation tells no names' },
        () =>
            withOpenPage(screen, async (walkthrough) => {
                const labels = await walkthrough.evaluate(
                    `[...document.querySelectorAll('button')].map((b) => b.textContent)`,
                );
                const names = Object.fromEntries(
                    (await walkthrough.browser.accessibleNames('button')).map((name, i) => [labels[i], name]),
                );
                for (const [label, does] of [
                    ['\u2191', /step forward/i],
                    ['\u2193', /step back/i],
                    ['\u2190', /turn left/i],
                    ['\u2192', /turn right/i],
                    ['Enter', /^Enter\b.*draw again/i],
                    ['Esc', /^Esc\b.*end/i],
                ]) {
                    assert.match(names[label] ?? '', does, `the button ${label}`);
                }
            }),
    );

    test('an arrow held for a second repeats as a held key does, and stops when let go', () =>
        withOpenPage(screen, async (walkthrough) => {
            await walkthrough.evaluate(listenForKeys);
            await walkthrough.pressScreenKey('ArrowUp', {
                held: () => waitInPage(walkthrough, 1000),
                toReference: false,
            });
            // Long after the release, still no more.
            await waitInPage(walkthrough, 300);
            const heard = await walkthrough.evaluate(takeHeard);
            const presses = expectPress(heard, 'ArrowUp', 'held');
            const [down, up] = heard.pointers;
            assert.deepEqual(
                heard.pointers.map((pointer) => pointer.type),
                ['pointerdown', 'pointerup'],
                'one press and its release',
            );
            const times = heard.keys.map((key) => key.at);
            // The page's wait of a second began after the press, so the first
            // repeat, due sooner, came before it ended.
            assert.ok(presses >= 2, `held a second, the key repeats: ${presses} presses`);
            assert.ok(times[0] >= down.at && times.at(-1) <= up.at, 'the presses while the button was down');
            for (let i = 2; i < times.length; ++i) {
                assert.ok(times[i] - times[i - 1] >= repeatEvery - clockResolution, `repeat ${i} after ${i - 1}`);
            }
            const most = 2 + Math.floor((up.at - times[0] - firstRepeat) / repeatEvery);
            assert.ok(presses <= most, `${presses} presses in ${up.at - down.at} ms: no more than ${most}`);
            console.log(`held for ${(up.at - down.at).toFixed(0)} ms: ${presses} presses`);
            assert.equal(heard.menus, 0, 'no menu for a long press');
            for (let press = 0; press < presses; ++press) {
                walkthrough.toReference('ArrowUp');
            }
            await expectProgramsState(walkthrough, 'after the held button');
            noExceptions(walkthrough);
        }));

    test('a press starts no drag, scrolls nothing and selects no text, and the keyboard works after it', () =>
        withOpenPage(screen, async (walkthrough) => {
            // A page taller than its view, that a finger could scroll.
            await walkthrough.evaluate(`document.body.style.paddingBottom = '2000px'`);
            await walkthrough.evaluate(listenForKeys);
            for (const by of can.touch ? ['touch', 'mouse'] : ['mouse']) {
                // Pressed, moved up from the button over the canvas, and let go there.
                await walkthrough.pressScreenKey('ArrowUp', { by, moveBy: { x: 0, y: -100 }, toReference: false });
                await walkthrough.settle();
                const presses = expectPress(await walkthrough.evaluate(takeHeard), 'ArrowUp', by);
                for (let press = 0; press < presses; ++press) {
                    walkthrough.toReference('ArrowUp');
                }
                assert.equal(await walkthrough.evaluate('scrollY'), 0, `${by}: nothing scrolled`);
                assert.equal(await walkthrough.evaluate('getSelection().toString()'), '', `${by}: no text selected`);
                await expectProgramsState(walkthrough, `${by}: after a press moved over the canvas`);
                for (const [name, lastInput] of [
                    ['ArrowLeft', 'handleSpecialKey(100): turnCamera(0.03)'],
                    ['Enter', 'handleKey(13): glutPostRedisplay()'],
                ]) {
                    await walkthrough.key(name);
                    const shown = await expectProgramsState(walkthrough, `${by}: the key ${name} after the press`);
                    assert.equal(shown.lastInput, lastInput, `${by}: the key ${name} after the press`);
                }
                await walkthrough.evaluate(takeHeard);
            }
            await walkthrough.expectPicture('after presses and keys');
            noExceptions(walkthrough);
        }));
});
