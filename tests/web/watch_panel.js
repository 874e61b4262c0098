// Installed in the page under test before its own scripts run, beside
// watch_page.js: what the panel's tests count, animation frame by animation
// frame.
// - walkthroughPanelFrames: for each animation frame that did anything, in
//   order: { glFrames: the WebGL frames begun in it (a clear each), cells:
//   the panel's cells whose text was written, values: the data-value
//   attributes written, mapCalls: the 2D context's calls (methods and
//   property writes) on the map's canvas, layerCalls: on any other canvas }.
// - walkthroughPanelOutside: the same, for what was done outside any
//   animation frame (in an event's listener, say).
window.walkthroughPanelFrames = [];
window.walkthroughPanelOutside = { glFrames: 0, cells: 0, values: 0, mapCalls: 0, layerCalls: 0 };
{
    let current = null;
    const counts = () => current ?? window.walkthroughPanelOutside;
    const panelMutations = (records) => {
        for (const record of records) {
            const element = record.type === 'characterData' ? record.target.parentElement : record.target;
            const cell = element?.closest?.('#panel [data-quantity]');
            if (!cell) {
                continue;
            }
            if (record.type === 'attributes') {
                counts().values += record.attributeName === 'data-value' ? 1 : 0;
            } else {
                counts().cells += 1;
            }
        }
    };
    const observer = new MutationObserver(panelMutations);
    observer.observe(document, { subtree: true, childList: true, characterData: true, attributes: true });

    // Every callback of one animation frame adds to that frame's counts.
    let frameTime = null;
    let frame = null;
    const { requestAnimationFrame } = window;
    window.requestAnimationFrame = (callback) =>
        requestAnimationFrame.call(window, (time) => {
            if (time !== frameTime) {
                frameTime = time;
                frame = { glFrames: 0, cells: 0, values: 0, mapCalls: 0, layerCalls: 0 };
                window.walkthroughPanelFrames.push(frame);
            }
            panelMutations(observer.takeRecords());
            current = frame;
            try {
                callback(time);
            } finally {
                panelMutations(observer.takeRecords());
                current = null;
            }
        });

    const count = (context) => {
        counts()[context.canvas.id === 'map' ? 'mapCalls' : 'layerCalls'] += 1;
    };
    const prototype = CanvasRenderingContext2D.prototype;
    for (const name of Object.getOwnPropertyNames(prototype)) {
        const property = Object.getOwnPropertyDescriptor(prototype, name);
        if (typeof property.value === 'function' && name !== 'constructor') {
            const call = property.value;
            prototype[name] = function (...values) {
                count(this);
                return call.apply(this, values);
            };
        } else if (property.set && name !== 'canvas') {
            const set = property.set;
            Object.defineProperty(prototype, name, {
                ...property,
                set(value) {
                    count(this);
                    set.call(this, value);
                },
            });
        }
    }
    if (window.WebGLRenderingContext) {
        const { clear } = WebGLRenderingContext.prototype;
        WebGLRenderingContext.prototype.clear = function (mask) {
            counts().glFrames += 1;
            return clear.call(this, mask);
        };
    }
}
