#!/usr/bin/env bash
# Runs a test command that needs TOOL; without TOOL the test is skipped (77),
# or fails under CI=true.
set -u
tool=$1
shift
if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is missing" >&2
    [ "${CI:-}" = true ] && exit 1
    exit 77
fi
exec "$@"
