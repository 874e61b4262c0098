// The walk that both web benchmarks give a page: arrow keys, then a left
// drag in steps of 6 pixels about the canvas's centre `rect`, half of
// `steps` each, every input sent through `step`, which awaits its frame.
const keys = ['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight'];
const offsets = [
    [6, 0],
    [0, 6],
    [-6, 0],
    [0, -6],
];

export async function walkKeysAndDrag(browser, rect, steps, step) {
    for (let index = 0; index < steps / 2; ++index) {
        await step(() => browser.key(keys[index % keys.length]));
    }
    // From beside the centre, so that the new document sees the mouse come onto the canvas.
    await browser.mouse('move', rect.x - 12, rect.y, { buttons: 0 });
    await browser.mouse('move', rect.x, rect.y, { buttons: 0 });
    await browser.mouse('down', rect.x, rect.y, { button: 'left', buttons: 1 });
    for (let index = 0; index < steps / 2; ++index) {
        const [dx, dy] = offsets[index % offsets.length];
        await step(() => browser.mouse('move', rect.x + dx, rect.y + dy, { buttons: 1 }));
    }
    await browser.mouse('up', rect.x, rect.y, { button: 'left', buttons: 0 });
}
