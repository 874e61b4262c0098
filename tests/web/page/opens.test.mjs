// The page as it opens: one file that fetches nothing, titled, sized, named
// and explained, its first frame the desktop program's.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { capabilities, exitWithoutEngine } from '../browser.mjs';
import { noExceptions, openPage, setting } from '../page.mjs';

await exitWithoutEngine();
const can = await capabilities();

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
        // The panel shows, now that the program runs.
        assert.equal(await walkthrough.evaluate(`document.getElementById('panel').hidden`), false, 'the panel');
    });

    test('draws the first frame as the desktop program does', async () => {
        assert.equal(await walkthrough.frames(), 1);
        await walkthrough.expectPicture('first frame');
        noExceptions(walkthrough);
    });
});
