#!/usr/bin/env bash
# Builds the web page and measures it against the same scene written by hand
# in WebGL, that scene with its panel by hand, and a bare WebGL page: size, raw
# and gzipped, and in each browser engine the time to the first frame, the
# whole frame and the drawing callback, on a display of its own (Xvfb) unless
# DISPLAY is given. Extra arguments go to the benchmark (--before PAGE for the
# page before beside it; --short for a quick run; engine names for only those).
set -eu
cd "$(dirname "$0")/.."
bash tools/install-deps.sh nodejs xvfb xauth chromium-headless-shell firefox-esr webkit2gtk-driver
bash tools/build-web.sh >/dev/null
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
bash tests/xvfb.sh with "$state/xvfb" node bench/web_bench.mjs build-web/walkthrough.html bench/hand_written_page.html \
    bench/hand_written_panel_page.html bench/bare_page.html "$@"
