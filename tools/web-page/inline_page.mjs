// Puts into the page, in place, the style and the scripts that its HTML names
// beside it: each <link rel="stylesheet" href="FILE"> becomes a <style> and
// each <script src="FILE"></script> a <script> holding FILE's text, so that
// the page stays one file that fetches nothing. Scripts in a row, with
// nothing but white space between them, become one: each script costs its
// tags and its hash in the page's Content-Security-Policy (seal_page.mjs).
//   node inline_page.mjs PAGE FOLDER   (FOLDER: where the page's files are)
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [page, folder] = process.argv.slice(2);
const html = readFileSync(page, 'utf8');
// The file's text, without the line end that closes it.
const text = (file) => readFileSync(join(folder, file), 'utf8').replace(/\n$/, '');

const linked = /<link rel="stylesheet" href="([^"]+)">|((?:<script src="[^"]+"><\/script>\s*)+)/g;
const inlined = html.replace(linked, (_tags, style, scripts) => {
    if (style) {
        return `<style>\n${text(style)}\n</style>`;
    }
    const files = [...scripts.matchAll(/<script src="([^"]+)">/g)].map(([, file]) => text(file));
    return `<script>\n${files.join('\n')}\n</script>${scripts.match(/\s*$/)[0]}`;
});
if (/<script src=|<link /.test(inlined)) {
    throw new Error(`${page}: a file it names is not inlined`);
}
writeFileSync(page, inlined);
