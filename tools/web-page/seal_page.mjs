// Fills the page's Content-Security-Policy with the hashes of its inline
// scripts and styles, so that nothing else can run or style it.
//   node seal_page.mjs PAGE
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';

const page = process.argv[2];
let html = readFileSync(page, 'utf8');

function hashes(tag) {
    const inline = new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, 'g');
    const found = [...html.matchAll(inline)].map(
        ([, body]) => `'sha256-${createHash('sha256').update(body, 'utf8').digest('base64')}'`,
    );
    if (found.length === 0) {
        throw new Error(`${page}: no inline <${tag}>`);
    }
    return found.join(' ');
}

for (const [placeholder, tag] of [
    ['@SCRIPT_HASHES@', 'script'],
    ['@STYLE_HASHES@', 'style'],
]) {
    if (!html.includes(placeholder)) {
        throw new Error(`${page}: no ${placeholder} to fill`);
    }
    html = html.replace(placeholder, hashes(tag));
}
writeFileSync(page, html);
