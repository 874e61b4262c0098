// The Chrome DevTools Protocol over --remote-debugging-pipe: the browser reads
// commands on its file descriptor 3 and writes answers and events on 4, each
// message ending in a NUL. No WebSocket, no port, no package.
import { spawn } from 'node:child_process';

// Starts `executable` with `args` (which must include --remote-debugging-pipe)
// in a process group of its own, so that its helper processes go with it.
export function startCdp(executable, args) {
    const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    let stderr = '';
    child.stderr.on('data', (chunk) => {
        stderr += chunk;
    });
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
            reject(new Error(`${method}: the browser exited\n${stderr}`));
        }
    });

    return {
        // Commands are written in the order of the calls and answered in turn.
        send: (method, params = {}, sessionId = undefined) =>
            new Promise((resolve, reject) => {
                const id = nextId++;
                waiting.set(id, { resolve, reject, method });
                child.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
            }),
        // Every event, as { method, params, sessionId }.
        listen: (listener) => listeners.add(listener),
        async close() {
            process.kill(-child.pid, 'SIGKILL');
            await exited;
            for (const stream of [child.stderr, child.stdio[3], child.stdio[4]]) {
                stream.destroy();
            }
        },
    };
}
