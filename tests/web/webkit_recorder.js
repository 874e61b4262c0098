// WebKit's first script in every page (webkit.mjs), since its automation
// reports neither: the console lines, uncaught exceptions and refusals of the
// page's policy, and the mouse events the page has seen, recorded in
// window.__walkthroughRecord for the driver to take.
{
    const record = { console: [], exceptions: [], mouse: [], mouseEvents: 0 };
    Object.defineProperty(window, '__walkthroughRecord', { value: record });
    const text = (value) => {
        if (typeof value === 'string' || value instanceof Error) {
            return String(value);
        }
        try {
            return JSON.stringify(value) ?? String(value);
        } catch {
            return String(value);
        }
    };
    for (const [method, type] of [
        ['log', 'log'],
        ['info', 'info'],
        ['debug', 'debug'],
        ['warn', 'warning'],
        ['error', 'error'],
    ]) {
        const original = console[method];
        console[method] = function (...args) {
            record.console.push({ type, text: args.map(text).join(' ') });
            return original.apply(this, args);
        };
    }
    addEventListener('error', (event) => {
        record.exceptions.push(event.error === undefined || event.error === null ? event.message : text(event.error));
    });
    addEventListener('unhandledrejection', (event) => {
        record.exceptions.push(`Uncaught (in promise) ${text(event.reason)}`);
    });
    addEventListener('securitypolicyviolation', (event) => {
        record.console.push({
            type: 'error',
            text: `Refused by the Content-Security-Policy (${event.effectiveDirective}): ${event.blockedURI}`,
        });
    });
    for (const type of ['mousedown', 'mouseup', 'mousemove']) {
        addEventListener(
            type,
            (event) => {
                if (event.isTrusted) {
                    record.mouse.push({ seen: ++record.mouseEvents, type, x: event.clientX, y: event.clientY });
                    record.mouse.splice(0, record.mouse.length - 100);
                }
            },
            true,
        );
    }
}
