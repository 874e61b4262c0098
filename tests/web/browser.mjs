// Headless Chromium driven through the DevTools protocol over a pipe: no
// WebSocket, no package, nothing downloaded. Chromium's own software WebGL
// (SwiftShader) draws the page.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const candidates = ['/usr/bin/chromium-headless-shell', '/usr/lib/chromium/chromium-headless-shell',
    '/usr/bin/chromium'];

export function chromiumPath() {
    return process.env.WALKTHROUGH_CHROMIUM || candidates.find((path) => existsSync(path));
}

// A browser with one page, its console, exceptions and requests recorded.
export async function launch({ width = 1000, height = 600, pixelRatio = 1 } = {}) {
    const executable = chromiumPath();
    if (!executable) {
        throw new Error(`no headless Chromium (looked for ${candidates.join(', ')})`);
    }
    const profile = mkdtempSync(join(tmpdir(), 'walkthrough-chromium-'));
    const child = spawn(executable, [
        '--headless', '--remote-debugging-pipe', '--no-sandbox', '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader', '--disable-gpu-vsync', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--disable-extensions', '--disable-quic',
        '--allow-file-access-from-files', `--user-data-dir=${profile}`, 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    let stderr = '';
    child.stderr.on('data', (chunk) => { stderr += chunk; });
    const exited = new Promise((resolve) => child.on('exit', resolve));

    let nextId = 1;
    const waiting = new Map();
    const listeners = new Set();
    let received = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
        received = Buffer.concat([received, chunk]);
        for (let end = received.indexOf(0); end >= 0; end = received.indexOf(0)) {
            const message = JSON.parse(received.subarray(0, end).toString('utf8'));
            received = received.subarray(end + 1);
            if (message.id !== undefined && waiting.has(message.id)) {
                const { resolve, reject, method } = waiting.get(message.id);
                waiting.delete(message.id);
                if (message.error) {
                    reject(new Error(`${method}: ${message.error.message}`));
                } else {
                    resolve(message.result);
                }
            } else {
                for (const listener of listeners) {
                    listener(message);
                }
            }
        }
    });
    exited.then(() => {
        for (const { reject, method } of waiting.values()) {
            reject(new Error(`${method}: Chromium exited\n${stderr}`));
        }
    });

    const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
        const id = nextId++;
        waiting.set(id, { resolve, reject, method });
        child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    });

    const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
    const page = {
        console: [],
        exceptions: [],
        requests: [],
        send: (method, params) => send(method, params, sessionId),
    };
    listeners.add((message) => {
        if (message.sessionId !== sessionId) {
            return;
        }
        if (message.method === 'Runtime.consoleAPICalled') {
            page.console.push({ type: message.params.type,
                text: message.params.args.map((arg) => arg.value ?? arg.description).join(' ') });
        } else if (message.method === 'Log.entryAdded') {
            page.console.push({ type: message.params.entry.level, text: message.params.entry.text });
        } else if (message.method === 'Runtime.exceptionThrown') {
            const details = message.params.exceptionDetails;
            page.exceptions.push(details.exception?.description ?? details.text);
        } else if (message.method === 'Network.requestWillBeSent') {
            page.requests.push(message.params.request.url);
        }
    });
    for (const domain of ['Page', 'Runtime', 'Log', 'Network']) {
        await page.send(`${domain}.enable`);
    }
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: pixelRatio,
        mobile: false });

    return {
        page,
        // Chromium's own helper processes go with it: they share its group.
        async close() {
            process.kill(-child.pid, 'SIGKILL');
            await exited;
            for (const stream of [child.stderr, child.stdio[3], child.stdio[4]]) {
                stream.destroy();
            }
            rmSync(profile, { recursive: true, force: true });
        },
    };
}
