// Runs the test programs given, one after another, in the engine that
// WALKTHROUGH_BROWSER names; skipped (77), or failed under CI=true, when it
// cannot run here, as each program alone would be. Node's test runner runs
// each program in a process of its own and would count its exit for a skip
// as a failure. Programs of which no test ran, every one skipped in this
// engine (a WebKit that sends no touch), are skipped too: ctest would show
// them as passed.
//   node run_tests.mjs PROGRAM...
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { exitWithoutEngine } from './browser.mjs';

await exitWithoutEngine();
// The spec reporter's account for the log, and TAP's, read for the count of
// tests that passed.
const folder = mkdtempSync(join(tmpdir(), 'walkthrough-tests-'));
const tap = join(folder, 'results.tap');
// One at a time: each opens browsers and the desktop renderer, and WebKit's
// mouse is the X server's.
const run = spawnSync(
    process.execPath,
    [
        '--test',
        '--test-concurrency=1',
        '--test-reporter=spec',
        '--test-reporter-destination=stdout',
        '--test-reporter=tap',
        `--test-reporter-destination=${tap}`,
        ...process.argv.slice(2),
    ],
    { stdio: 'inherit' },
);
const passed = existsSync(tap) ? Number(/^# pass (\d+)$/m.exec(readFileSync(tap, 'utf8'))?.[1] ?? 0) : 0;
rmSync(folder, { recursive: true, force: true });
if (run.status === 0 && passed === 0) {
    console.log('no test ran: every one is skipped in this engine');
    process.exit(77);
}
process.exit(run.status ?? 1);
