// The keys under the canvas are the keyboard's, on the screen: a press is the
// key's keydown on the window, where the program hears its keys, so that it
// cannot tell one from the other. Held, a key repeats as a desktop's keyboard
// does: after half a second, thirty times a second. A screen reader's click
// (no pointer's) presses once. The keys take no focus: a focused button would
// be clicked by the keyboard's own Enter. They listen until the program ends,
// and go with the canvas where the browser lacks what the program needs.
{
    const keys = document.getElementById('keys');
    const firstRepeat = 500;
    const repeatEvery = 33;
    const stop = new AbortController();
    const listening = { signal: stop.signal };
    let repeat;
    // `next`: how long before the key is pressed again, while held; 0 for never.
    const press = (key, next) => {
        dispatchEvent(new KeyboardEvent('keydown', { key: key }));
        if (next) {
            repeat = setTimeout(press, next, key, repeatEvery);
        }
    };
    const letGo = () => clearTimeout(repeat);
    keys.addEventListener(
        'pointerdown',
        (event) => {
            const key = event.target.value;
            if (key && !event.button) {
                letGo();
                press(key, firstRepeat);
            }
        },
        listening,
    );
    keys.addEventListener(
        'click',
        (event) => {
            if (!event.detail && event.target.value) {
                press(event.target.value, 0);
            }
        },
        listening,
    );
    keys.addEventListener('mousedown', (event) => event.preventDefault(), listening);
    for (const type of ['pointerup', 'pointercancel', 'pointerout']) {
        keys.addEventListener(type, letGo, listening);
    }
    for (const key of keys.elements) {
        key.tabIndex = -1;
    }
    document.getElementById('canvas').addEventListener(
        'programexit',
        (event) => {
            letGo();
            stop.abort();
            if (event.detail.needs) {
                keys.remove();
            }
        },
        { once: true },
    );
}
