// The page in a browser without WebGL or without WebAssembly: it says so
// where the canvas was, shows no panel of a program that does not run, and
// ends with a failure.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { capabilities, exitWithoutEngine } from '../browser.mjs';
import { withLoadedPage } from '../page.mjs';
import { untilInPage } from '../until_in_page.mjs';

await exitWithoutEngine();
const can = await capabilities();

describe('the page, in a browser that lacks what it needs', () => {
    const cases = [
        { lacking: 'WebGL', options: { webgl: false }, can: can.disableWebgl, id: 'needs-webgl' },
        { lacking: 'WebAssembly', options: { wasm: false }, can: can.disableWasm, id: 'needs-webassembly' },
    ];
    for (const { lacking, options, can: canTurnOff, id } of cases) {
        test(
            `without ${lacking}, says so where the canvas was, once on the console, shows no panel, and ends with a failure`,
            { skip: !canTurnOff && `the automation cannot turn ${lacking} off` },
            () =>
                withLoadedPage(options, async (walkthrough) => {
                    const status = await walkthrough.evaluate(
                        untilInPage("() => document.body.dataset.exitStatus ?? 'none'", {
                            settled: "(status) => status !== 'none'",
                            limit: 20000,
                            every: 10,
                        }),
                    );
                    assert.equal(status, '1', 'the exit status');
                    const shown = await walkthrough.evaluate(`(() => {
                const words = document.getElementById('${id}');
                return { canvas: document.getElementById('canvas') !== null, hidden: words.hidden,
                    text: words.innerText, before: words.previousElementSibling?.id ?? null,
                    after: words.nextElementSibling?.id ?? null,
                    ended: !document.getElementById('ended').hidden,
                    panel: document.getElementById('panel').hidden,
                    panelShown: document.getElementById('panel').getClientRects().length > 0 };
            })()`);
                    const words = new RegExp(`needs ${lacking}.*does not offer it or has turned it off`);
                    assert.match(shown.text, words);
                    assert.deepEqual(
                        { ...shown, text: undefined },
                        {
                            canvas: false,
                            hidden: false,
                            text: undefined,
                            before: null,
                            after: 'output',
                            ended: false,
                            panel: true,
                            panelShown: false,
                        },
                        'the words stand where the canvas was, and no panel',
                    );
                    assert.equal(walkthrough.console.length, 1, JSON.stringify(walkthrough.console));
                    assert.match(walkthrough.console[0].text, words);
                    assert.deepEqual(walkthrough.exceptions, [], 'uncaught exceptions');
                    assert.equal(await walkthrough.frames(), 0);
                }),
        );
    }
});
