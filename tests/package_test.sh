#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a scratch
# root and checks what a desktop user gets from it.
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$scratch"/out/*.deb)
dpkg-deb -x "$deb" "$scratch/root"

for file in usr/bin/walkthrough usr/share/applications/walkthrough.desktop \
    usr/share/man/man1/walkthrough.1 usr/share/icons/hicolor/48x48/apps/walkthrough.png; do
    [ -f "$scratch/root/$file" ] || fail "$file is not in the package"
done
[ -x "$scratch/root/usr/bin/walkthrough" ] || fail "the program is not executable"

depends=$(dpkg-deb -f "$deb" Depends)
# OpenGL comes through GLVND: libopengl0 for GL itself, libglx0 for GLX.
for library in libglut libglu1 libopengl0 libglx0; do
    case "$depends" in *"$library"*) ;; *) fail "Depends lacks $library: $depends" ;; esac
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"

desktop-file-validate "$scratch/root/usr/share/applications/walkthrough.desktop" || fail "desktop entry"
warnings=$(MANWIDTH=80 man --warnings -l "$scratch/root/usr/share/man/man1/walkthrough.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man page warnings: $warnings"
MANWIDTH=80 man -l "$scratch/root/usr/share/man/man1/walkthrough.1" 2>/dev/null | grep -q "Deplacement de camera" ||
    fail "man page does not render"
echo "package $(basename "$deb"): Depends: $depends"
