// Runs the test programs given, one after another, in the engine that
// WALKTHROUGH_BROWSER names, each as `node PROGRAM` runs it: one process a
// program, which `node --test` would double, and whose exit for a skip (77,
// or a failure under CI=true, where the engine cannot run here) it would
// count as a failure. A program of which no test ran, every one skipped in
// this engine (a WebKit that sends no touch), is skipped too: ctest would
// show it passed. Ends 1 when a program failed, 77 when every one was
// skipped, else 0.
//   node run_tests.mjs PROGRAM...
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const skipped = 77;
let failed = false;
let ran = false;
// One at a time: each opens browsers and the desktop renderer, and WebKit's
// mouse is the X server's.
for (const program of process.argv.slice(2)) {
    // Node's readable report (its "spec" reporter) for the log, and TAP's,
    // read for the count of tests that passed.
    const folder = mkdtempSync(join(tmpdir(), 'walkthrough-tests-'));
    const tap = join(folder, 'results.tap');
    const run = spawnSync(
        process.execPath,
        [
            '--test-reporter=spec',
            '--test-reporter-destination=stdout',
            '--test-reporter=tap',
            `--test-reporter-destination=${tap}`,
            program,
        ],
        { stdio: 'inherit' },
    );
    const passed = existsSync(tap) ? Number(/^# pass (\d+)$/m.exec(readFileSync(tap, 'utf8'))?.[1] ?? 0) : 0;
    rmSync(folder, { recursive: true, force: true });
    if (run.status !== skipped) {
        failed ||= run.status !== 0;
        ran ||= passed > 0;
    }
}
if (!failed && !ran) {
    console.log('no test ran');
}
process.exit(failed ? 1 : ran ? 0 : skipped);
