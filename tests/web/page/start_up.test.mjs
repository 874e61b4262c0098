// What the page's start-up waits for: the panel's map is drawn in software,
// so that the GPU (in Chromium, its software one above all) compiles no
// shaders for the map's rotated squares, strokes and paths while the page
// starts.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { exitWithoutEngine } from '../browser.mjs';
import { withOpenPage } from '../page.mjs';

await exitWithoutEngine();

describe('the page, as it starts', () => {
    test("draws the panel's map in software", () =>
        withOpenPage({}, async (walkthrough) => {
            await walkthrough.settle();
            const attributes = await walkthrough.evaluate(
                `document.getElementById('map').getContext('2d').getContextAttributes()`,
            );
            assert.equal(attributes.willReadFrequently, true);
        }));
});
