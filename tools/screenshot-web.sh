#!/usr/bin/env bash
# Builds the web page and takes the README's picture of it with its panel,
# docs/web-panel.png, in the web tests' own headless Chromium.
set -eu
cd "$(dirname "$0")/.."
bash tools/install-deps.sh nodejs chromium-headless-shell
bash tools/build-web.sh >/dev/null
node tools/screenshot-web.mjs build-web/walkthrough.html docs/web-panel.png
