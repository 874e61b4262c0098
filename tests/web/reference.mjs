// The desktop program's own rules and renderer (reference_frames, on Mesa
// under X), given the same input as the page: its pictures and its state.
import { spawn } from 'node:child_process';

export function startReference(executable) {
    const child = spawn(executable, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    let received = Buffer.alloc(0);
    let wanted = null;
    child.stdout.on('data', (chunk) => {
        received = Buffer.concat([received, chunk]);
        deliver();
    });
    const exited = new Promise((resolve) => child.on('exit', resolve));
    exited.then((status) => wanted?.reject(new Error(`reference_frames exited with ${status}`)));

    function deliver() {
        if (!wanted) {
            return;
        }
        const newline = received.indexOf(10);
        if (newline < 0) {
            return;
        }
        const header = received.subarray(0, newline).toString();
        if (header.startsWith('state ')) {
            received = received.subarray(newline + 1);
            const { resolve } = wanted;
            wanted = null;
            resolve(
                Object.fromEntries(
                    header
                        .slice(6)
                        .split(' ')
                        .map((pair) => pair.split('='))
                        .map(([name, value]) => [name, Number(value)]),
                ),
            );
            return;
        }
        const [, width, height] = header.split(' ').map(Number);
        const size = width * height * 3;
        if (received.length < newline + 1 + size) {
            return;
        }
        const rgb = Buffer.from(received.subarray(newline + 1, newline + 1 + size));
        received = received.subarray(newline + 1 + size);
        const { resolve } = wanted;
        wanted = null;
        resolve({ width, height, rgb });
    }

    const tell = (line) => child.stdin.write(`${line}\n`);
    const ask = (line) =>
        new Promise((resolve, reject) => {
            wanted = { resolve, reject };
            tell(line);
            deliver();
        });
    return {
        key: (code) => tell(`key ${code}`),
        special: (code) => tell(`special ${code}`),
        button: (button, state, x, y) => tell(`button ${button} ${state} ${x} ${y}`),
        motion: (x, y) => tell(`motion ${x} ${y}`),
        frame: (width, height) => ask(`frame ${width} ${height}`),
        // What the program holds for a window of that size: { name: value }.
        state: (width, height) => ask(`state ${width} ${height}`),
        async close() {
            child.stdin.end();
            await exited;
        },
    };
}
