// The desktop program's own rules and renderer (reference_frames, on Mesa
// under X), given the same input as the page.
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
        const [, width, height] = received.subarray(0, newline).toString().split(' ').map(Number);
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

    const tell = (line) => child.stdin.write(line + '\n');
    return {
        key: (code) => tell(`key ${code}`),
        special: (code) => tell(`special ${code}`),
        button: (button, state, x, y) => tell(`button ${button} ${state} ${x} ${y}`),
        motion: (x, y) => tell(`motion ${x} ${y}`),
        frame(width, height) {
            return new Promise((resolve, reject) => {
                wanted = { resolve, reject };
                tell(`frame ${width} ${height}`);
                deliver();
            });
        },
        async close() {
            child.stdin.end();
            await exited;
        },
    };
}
