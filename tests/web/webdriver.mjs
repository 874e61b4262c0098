// Classic W3C WebDriver over HTTP, with Node's own fetch: a driver program
// (WebKitWebDriver) listening on a loopback port, and one session in it. The
// session's commands go one after another in the order they are called, as
// the protocol wants of one session, so that callers need not wait between
// them.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

const startLimit = 10000; // ms for the driver to listen
const outputKept = 20000; // characters of the driver's output kept for error messages

function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

async function request(method, url, body) {
    const response = await fetch(url, {
        method,
        headers: { 'content-type': 'application/json; charset=utf-8' },
        body: body === undefined ? undefined : JSON.stringify(body),
    });
    const text = await response.text();
    let value;
    try {
        ({ value } = JSON.parse(text));
    } catch {
        throw new Error(`${method} ${url}: HTTP ${response.status}, not JSON: ${text.slice(0, 200)}`);
    }
    if (!response.ok || value?.error) {
        const error = new Error(`${method} ${url}: ${value?.error}: ${value?.message}`);
        error.webdriver = value?.error;
        throw error;
    }
    return value;
}

// The W3C names of the keys that are not characters, as the code points that
// stand for them in key actions.
const namedKeys = {
    Backspace: '\uE003',
    Tab: '\uE004',
    Enter: '\uE006',
    Shift: '\uE008',
    Control: '\uE009',
    Alt: '\uE00A',
    Escape: '\uE00C',
    PageUp: '\uE00E',
    PageDown: '\uE00F',
    End: '\uE010',
    Home: '\uE011',
    ArrowLeft: '\uE012',
    ArrowUp: '\uE013',
    ArrowRight: '\uE014',
    ArrowDown: '\uE015',
    Insert: '\uE016',
    Delete: '\uE017',
};
for (let number = 1; number <= 12; ++number) {
    namedKeys[`F${number}`] = String.fromCharCode(0xe031 + number - 1);
}

// The value of a key action for a DOM `key` name: 'ArrowUp', 'F1', 'a', ' '.
function keyValue(name) {
    const value = namedKeys[name] ?? ([...name].length === 1 ? name : undefined);
    if (value === undefined) {
        throw new Error(`no WebDriver key for ${JSON.stringify(name)}`);
    }
    return value;
}

// W3C input actions, which WebDriver BiDi takes as they are too: a key by its
// DOM `key` name, pressed, released or both (phase 'down', 'up' or none) ...
export function keyActions(name, phase) {
    const value = keyValue(name);
    const actions = [];
    if (phase !== 'up') {
        actions.push({ type: 'keyDown', value });
    }
    if (phase !== 'down') {
        actions.push({ type: 'keyUp', value });
    }
    return [{ type: 'key', id: 'keyboard', actions }];
}

// ... and a turn of the wheel at a point of the viewport, in CSS pixels.
export function wheelActions(x, y, deltaY) {
    return [
        {
            type: 'wheel',
            id: 'wheel',
            actions: [
                {
                    type: 'scroll',
                    x: Math.round(x),
                    y: Math.round(y),
                    deltaX: 0,
                    deltaY: Math.round(deltaY),
                    origin: 'viewport',
                    duration: 0,
                },
            ],
        },
    ];
}

// Starts the driver program on a free loopback port, in a process group of
// its own so that the browser it starts goes with it.
export async function startWebDriver(executable, { args = [], env = process.env } = {}) {
    const port = await freePort();
    const child = spawn(executable, [`--port=${port}`, ...args], {
        stdio: ['ignore', 'pipe', 'pipe'],
        detached: true,
        env,
    });
    let output = '';
    const keep = (chunk) => {
        output = (output + chunk).slice(-outputKept);
    };
    child.stdout.on('data', keep);
    child.stderr.on('data', keep);
    let running = true;
    const exited = new Promise((resolve) =>
        child.on('exit', (code, signal) => {
            running = false;
            resolve(`${executable} exited (${signal ?? code})\n${output}`);
        }),
    );
    child.on('error', keep);
    const base = `http://127.0.0.1:${port}`;
    // A command fails at once, with what the driver said, if it dies meanwhile.
    const send = (method, path, body) =>
        Promise.race([
            request(method, base + path, body),
            exited.then((why) => {
                throw new Error(`${method} ${path}: ${why}`);
            }),
        ]);

    const giveUp = Date.now() + startLimit;
    for (;;) {
        try {
            if ((await request('GET', `${base}/status`)).ready !== false) {
                break;
            }
        } catch (error) {
            if (!running || Date.now() > giveUp) {
                child.kill('SIGKILL');
                throw new Error(`${executable} did not listen on port ${port}: ${error.message}\n${output}`);
            }
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }

    return {
        pid: child.pid,
        output: () => output,
        // A session with these capabilities (alwaysMatch).
        async newSession(capabilities) {
            const { sessionId, capabilities: matched } = await send('POST', '/session', {
                capabilities: { alwaysMatch: capabilities },
            });
            return session(sessionId, matched, send);
        },
        // Ends the driver and everything it started.
        async close() {
            if (running) {
                process.kill(-child.pid, 'SIGKILL');
            }
            await exited;
            child.stdout.destroy();
            child.stderr.destroy();
        },
    };
}

// The commands of a session, each sent through `command`.
function commands(command) {
    return {
        command,
        // The script is a function body; its arguments are `args`. A promise
        // it returns is awaited.
        execute: (script, args = []) => command('POST', '/execute/sync', { script, args }),
        navigate: (url) => command('POST', '/url', { url }),
        setTimeouts: (timeouts) => command('POST', '/timeouts', timeouts),
        setWindowRect: (rect) => command('POST', '/window/rect', rect),
        // One tick per step of each source; `sources` are W3C input sources.
        performActions: (sources) => command('POST', '/actions', { actions: sources }),
        // The viewport, as PNG.
        screenshot: async () => Buffer.from(await command('GET', '/screenshot'), 'base64'),
    };
}

function session(id, capabilities, send) {
    const direct = (method, path, body) => send(method, `/session/${id}${path}`, body);
    let last = Promise.resolve();
    const queue = (task) => {
        const done = last.then(task);
        last = done.catch(() => {});
        return done;
    };
    return {
        id,
        capabilities,
        ...commands((method, path, body) => queue(() => direct(method, path, body))),
        // Runs `task` once every command queued before it has finished, and
        // before any queued after it; the task is given the commands to send
        // meanwhile.
        queue: (task) => queue(() => task(commands(direct))),
    };
}
