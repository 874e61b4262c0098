// Installed in the page under test before its own scripts run: what the
// tests watch there.
// - walkthroughFrames, walkthroughViewports: the frames it draws (every frame
//   starts with one clear) and the viewports it sets (every reshape sets
//   one); a browser without WebGL has none of either.
// - walkthroughDrawsByFrame: for each frame, what WebGL was given: its draw
//   calls, the bytes sent to a buffer and the vectors of uniforms (the
//   states that vertices are drawn with): { draws, uploaded, states }.
// - Every WebGL call is followed by a check of WebGL's error: the page never
//   asks WebGL for it, so the layer must never cause one. One that comes
//   goes on the console as an error, which the tests look for (a lost
//   context's own report, CONTEXT_LOST_WEBGL, is no fault of the layer's).
// - walkthroughPlaceReads: the reads of an element's place on the page (each
//   may force a layout) made while an event is handled, by the event's type.
// - walkthroughListening(): the listeners and observers that the page has in
//   place.
window.walkthroughFrames = 0;
window.walkthroughViewports = 0;
window.walkthroughDrawsByFrame = [];
if (window.WebGLRenderingContext) {
    const { clear, viewport } = WebGLRenderingContext.prototype;
    WebGLRenderingContext.prototype.clear = function (mask) {
        ++window.walkthroughFrames;
        window.walkthroughDrawsByFrame.push({ draws: 0, uploaded: 0, states: 0 });
        return clear.call(this, mask);
    };
    // How much a call adds to its frame's count, from its arguments.
    const counted = (name, what, amount) => {
        const call = WebGLRenderingContext.prototype[name];
        WebGLRenderingContext.prototype[name] = function (...values) {
            const frame = window.walkthroughDrawsByFrame.at(-1);
            if (frame) {
                frame[what] += amount(values);
            }
            return call.apply(this, values);
        };
    };
    // A buffer's store given by its size alone holds nothing sent.
    const bytes = (data) => (ArrayBuffer.isView(data) || data instanceof ArrayBuffer ? data.byteLength : 0);
    counted('drawArrays', 'draws', () => 1);
    counted('drawElements', 'draws', () => 1);
    counted('bufferData', 'uploaded', ([, data]) => bytes(data));
    counted('bufferSubData', 'uploaded', ([, , data]) => bytes(data));
    for (const size of [1, 2, 3, 4]) {
        counted(`uniform${size}fv`, 'states', ([, data]) => data.length / size);
    }
    for (const size of [2, 3, 4]) {
        counted(`uniformMatrix${size}fv`, 'states', ([, , data]) => data.length / size);
    }
    WebGLRenderingContext.prototype.viewport = function (...box) {
        ++window.walkthroughViewports;
        return viewport.apply(this, box);
    };
    const { getError } = WebGLRenderingContext.prototype;
    const contextLost = 0x9242;
    for (const name of Object.getOwnPropertyNames(WebGLRenderingContext.prototype)) {
        const call = Object.getOwnPropertyDescriptor(WebGLRenderingContext.prototype, name).value;
        if (typeof call !== 'function' || name === 'getError') {
            continue;
        }
        WebGLRenderingContext.prototype[name] = function (...values) {
            const result = call.apply(this, values);
            const error = getError.call(this);
            if (error !== 0 && error !== contextLost) {
                console.error(`WebGL error ${error} after ${name}`);
            }
            return result;
        };
    }
}
window.walkthroughPlaceReads = {};
for (const name of ['getBoundingClientRect', 'getClientRects']) {
    const read = Element.prototype[name];
    Element.prototype[name] = function () {
        const reads = window.walkthroughPlaceReads;
        if (window.event) {
            reads[window.event.type] = (reads[window.event.type] ?? 0) + 1;
        }
        return read.call(this);
    };
}
{
    const listening = new Set();
    const captures = (options) => Boolean(typeof options === 'object' ? options?.capture : options);
    const find = (target, type, listener, options) =>
        [...listening].find(
            (entry) =>
                entry.target === target &&
                entry.type === type &&
                entry.listener === listener &&
                entry.capture === captures(options),
        );
    const { addEventListener, removeEventListener } = EventTarget.prototype;
    EventTarget.prototype.addEventListener = function (type, listener, options) {
        if (listener && !find(this, type, listener, options)) {
            const entry = { target: this, type, listener, capture: captures(options) };
            listening.add(entry);
            // Gone once it has run (once), or once its signal is aborted.
            const forget = () => listening.delete(entry);
            if (options?.once) {
                addEventListener.call(this, type, forget, { once: true, capture: entry.capture });
            }
            if (options?.signal) {
                addEventListener.call(options.signal, 'abort', forget);
            }
        }
        return addEventListener.call(this, type, listener, options);
    };
    EventTarget.prototype.removeEventListener = function (type, listener, options) {
        listening.delete(find(this, type, listener, options));
        return removeEventListener.call(this, type, listener, options);
    };
    const observing = new Set();
    const Observer = window.ResizeObserver;
    window.ResizeObserver = class extends Observer {
        observe(...what) {
            observing.add(this);
            return super.observe(...what);
        }
        disconnect() {
            observing.delete(this);
            return super.disconnect();
        }
    };
    const named = (target) =>
        target === window
            ? 'window'
            : target === document
              ? 'document'
              : target.id
                ? `#${target.id}`
                : target.constructor.name;
    window.walkthroughListening = () => [
        ...[...listening].map((entry) => `${named(entry.target)} ${entry.type}`),
        ...[...observing].map(() => 'a ResizeObserver'),
    ];
}
