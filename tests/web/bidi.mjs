// WebDriver BiDi over a WebSocket (the ws package: Node 18 has none of its
// own): commands { id, method, params }, answered by { type: 'success' |
// 'error', id }, and events { type: 'event', method, params } for the modules
// subscribed to.
import WebSocket from 'ws';

// A session on the browser's BiDi endpoint (ws://127.0.0.1:PORT/session).
export async function startBidi(address) {
    const socket = new WebSocket(address);
    await new Promise((resolve, reject) => {
        socket.onopen = resolve;
        socket.onerror = () => reject(new Error(`cannot connect to ${address}`));
    });

    let nextId = 1;
    const waiting = new Map();
    const listeners = new Set();
    socket.onmessage = ({ data }) => {
        const message = JSON.parse(data);
        if (message.type === 'event') {
            for (const listener of listeners) {
                listener(message);
            }
        } else if (waiting.has(message.id)) {
            const { resolve, reject, method } = waiting.get(message.id);
            waiting.delete(message.id);
            if (message.type === 'success') {
                resolve(message.result);
            } else {
                reject(new Error(`${method}: ${message.error}: ${message.message}`));
            }
        }
    };
    socket.onclose = () => {
        for (const { reject, method } of waiting.values()) {
            reject(new Error(`${method}: the browser closed the connection`));
        }
        waiting.clear();
    };

    const send = (method, params = {}) =>
        new Promise((resolve, reject) => {
            const id = nextId++;
            waiting.set(id, { resolve, reject, method });
            socket.send(JSON.stringify({ id, method, params }));
        });
    await send('session.new', { capabilities: {} });
    return {
        send,
        // Every event, as { method, params }.
        listen: (listener) => listeners.add(listener),
        close() {
            socket.onclose = null;
            socket.close();
        },
    };
}

// A script's result (a BiDi remote value) as the plain value it stands for.
export function fromRemote(remote) {
    switch (remote.type) {
        case 'undefined':
            return undefined;
        case 'null':
            return null;
        case 'number':
            return typeof remote.value === 'number' ? remote.value : Number(remote.value); // 'NaN', '-0', ...
        case 'bigint':
            return BigInt(remote.value);
        case 'array':
            return remote.value.map(fromRemote);
        case 'object':
            return Object.fromEntries(
                remote.value.map(([key, value]) => [
                    typeof key === 'string' ? key : fromRemote(key),
                    fromRemote(value),
                ]),
            );
        default:
            return remote.value; // string, boolean; others as far as they are serialised
    }
}
