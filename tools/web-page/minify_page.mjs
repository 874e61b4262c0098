// Minifies the page's inline scripts with Terser, before seal_page.mjs hashes
// them: Emscripten's runtime, linked with the program's own JavaScript, and
// the page's scripts around it; and leaves out the comments of its HTML and
// its style, which are for the page's developers, the style's spaces and the
// markup's line breaks (Debian's Emscripten 3.1.6 cannot minify HTML). Each script's top-level
// names are the page's globals, seen by the other script; so only a script
// whose top-level names nothing else reads has them shortened (Emscripten's,
// which the page finds by its <template>), and `Module`, which the page's
// script hands to Emscripten's, keeps its name in both. With --keep-names,
// for a profile, every function keeps its name.
//   node minify_page.mjs PAGE [--keep-names]
import { readFileSync, writeFileSync } from 'node:fs';
import { minify } from 'terser';

const [page, ...flags] = process.argv.slice(2);
const keepNames = flags.includes('--keep-names');
const html = readFileSync(page, 'utf8');
const sharedNames = ['Module'];

// Arrow functions in place of function expressions that use no `this` or
// `arguments`: "unsafe" only for a function whose prototype is used, and the
// runtime constructs no function expression (its ExitStatus is declared).
const options = (ownTopLevel) => ({
    ecma: 2020,
    compress: { passes: 3, toplevel: ownTopLevel, unsafe_arrows: true, keep_fnames: keepNames },
    mangle: { toplevel: ownTopLevel && !keepNames, reserved: sharedNames, keep_fnames: keepNames },
    format: { ecma: 2020 },
});

// Emscripten's runtime (3.1.6's) decodes the WebAssembly inside the page
// with atob, or with a decoder of its own where an engine has none: every
// browser that runs WebAssembly has atob, so the runtime's decoder is left
// out. A runtime that decodes otherwise (a later Emscripten's) is left as it is.
const ownDecoder = /(var decodeBase64=)typeof atob=="function"\?atob:function\(input\)\{[\s\S]*?return output\};/;
const withoutOwnDecoder = (runtime) => runtime.replace(ownDecoder, '$1atob;');

const inline = /(<template id="program">)?<script>([\s\S]*?)<\/script>/g;
const scripts = [...html.matchAll(inline)];
if (scripts.filter(([, inTemplate]) => inTemplate).length !== 1) {
    throw new Error(`${page}: no one <template id="program"><script> to minify`);
}
// The style without its comments and the spaces that only lay it out for
// reading: around braces, semicolons, commas and child combinators, after a
// declaration's colon (a selector's colon follows no space, or keeps the one
// before it); and a number's leading zero (0.5rem is .5rem).
const minifiedStyle = (style) =>
    style
        .replace(/\/\*[\s\S]*?\*\//g, '')
        .replace(/\s+/g, ' ')
        .replace(/ ?([{};,>]) ?/g, '$1')
        .replace(/: /g, ':')
        .replace(/([ :(,])0\./g, '$1.')
        .replace(/;}/g, '}')
        .trim();
// Outside the scripts only: a script's text is the scripts' own affair. The
// markup breaks its lines only between blocks, where a line break shows
// nothing (a space that shows is written as one), and inside a tag, where a
// line break and its indent are one space.
const withoutComments = (text) =>
    text
        .replace(/<!--[\s\S]*?-->\n?/g, '')
        .replace(/>\n</g, '><')
        .replace(/\n +/g, ' ')
        .replace(/<style>([\s\S]*?)<\/style>/g, (_style, rules) => `<style>${minifiedStyle(rules)}</style>`);
let minified = '';
let copied = 0;
for (const match of scripts) {
    const [whole, inTemplate = '', body] = match;
    const result = await minify(inTemplate ? withoutOwnDecoder(body) : body, options(inTemplate !== ''));
    minified += `${withoutComments(html.slice(copied, match.index))}${inTemplate}<script>${result.code}</script>`;
    copied = match.index + whole.length;
}
writeFileSync(page, minified + withoutComments(html.slice(copied)));
