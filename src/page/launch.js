// The program's launch. Lines the program prints go to the console and under
// the canvas. When it ends, the page says so; when the browser lacks what it
// needs, the page says that instead, where the canvas was, and once on the
// console, and shows no panel. Emscripten reads of Module only what walkthrough_web_page() lists
// (cmake/web_page.cmake, INCOMING_MODULE_JS_API).
// biome-ignore lint/suspicious/noVar: Emscripten's runtime declares Module again, with var, which a let would refuse.
var Module = {
    canvas: document.getElementById('canvas'),
    print: (text) => {
        console.log(text);
        document.getElementById('output').textContent += `${text}\n`;
    },
    printErr: (text) => {
        console.error(text);
    },
};
{
    const canvas = Module.canvas;
    canvas.addEventListener(
        'programexit',
        (event) => {
            document.body.dataset.exitStatus = event.detail.status;
            const needs = event.detail.needs && document.getElementById(`needs-${event.detail.needs}`);
            if (needs) {
                canvas.parentElement.replaceWith(needs);
                needs.hidden = false;
                // Nor the panel of a program that does not run.
                document.getElementById('panel').hidden = true;
                console.error(needs.textContent);
            } else {
                document.getElementById('ended').hidden = false;
            }
        },
        { once: true },
    );
    // The program's script is kept inert in its <template>: it runs where the
    // browser offers WebAssembly, so that a browser without it throws nothing.
    if (typeof WebAssembly === 'object') {
        const program = document.createElement('script');
        program.textContent = document.getElementById('program').content.firstElementChild.textContent;
        document.body.append(program);
    } else {
        canvas.dispatchEvent(new CustomEvent('programexit', { detail: { status: 1, needs: 'webassembly' } }));
    }
}
