// The page's side of the web GLUT: what the HTML5 API does not reach.
// Plain JavaScript, without Emscripten's macros in triple braces, so that
// the formatter and the linter can read it: the program's functions are
// called through getWasmTableEntry, and results written to the heap, as the
// macros would write them (webgl_page.js is written the same way).
//
// The contract between a page and a program on this layer, written here
// only (the page points here):
// - The page holds <canvas id="canvas"> before the program runs: GLUT's
//   window and its WebGL context. While the program runs, the layer gives
//   it touch-action: none and keeps its context menu away; its drawing
//   buffer follows its size in CSS pixels times the device pixel ratio.
// - The canvas's parent element is the window's frame, which the page's CSS
//   has the canvas fill: glutCreateWindow sets the frame's CSS width and
//   height to the size glutInitWindowSize asked for, and whatever resizes
//   the frame then (the user, by its corner) resizes the window.
// - glutCreateWindow's title becomes the document's title.
// - When the program ends, by exit() or because the browser lacks WebGL,
//   the layer removes its listeners and dispatches on the canvas, once, the
//   CustomEvent 'programexit', whose detail is {status, needs}: the exit
//   status, and undefined or the name of what the browser lacks ('webgl').
//   A page that finds something lacking before the program runs may
//   dispatch the same event itself, with a name of its own.
mergeInto(LibraryManager.library, {
    // The program's exit() unwinds as an ExitStatus; caught here, it ends the
    // walk-through instead of escaping from the browser's event handler.
    runProgramCallback__deps: ['$getWasmTableEntry'],
    runProgramCallback: function (callback, context, status) {
        try {
            getWasmTableEntry(callback)(context);
            return 0;
        } catch (e) {
            if (e instanceof ExitStatus) {
                HEAP32[status >> 2] = e.status;
                return 1;
            }
            throw e;
        }
    },

    setPageTitle: function (title) {
        document.title = UTF8ToString(title);
    },

    // What the window holds on the page while the program runs: the canvas,
    // the observer of its size, the signal that every listener of the
    // window's is added with, so that all of them go at once when the program
    // ends, and the canvas's top-left corner in the viewport, read again only
    // once a resize or a scroll may have moved it.
    $canvasWindow: { canvas: null, observer: null, listening: null, origin: null },
    // No menu for a right-button press on the canvas, and a lost context asked
    // back rather than lost for good.
    $keepDefaultAway: function (event) {
        event.preventDefault();
    },
    $forgetCanvasOrigin__deps: ['$canvasWindow'],
    $forgetCanvasOrigin: function () {
        canvasWindow.origin = null;
    },

    // The canvas fills its frame, which the user resizes by its corner; a
    // right-button press or a touch on it belongs to the walk-through, not to
    // a menu or to scrolling; `restored` is called when a lost context is back.
    prepareCanvas__deps: ['$canvasWindow', '$keepDefaultAway', '$forgetCanvasOrigin', '$getWasmTableEntry'],
    prepareCanvas: function (width, height, restored) {
        const canvas = document.getElementById('canvas');
        canvasWindow.canvas = canvas;
        canvasWindow.listening = new AbortController();
        const signal = canvasWindow.listening.signal;
        const backAgain = getWasmTableEntry(restored);
        canvas.parentElement.style.width = `${width}px`;
        canvas.parentElement.style.height = `${height}px`;
        canvas.style.touchAction = 'none';
        canvas.addEventListener('contextmenu', keepDefaultAway, { signal: signal });
        canvas.addEventListener('webglcontextlost', keepDefaultAway, { signal: signal });
        canvas.addEventListener('webglcontextrestored', backAgain, { signal: signal });
        addEventListener('scroll', forgetCanvasOrigin, { capture: true, passive: true, signal: signal });
        addEventListener('resize', forgetCanvasOrigin, { signal: signal });
    },

    canvasOrigin__deps: ['$canvasWindow'],
    canvasOrigin: function (left, top) {
        if (!canvasWindow.origin) {
            canvasWindow.origin = canvasWindow.canvas.getBoundingClientRect();
        }
        HEAPF64[left >> 3] = canvasWindow.origin.left;
        HEAPF64[top >> 3] = canvasWindow.origin.top;
    },

    // A media query of the screen's pixel ratio as it is stops matching when
    // the ratio changes.
    $watchPixelRatio__deps: ['$canvasWindow'],
    $watchPixelRatio: function (changed) {
        matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener(
            'change',
            () => {
                watchPixelRatio(changed);
                changed();
            },
            { once: true, signal: canvasWindow.listening.signal },
        );
    },

    // The drawing buffer, in device pixels, changes with the canvas's size on
    // the page and with the ratio of device pixels to CSS pixels (the
    // browser's zoom, a screen of another density). The canvas is observed in
    // device pixels where the engine can; the ratio is watched in every engine,
    // for where it cannot and for a ratio that an engine changes without a
    // new size in device pixels to observe (Chromium's emulated screens).
    observeCanvasSize__deps: ['$canvasWindow', '$forgetCanvasOrigin', '$watchPixelRatio', '$getWasmTableEntry'],
    observeCanvasSize: function (resized) {
        const changed = () => {
            forgetCanvasOrigin();
            getWasmTableEntry(resized)();
        };
        canvasWindow.observer = new ResizeObserver(changed);
        try {
            canvasWindow.observer.observe(canvasWindow.canvas, { box: 'device-pixel-content-box' });
        } catch {
            canvasWindow.observer.observe(canvasWindow.canvas);
        }
        watchPixelRatio(changed);
    },

    // `needs`, when not null, names what the browser lacks for the program to
    // run: the page says so in the canvas's place.
    announceProgramEnd__deps: ['$canvasWindow'],
    announceProgramEnd: function (status, needs) {
        const canvas = document.getElementById('canvas');
        if (canvasWindow.listening) {
            canvasWindow.listening.abort();
        }
        if (canvasWindow.observer) {
            canvasWindow.observer.disconnect();
        }
        canvas.style.touchAction = '';
        canvas.dispatchEvent(
            new CustomEvent('programexit', {
                detail: { status: status, needs: needs ? UTF8ToString(needs) : undefined },
            }),
        );
    },
});
