// Runs the test programs given, one after another, in the engine that
// WALKTHROUGH_BROWSER names; skipped (77), or failed under CI=true, when it
// cannot run here, as each program alone would be. Node's test runner runs
// each program in a process of its own and would count its exit for a skip
// as a failure.
//   node run_tests.mjs PROGRAM...
import { spawnSync } from 'node:child_process';

import { exitWithoutEngine } from './browser.mjs';

await exitWithoutEngine();
// One at a time: each opens browsers and the desktop renderer, and WebKit's
// mouse is the X server's.
const run = spawnSync(
    process.execPath,
    ['--test', '--test-concurrency=1', '--test-reporter=spec', ...process.argv.slice(2)],
    { stdio: 'inherit' },
);
process.exit(run.status ?? 1);
