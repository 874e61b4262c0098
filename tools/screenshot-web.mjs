// The README's picture of the web page with its panel, taken by the web
// tests' own browser (tests/web/browser.mjs, headless Chromium) from the
// built page after a short walk.
//   node tools/screenshot-web.mjs PAGE PNG
import { writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

import { launch } from '../tests/web/browser.mjs';

const [page, picture] = process.argv.slice(2);
const browser = await launch('chromium', { width: 1240, height: 1200 });
try {
    await browser.navigate(pathToFileURL(page).href);
    const nextFrames = 'new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))';
    await browser.evaluate(nextFrames);
    for (const key of [...Array(20).fill('ArrowUp'), ...Array(12).fill('ArrowRight')]) {
        await browser.key(key);
        await browser.evaluate(nextFrames);
    }
    const area = await browser.evaluate(`(() => {
        const box = document.querySelector('main').getBoundingClientRect();
        return { x: 0, y: 0, width: Math.ceil(box.right + box.left), height: Math.ceil(box.bottom + box.top) };
    })()`);
    writeFileSync(picture, await browser.screenshot(area));
    console.log(`${picture}: ${area.width} x ${area.height}`);
} finally {
    await browser.close();
}
