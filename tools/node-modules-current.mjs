// Exits 0 when node_modules holds every package at the version that
// package-lock.json names, as npm ci would leave it; 1 otherwise. An optional
// package may be missing: npm installs only those for this machine.
import { readFileSync } from 'node:fs';

function packagesIn(lockFile) {
    try {
        return JSON.parse(readFileSync(lockFile, 'utf8')).packages;
    } catch {
        return null;
    }
}

const wanted = packagesIn('package-lock.json');
// npm keeps what it installed in node_modules/.package-lock.json.
const installed = packagesIn('node_modules/.package-lock.json');
const current =
    wanted !== null &&
    installed !== null &&
    Object.entries(wanted).every(
        ([path, { version, integrity, optional }]) =>
            path === '' ||
            (installed[path] === undefined && optional === true) ||
            (installed[path]?.version === version && installed[path]?.integrity === integrity),
    );
process.exit(current ? 0 : 1);
