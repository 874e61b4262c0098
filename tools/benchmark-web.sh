#!/usr/bin/env bash
# Builds the web page and measures it against a bare WebGL page: size, raw
# and gzipped, and the time to the first frame in headless Chromium.
# Extra arguments go to the benchmark (--short for a quick run).
set -eu
cd "$(dirname "$0")/.."
bash tools/build-web.sh >/dev/null
node bench/web_bench.mjs build-web/walkthrough.html bench/bare_page.html "$@"
