// The page's panel beside the canvas, in the browser that WALKTHROUGH_BROWSER
// names, driven by real input events: its numbers must be what the desktop
// program's own rules hold for the same input, its latest input must name the
// rule applied, and its map must show the camera where it is.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { engineUnderTest, exitWithoutEngine } from './browser.mjs';
import { expectProgramsState, openPage, shownValues, withOpenPage } from './page.mjs';
import { decodePng } from './png.mjs';

await exitWithoutEngine();

// What the panel's tests count in the page, frame by frame (watch_panel.js).
const panelWatcher = readFileSync(new URL('./watch_panel.js', import.meta.url), 'utf8');
// The scene's pillars: a map that drew each of them again would make at least one 2D call for each.
const pillarCount = 100;

// Every cell of the panel: { quantity: its text }.
const shownTexts = `Object.fromEntries([...document.querySelectorAll('#panel [data-quantity]')]
    .map((cell) => [cell.dataset.quantity, cell.textContent]))`;

const map = {
    // The map as its canvas holds it, to compare with itself.
    picture: (walkthrough) => walkthrough.evaluate(`document.getElementById('map').toDataURL()`),
    async place(walkthrough) {
        return walkthrough.evaluate(`(() => {
            const map = document.getElementById('map');
            const rect = map.getBoundingClientRect();
            const [left, top, size] = map.dataset.view.split(' ').map(Number);
            return { left: rect.left, top: rect.top, width: rect.width, height: rect.height,
                     bufferWidth: map.width, bufferHeight: map.height, view: { left, top, size } };
        })()`);
    },
    // The eye's marker, in device pixels of the map: the middle of its red
    // disc. The picture is taken from whole CSS pixels, so that its pixels
    // are the screen's.
    async eyeMarker(walkthrough, place) {
        const clip = {
            x: Math.floor(place.left),
            y: Math.floor(place.top),
            width: Math.ceil(place.width) + 1,
            height: Math.ceil(place.height) + 1,
        };
        const shot = decodePng(await walkthrough.browser.screenshot(clip));
        const scale = shot.width / clip.width;
        let count = 0;
        let sumX = 0;
        let sumY = 0;
        for (let y = 0; y < shot.height; ++y) {
            for (let x = 0; x < shot.width; ++x) {
                const [r, g, b] = shot.rgb.subarray(3 * (y * shot.width + x), 3 * (y * shot.width + x) + 3);
                if (r > 150 && g < 60 && b < 60) {
                    ++count;
                    sumX += x + 0.5;
                    sumY += y + 0.5;
                }
            }
        }
        assert.ok(count > 0, 'the eye is on the map');
        return {
            x: sumX / count - (place.left - clip.x) * scale,
            y: sumY / count - (place.top - clip.y) * scale,
            scale,
        };
    },
};

// Where the camera's position falls on the map, in device pixels, by the view
// that the map says it shows.
async function expectEyeMarkerAtTheCamera(walkthrough, label) {
    await walkthrough.settle();
    const { 'camera.x': x, 'camera.z': z } = await walkthrough.evaluate(shownValues);
    const place = await map.place(walkthrough);
    const marker = await map.eyeMarker(walkthrough, place);
    const { view } = place;
    const expected = {
        x: ((Number(x) - view.left) / view.size) * place.width * marker.scale,
        y: ((Number(z) - view.top) / view.size) * place.height * marker.scale,
    };
    const off = Math.hypot(marker.x - expected.x, marker.y - expected.y);
    console.log(`${label}: eye marker ${off.toFixed(2)} pixels from where (${x}, ${z}) maps`);
    assert.ok(
        off <= 1,
        `${label}: the eye's marker is at (${marker.x}, ${marker.y}), ${off} pixels from ` +
            `(${expected.x}, ${expected.y}) where (${x}, ${z}) maps`,
    );
    for (const [at, size] of [
        [marker.x, place.bufferWidth],
        [marker.y, place.bufferHeight],
    ]) {
        assert.ok(at > 0 && at < size, `${label}: the eye stays on the map`);
    }
    return view;
}

describe('the panel, walked through', () => {
    let walkthrough;
    before(async () => {
        walkthrough = await openPage({ viewport: { width: 1240, height: 800 } });
        await walkthrough.open();
    });
    after(() => walkthrough.close());

    test('shows what the program holds after every input, and names the rule each applied', async () => {
        const opened = await expectProgramsState(walkthrough, 'as it opens');
        assert.equal(opened.lastInput ?? null, null, 'no input yet');
        const w = walkthrough;
        // Each step, the latest input as the panel must then tell it, and its
        // value: the callback as the program got it, and the rule as code.
        const script = [
            [() => w.key('ArrowUp'), 'Up: stepCamera(0.1)', 'handleSpecialKey(101): stepCamera(0.1)'],
            [() => w.key('ArrowUp'), 'Up: stepCamera(0.1)', 'handleSpecialKey(101): stepCamera(0.1)'],
            [() => w.key('ArrowLeft'), 'Left: turnCamera(0.03)', 'handleSpecialKey(100): turnCamera(0.03)'],
            [() => w.key('ArrowLeft'), 'Left: turnCamera(0.03)', 'handleSpecialKey(100): turnCamera(0.03)'],
            [() => w.key('ArrowUp'), 'Up: stepCamera(0.1)', 'handleSpecialKey(101): stepCamera(0.1)'],
            [() => w.key('ArrowDown'), 'Down: stepCamera(-0.1)', 'handleSpecialKey(103): stepCamera(-0.1)'],
            [() => w.key('ArrowRight'), 'Right: turnCamera(-0.03)', 'handleSpecialKey(102): turnCamera(-0.03)'],
            [() => w.press('left', 200, 120), 'left button pressed: motion walks', 'handleMouseButton(0, 0, 200, 120)'],
            [
                () => w.drag([[205, 123]]),
                'drag dx 5, dy \u22123: dragCamera(5, -3)',
                'handleMouseMotion(205, 123): dragCamera(5, -3)',
            ],
            [
                () => w.drag([[210, 96]]),
                'drag dx 5, dy 27: dragCamera(5, 27)',
                'handleMouseMotion(210, 96): dragCamera(5, 27)',
            ],
            [
                () => w.drag([[190, 90]]),
                'drag dx \u221220, dy 6: dragCamera(-20, 6)',
                'handleMouseMotion(190, 90): dragCamera(-20, 6)',
            ],
            [
                () => w.drag([[190, 60]]),
                'drag dx 0, dy 30: dragCamera(0, 30)',
                'handleMouseMotion(190, 60): dragCamera(0, 30)',
            ],
            [
                () => w.press('right'),
                'right button pressed: motion no longer walks',
                'handleMouseButton(2, 0, 190, 60)',
            ],
            [() => w.drag([[230, 30]]), 'drag: nothing', 'handleMouseMotion(230, 30)'],
            [
                () => w.release('right'),
                'right button released: motion does not walk',
                'handleMouseButton(2, 1, 230, 30)',
            ],
            [() => w.drag([[240, 20]]), 'drag: nothing', 'handleMouseMotion(240, 20)'],
            [() => w.release('left'), 'left button released: motion does not walk', 'handleMouseButton(0, 1, 240, 20)'],
            [() => w.key('Enter'), 'Enter: frame drawn again', 'handleKey(13): glutPostRedisplay()'],
            [() => w.key('F1'), 'F1: nothing', 'handleSpecialKey(1)'],
            [() => w.key('PageDown'), 'Page Down: nothing', 'handleSpecialKey(105)'],
            [() => w.key('a'), 'a: nothing', 'handleKey(97)'],
            [() => w.key(' '), 'Space: nothing', 'handleKey(32)'],
            [() => w.wheel(), 'button 3 released: motion does not walk', 'handleMouseButton(3, 1, 240, 20)'],
            [
                () => w.resizeFrameBy(450, 0),
                'button 3 released: motion does not walk',
                'handleMouseButton(3, 1, 240, 20)',
            ],
        ];
        for (const [index, [step, lastInput, value]] of script.entries()) {
            await step();
            const label = `step ${index + 1}`;
            const shown = await expectProgramsState(walkthrough, label);
            assert.equal(shown.lastInput, value, `${label}: lastInput's value`);
            assert.equal((await walkthrough.evaluate(shownTexts)).lastInput, lastInput, `${label}: lastInput`);
        }
        const { expected } = await expectProgramsState(walkthrough, 'resized');
        assert.equal(expected['perspective.aspect'], 4.5, 'the resize reached the reshape');
        const texts = await walkthrough.evaluate(shownTexts);
        assert.equal(texts['perspective.aspect'], '4.5');
        assert.match(texts['camera.heading'], /^\u2212?\d\.\d{0,5}\u00a0rad \(\u2212?\d+(\.\d+)?\u00b0\)$/);
        assert.equal(texts['camera.fieldOfView'], '60\u00b0');
    });

    test('tells Escape as exit(0) as the walk-through ends', async () => {
        await walkthrough.key('Escape');
        await walkthrough.settle();
        assert.equal(await walkthrough.evaluate('document.body.dataset.exitStatus'), '0');
        assert.equal((await walkthrough.evaluate(shownValues)).lastInput, 'handleKey(27): exit(0)');
        assert.equal((await walkthrough.evaluate(shownTexts)).lastInput, 'Escape: exit(0)');
    });
});

describe('the map', () => {
    test('changes with the camera and only with it', () =>
        withOpenPage({}, async (walkthrough) => {
            const same = async (label) => {
                await walkthrough.settle();
                return [label, await map.picture(walkthrough)];
            };
            const [, first] = await same('first frame');
            // A click of each button, a press that is never dragged, keys that do
            // nothing, and Enter, which draws a frame of the same camera.
            for (const button of ['right', 'middle', 'left']) {
                await walkthrough.press(button, 100, 100);
                await walkthrough.release(button);
            }
            await walkthrough.press('right', 120, 80);
            await walkthrough.drag([[200, 20]]);
            await walkthrough.release('right');
            for (const name of ['a', 'F1', 'Home', 'Enter']) {
                await walkthrough.key(name);
            }
            const [label, unchanged] = await same('after clicks, ignored keys and Enter');
            assert.equal(unchanged, first, label);

            const seen = new Set([first]);
            for (const [name, move] of [
                ['a step', () => walkthrough.key('ArrowUp')],
                ['a turn', () => walkthrough.key('ArrowLeft')],
                [
                    'a drag',
                    async () => {
                        await walkthrough.press('left', 100, 100);
                        await walkthrough.drag([[90, 80]]);
                        await walkthrough.release('left');
                    },
                ],
                ['a wider frame', () => walkthrough.resizeFrameBy(300, 0)],
            ]) {
                await move();
                const [, picture] = await same(name);
                assert.ok(!seen.has(picture), `${name} changes the map`);
                seen.add(picture);
            }
        }));

    for (const pixelRatio of [1, 2]) {
        test(`marks the eye where the camera is, at ${pixelRatio} pixels to the CSS pixel`, () =>
            withOpenPage({ viewport: { width: 1240, height: 800 }, pixelRatio }, async (walkthrough) => {
                const place = await map.place(walkthrough);
                assert.deepEqual(
                    [place.bufferWidth, place.bufferHeight],
                    [place.width * pixelRatio, place.height * pixelRatio],
                    "drawn at the screen's own pixels",
                );
                const floor = await expectEyeMarkerAtTheCamera(walkthrough, 'at the start');
                for (let i = 0; i < 12; ++i) {
                    await walkthrough.key(i % 3 === 0 ? 'ArrowRight' : 'ArrowUp');
                }
                assert.deepEqual(
                    await expectEyeMarkerAtTheCamera(walkthrough, 'after keys'),
                    floor,
                    'on the floor, the map shows the floor',
                );
                // Walked well past the floor's edge, the map follows the eye.
                for (let drag = 0; drag < 4; ++drag) {
                    await walkthrough.press('left', 100 * pixelRatio, 190 * pixelRatio);
                    await walkthrough.drag([[100 * pixelRatio, 10 * pixelRatio]]);
                    await walkthrough.release('left');
                }
                const followed = await expectEyeMarkerAtTheCamera(walkthrough, "past the floor's edge");
                assert.notDeepEqual(followed, floor, 'the view follows the eye off the floor');
            }));
    }
});

describe('the panel, on the page', () => {
    test('is a folding panel of real text and a labelled map, that no screen reader is made to speak', () =>
        withOpenPage({}, async (walkthrough) => {
            const panel = await walkthrough.evaluate(`(() => {
            const panel = document.getElementById('panel');
            const cells = [...panel.querySelectorAll('[data-quantity]')];
            return {
                tag: panel.tagName, open: panel.open, title: panel.querySelector('summary').textContent,
                map: document.getElementById('map').getAttribute('aria-label'),
                inTable: cells.every((cell) => cell.closest('table') && cell.closest('tr').querySelector('th')),
                rowNamed: cells.every((cell) => cell.closest('tr').querySelector('th').textContent ===
                    cell.dataset.quantity),
                spoken: panel.querySelectorAll('[aria-live], [role="status"], [role="log"], [role="alert"]').length,
                text: panel.innerText,
                captions: Object.fromEntries(cells.map((cell) => [cell.dataset.quantity,
                    cell.closest('table').caption?.textContent])),
                // A row that is one cell across all the table's columns: a heading that is no caption.
                fakeCaptions: [...panel.querySelectorAll('table')].filter((table) => {
                    const columns = Math.max(...[...table.rows].map((row) =>
                        [...row.cells].reduce((sum, cell) => sum + cell.colSpan, 0)));
                    return columns > 1 && [...table.rows].some((row) => row.cells.length === 1);
                }).length,
            };
        })()`);
            assert.deepEqual([panel.tag, panel.open, panel.title], ['DETAILS', true, 'Camera']);
            assert.match(panel.map, /map/i);
            assert.ok(panel.inTable && panel.rowNamed, 'each quantity is a row of a table, headed by its name');
            assert.equal(panel.spoken, 0);
            // Each group of quantities a table, headed by its caption.
            const groups = {
                camera: 'CameraState',
                lookAt: 'gluLookAt',
                perspective: 'gluPerspective',
                drag: 'DragState',
            };
            for (const [quantity, caption] of Object.entries(panel.captions)) {
                const group = groups[quantity.split('.')[0]] ?? 'The latest input';
                assert.ok(caption?.includes(group), `${quantity} is under the caption ${group}: ${caption}`);
            }
            assert.equal(panel.fakeCaptions, 0, 'no group heading is a row of its table');
            assert.match(panel.text, /camera\.heading\s+0\u00a0rad \(0\u00b0\)/);
            assert.match(panel.text, /perspective\.aspect\s+2\.25/);
        }));

    const layout = (walkthrough) =>
        walkthrough.evaluate(`(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        return { frame: box('frame'), controls: box('controls'), panel: box('panel'), table: box('numbers'),
                 viewport: document.documentElement.clientWidth };
    })()`);

    test('stands beside the controls on a wide screen', () =>
        withOpenPage({ viewport: { width: 1240, height: 800 } }, async (walkthrough) => {
            const { controls, panel } = await layout(walkthrough);
            assert.equal(panel.top, controls.top, 'in the same row as the controls');
            assert.ok(panel.left >= controls.right, 'to the right of the controls');
        }));

    // MiniBrowser's tool bar keeps its window wider than that.
    const narrow = engineUnderTest() === 'webkit' ? "WebKit's MiniBrowser cannot be 360 pixels wide" : false;
    test('stands below the canvas, and fits, in a window 360 pixels wide', { skip: narrow }, () =>
        withOpenPage({ viewport: { width: 360, height: 800 } }, async (walkthrough) => {
            const { frame, panel, table, viewport } = await layout(walkthrough);
            assert.ok(panel.top >= frame.bottom, 'below the canvas');
            assert.ok(panel.left >= 0 && panel.right <= viewport, `within ${viewport} pixels: ${panel.right}`);
            assert.ok(table.right <= panel.right, 'the numbers fit in the panel');
        }),
    );
});

// Folds the panel as soon as the page holds it, before the program runs.
const foldedAtOnce = `new MutationObserver((records, observer) => {
    const panel = document.getElementById('panel');
    if (panel) {
        panel.open = false;
        observer.disconnect();
    }
}).observe(document, { childList: true, subtree: true });`;

// A page with the panel's counts watched too (and `more` run before its own
// scripts), opened for one test and closed whatever happens.
async function withWatchedPanel(body, more = []) {
    const walkthrough = await openPage({ viewport: { width: 1240, height: 800 } });
    try {
        for (const script of [panelWatcher, ...more]) {
            await walkthrough.browser.addInitScript(script);
        }
        await walkthrough.open();
        await body(walkthrough);
    } finally {
        await walkthrough.close();
    }
}

// What `step` made the page do, once what it asked for is drawn: the counts
// of each animation frame since, their sums, and what was done outside any
// animation frame; and which cells' texts and values it changed.
async function countedOver(walkthrough, step) {
    await walkthrough.settle();
    const read = () =>
        walkthrough.evaluate(`({ frames: walkthroughPanelFrames.length, outside: { ...walkthroughPanelOutside },
            texts: ${shownTexts}, values: ${shownValues} })`);
    const before = await read();
    await step();
    await walkthrough.settle();
    const after = await read();
    const frames = await walkthrough.evaluate(`walkthroughPanelFrames.slice(${before.frames})`);
    const changed = (from, to) => Object.keys(to).filter((quantity) => from[quantity] !== to[quantity]);
    const total = (name) => frames.reduce((sum, frame) => sum + frame[name], 0);
    const outside = Object.fromEntries(
        Object.entries(after.outside).map(([name, n]) => [name, n - before.outside[name]]),
    );
    return {
        frames,
        total,
        outside,
        // In animation frames and outside them.
        everywhere: (name) => total(name) + outside[name],
        changedTexts: changed(before.texts, after.texts),
        changedValues: changed(before.values, after.values),
    };
}

const nothingOutside = { glFrames: 0, cells: 0, values: 0, mapCalls: 0, layerCalls: 0 };

describe('the panel, at its cost', () => {
    test("leaves the program's first frame to the program, and is written in the animation frame after it", () =>
        withWatchedPanel(async (walkthrough) => {
            const { outside, frames, shown } = await walkthrough.evaluate(`({
                outside: walkthroughPanelOutside, frames: walkthroughPanelFrames,
                shown: document.querySelectorAll('#panel [data-value]').length })`);
            // The first frame comes with the canvas's first size, outside any
            // animation frame (where the page's words are written too).
            assert.equal(outside.glFrames, 1, 'the first frame');
            assert.equal(outside.values + outside.mapCalls + outside.layerCalls, 0, 'drawn alone');
            const written = frames.findIndex((frame) => frame.values > 0);
            assert.ok(written >= 0, 'the panel is written');
            assert.equal(frames[written].glFrames, 0, 'in an animation frame of its own');
            assert.equal(frames[written].values, shown, 'every value at once');
            assert.ok(frames[written].mapCalls > 0, 'with the map');
            assert.equal(
                frames.slice(0, written).reduce((sum, frame) => sum + frame.values + frame.mapCalls, 0),
                0,
                'nothing of the panel before',
            );
            await expectProgramsState(walkthrough, 'as it opens');
        }));

    test('folded before the program runs, writes nothing until it unfolds', () =>
        withWatchedPanel(
            async (walkthrough) => {
                await walkthrough.key('ArrowUp');
                await walkthrough.settle();
                const all = await walkthrough.evaluate(`[walkthroughPanelOutside, ...walkthroughPanelFrames]`);
                assert.ok(
                    all.reduce((sum, frame) => sum + frame.glFrames, 0) >= 2,
                    'the first frame and the step drawn',
                );
                assert.equal(
                    all.reduce((sum, frame) => sum + frame.values + frame.mapCalls + frame.layerCalls, 0),
                    0,
                    'no value written and no map drawn',
                );
                await walkthrough.evaluate(`document.getElementById('panel').open = true`);
                await expectProgramsState(walkthrough, 'unfolded');
                await expectEyeMarkerAtTheCamera(walkthrough, 'unfolded');
            },
            [foldedAtOnce],
        ));

    test("writes the cells whose text changed and the map's moving parts, with the canvas's frame", () =>
        withWatchedPanel(async (walkthrough) => {
            for (const key of ['ArrowUp', 'ArrowLeft']) {
                const counted = await countedOver(walkthrough, () => walkthrough.key(key));
                const drawn = counted.frames.filter((frame) => frame.glFrames > 0);
                assert.equal(drawn.length, 1, `${key}: one frame drawn`);
                const [frame] = drawn;
                assert.ok(counted.changedTexts.length >= 3, `${key} changes the camera: ${counted.changedTexts}`);
                assert.equal(frame.cells, counted.changedTexts.length, `${key}: each changed cell written once`);
                assert.equal(frame.values, counted.changedValues.length, `${key}: each changed value written once`);
                assert.equal(counted.total('cells'), frame.cells, `${key}: the cells written with the frame alone`);
                assert.ok(frame.mapCalls > 0, `${key}: the map is drawn`);
                assert.ok(
                    counted.total('mapCalls') < pillarCount,
                    `${key}: ${counted.total('mapCalls')} calls to the map's context, fewer than the pillars`,
                );
                assert.equal(counted.total('layerCalls'), 0, `${key}: the floor and the pillars are not drawn again`);
                assert.deepEqual(counted.outside, nothingOutside, `${key}: nothing done outside an animation frame`);
            }
            await expectProgramsState(walkthrough, 'after the keys');
        }));

    test('writes the panel once for the inputs of one animation frame', () =>
        withWatchedPanel(async (walkthrough) => {
            // The keys go in one task of the page, as the screen's keys send
            // theirs: they fall inside one animation frame whatever the speed.
            const keys = ['ArrowUp', 'ArrowUp', 'ArrowLeft', 'ArrowUp', 'ArrowLeft', 'ArrowUp'];
            const counted = await countedOver(walkthrough, async () => {
                await walkthrough.evaluate(`for (const key of ${JSON.stringify(keys)}) {
                    dispatchEvent(new KeyboardEvent('keydown', { key }));
                    dispatchEvent(new KeyboardEvent('keyup', { key }));
                }`);
                for (const key of keys) {
                    walkthrough.toReference(key);
                }
            });
            assert.equal(counted.total('glFrames'), 1, 'one frame drawn');
            assert.equal(counted.total('cells'), counted.changedTexts.length, 'each changed cell written once');
            assert.equal(counted.total('values'), counted.changedValues.length, 'each changed value written once');
            assert.deepEqual(counted.outside, nothingOutside, 'nothing written as each key came');
            const { lastInput } = await expectProgramsState(walkthrough, `after ${keys.length} keys in one task`);
            assert.equal(lastInput, 'handleSpecialKey(101): stepCamera(0.1)');
        }));

    test('shows an input that draws nothing in the next animation frame, and the same input not again', () =>
        withWatchedPanel(async (walkthrough) => {
            for (const [key, lastInput, cells, glFrames] of [
                ['a', 'handleKey(97)', 1, 0],
                ['a', 'handleKey(97)', 0, 0],
                ['Enter', 'handleKey(13): glutPostRedisplay()', 1, 1],
                ['Enter', 'handleKey(13): glutPostRedisplay()', 0, 1],
            ]) {
                const counted = await countedOver(walkthrough, () => walkthrough.key(key));
                assert.equal(counted.total('glFrames'), glFrames, `${key}: frames drawn`);
                assert.equal(counted.total('cells'), cells, `${key}: cells written`);
                assert.equal(
                    counted.everywhere('mapCalls') + counted.everywhere('layerCalls'),
                    0,
                    `${key}: the map not drawn`,
                );
                assert.deepEqual(counted.outside, nothingOutside, `${key}: nothing done outside an animation frame`);
                assert.equal((await walkthrough.evaluate(shownValues)).lastInput, lastInput);
            }
        }));

    test('writes nothing while folded, and the camera, its map and the latest input as it unfolds', () =>
        withWatchedPanel(async (walkthrough) => {
            const toggle = async () => {
                const box = await walkthrough.evaluate(
                    `document.querySelector('#panel summary h2').getBoundingClientRect().toJSON()`,
                );
                const at = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
                await walkthrough.rawMouse('down', at.x, at.y);
                await walkthrough.rawMouse('up', at.x, at.y);
            };
            const folded = await countedOver(walkthrough, async () => {
                await toggle();
                await walkthrough.settle();
                assert.equal(await walkthrough.evaluate(`document.getElementById('panel').open`), false);
                for (const key of ['ArrowUp', 'ArrowLeft', 'ArrowUp', 'ArrowUp']) {
                    await walkthrough.key(key);
                }
            });
            assert.ok(folded.total('glFrames') >= 1, 'the canvas is drawn');
            assert.equal(folded.everywhere('mapCalls') + folded.everywhere('layerCalls'), 0, 'no 2D call while folded');
            assert.equal(folded.everywhere('cells') + folded.everywhere('values'), 0, 'no cell written while folded');
            const unfolded = await countedOver(walkthrough, async () => {
                await toggle();
                await walkthrough.settle();
                assert.equal(await walkthrough.evaluate(`document.getElementById('panel').open`), true);
            });
            assert.deepEqual(unfolded.outside, nothingOutside, 'written in an animation frame as it unfolds');
            const { lastInput } = await expectProgramsState(walkthrough, 'unfolded');
            assert.equal(lastInput, 'handleSpecialKey(101): stepCamera(0.1)');
            await expectEyeMarkerAtTheCamera(walkthrough, 'unfolded');
        }));
});
