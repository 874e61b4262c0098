#!/usr/bin/env bash
# Runs the web page's tests and its short benchmark on Debian 12's own Node
# 18, whatever Node the machine has: the nodejs and libnode108 packages of
# Debian's archive, unpacked in build-node18, with the modules they load from
# /usr/share/nodejs installed. Needs the page (tools/build-web.sh) built.
set -eu
cd "$(dirname "$0")/.."
out=$PWD/build-node18
bash tools/install-deps.sh nodejs node-acorn node-cjs-module-lexer node-undici libuv1 libc-ares2 libnghttp2-14 libbrotli1
version=$(apt-cache madison nodejs | awk '$3 ~ /^18\./ { print $3; exit }')
[ -n "$version" ] || { echo "Debian's archive here offers no Node 18" >&2; exit 1; }
rm -rf "$out/node" && mkdir -p "$out/node"
(cd "$out/node" && apt-get download -q "nodejs=$version" "libnode108=$version" 2>&1 | grep -v unsandboxed || true)
for deb in "$out"/node/*.deb; do dpkg -x "$deb" "$out/node/root"; done
libraries=$out/node/root/usr/lib/$(dpkg-architecture -q DEB_HOST_MULTIARCH)
cat >"$out/node/node" <<WRAPPER
#!/bin/sh
LD_LIBRARY_PATH=$libraries exec $out/node/root/usr/bin/node "\$@"
WRAPPER
chmod +x "$out/node/node"
echo "Node $("$out/node/node" --version) from Debian's nodejs $version"

cmake -S . -B "$out/build" -DWALKTHROUGH_WERROR=ON -DNODE_EXECUTABLE="$out/node/node" \
    -DWALKTHROUGH_WEB_PAGE="$PWD/build-web/walkthrough.html" >/dev/null
cmake --build "$out/build" -j2 --target reference_frames
ctest --test-dir "$out/build" --output-on-failure -L web
