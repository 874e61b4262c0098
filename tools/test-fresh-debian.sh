#!/usr/bin/env bash
# Tries the README's two commands as a new user would, as root in a Debian
# root made from nothing (debootstrap --variant=minbase) in build-roots/SUITE:
# the run command first, its window shown on a virtual display and closed
# with Escape, then the test command. The root gets the working tree's
# tracked files. Where that release's archive serves no source packages, the
# Windows build (which builds freeglut from Debian's source) is left out, and
# the output says so.
#   tools/test-fresh-debian.sh [SUITE]   trixie by default
set -eu
cd "$(dirname "$0")/.."
suite=${1:-trixie}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
root=$PWD/build-roots/$suite

bash tools/install-deps.sh debootstrap
unmount() {
    for point in dev/shm dev/pts dev sys proc; do
        mountpoint -q "$root/$point" && umount -l "$root/$point"
    done
    return 0
}
unmount
rm -rf "$root"
mkdir -p "$root"
echo "Making a $suite root from $mirror"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.log" 2>&1 || { tail -20 "$root.log" >&2; exit 1; }
trap unmount EXIT
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs shm "$root/dev/shm"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The certificate authorities that this machine trusts, which its way to the
# npm registry may need (a TLS proxy's), for npm in the root.
mkdir -p "$root/etc/ssl"
cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/host-ca-certificates.crt"
mkdir -p "$root/root/walkthrough"
git ls-files -z | tar -c --null -T - | tar -x -C "$root/root/walkthrough"

# What the commands run inside, with a clean environment as a new login has.
cat >"$root/root/readme-commands.sh" <<'INSIDE'
set -eu
cd /root/walkthrough
echo "== $(. /etc/os-release && echo "$PRETTY_NAME"): the README's run command"
bash tools/install-deps.sh && cmake -S . -B build && cmake --build build -j2
# The window, on a display of its own, closed with Escape as a user would.
xvfb-run -a -s '-screen 0 1024x768x24' sh -c '
    ./build/src/app/walkthrough & program=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Deplacement de camera$" | head -1)
    [ -n "$window" ] || { echo "no window" >&2; kill $program; exit 1; }
    echo "the window is up: $(xdotool getwindowgeometry "$window" | tr -s " \n" " ")"
    xdotool mousemove --window "$window" 100 100 key Escape
    wait $program' || { echo "the README's run command did not open and close the window" >&2; exit 1; }
echo "the program ended with status 0 on Escape"

echo "== the README's test command"
if ! { bash tools/add-deb-src.sh && (cd /tmp && apt-get source --download-only -qq freeglut); } >/dev/null 2>&1; then
    export WALKTHROUGH_WITHOUT_WINDOWS="this release's archive here serves no source packages, so freeglut's source, which the Windows build needs, cannot be had"
fi
rm -f /tmp/freeglut_*
bash tools/test.sh
INSIDE
# Debian 13's Wine hands the program no resize made from outside its window
# on a display without a window manager (its frame stays 450 pixels wide in
# a wider window), which the Windows test's last step makes: in that release
# the Windows build and its tests are left out, and the output says why.
withoutWindows=
if [ "$suite" = trixie ]; then
    withoutWindows="Debian 13's Wine hands the program no resize made from outside its window, which the Windows test needs"
fi
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    NODE_EXTRA_CA_CERTS=/etc/ssl/host-ca-certificates.crt CI="${CI:-}" LANG=C.UTF-8 \
    WALKTHROUGH_WITHOUT_WINDOWS="$withoutWindows" bash /root/readme-commands.sh
