#!/usr/bin/env bash
# Builds the Debian package twice, from clean builds in two different folders,
# as a packager would: with a contact and an application id of their own and
# SOURCE_DATE_EPOCH from the changelog. The two must be byte for byte the
# same; lintian must find no error or warning in the package; the program must
# be hardened; the desktop entry, the AppStream metadata and the manual page
# must pass their validators, and AppStream's catalogue tool must take the
# installed tree, icons included, without error or warning.
set -eu
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

appId=net.example.walkthrough
contact="Walkthrough Tests <tests@walkthrough.example.net>"
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source/data/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

# Builds in $1 and leaves the package in $1/out.
package() {
    local place=$1
    mkdir -p "$place"
    {
        cmake -S "$source" -B "$place/build" -DWALKTHROUGH_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCPACK_PACKAGE_CONTACT="$contact" -DWALKTHROUGH_APP_ID="$appId" &&
            cmake --build "$place/build" -j2 &&
            (cd "$place/build" && cpack -G DEB -B "$place/out")
    } >"$place.log" 2>&1 || { cat "$place.log" >&2; fail "building the package in $place"; }
}
package "$scratch/first"
package "$scratch/second/elsewhere"
deb=$(ls "$scratch"/first/out/*.deb)
other=$(ls "$scratch"/second/elsewhere/out/*.deb)
cmp "$deb" "$other" || fail "two builds in two folders give different packages"

dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root
for file in usr/bin/walkthrough usr/share/applications/$appId.desktop usr/share/metainfo/$appId.metainfo.xml \
    usr/share/man/man1/walkthrough.1.gz usr/share/doc/walkthrough/copyright usr/share/doc/walkthrough/changelog.gz; do
    [ -f "$root/$file" ] || fail "$file is not in the package"
done
# The icon at each size it is drawn at, in that size's folder of the hicolor theme.
for size in 16 24 32 48 64 128 256; do
    icon=usr/share/icons/hicolor/${size}x${size}/apps/$appId.png
    cmp -s "$root/$icon" "$source/data/icons/walkthrough-$size.png" || fail "$icon is not data/icons/walkthrough-$size.png"
done
[ -x "$root/usr/bin/walkthrough" ] || fail "the program is not executable"
cmp -s "$root/usr/share/doc/walkthrough/copyright" "$source/data/copyright" || fail "copyright differs from data/copyright"
gzip -dc "$root/usr/share/doc/walkthrough/changelog.gz" | cmp -s - "$source/data/changelog" ||
    fail "changelog.gz is not data/changelog"

[ "$(dpkg-deb -f "$deb" Maintainer)" = "$contact" ] || fail "maintainer: $(dpkg-deb -f "$deb" Maintainer)"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"
depends=$(dpkg-deb -f "$deb" Depends)
# OpenGL comes through GLVND: libopengl0 for GL itself, libglx0 for GLX.
for library in libglut libglu1 libopengl0 libglx0; do
    case "$depends" in *"$library"*) ;; *) fail "Depends lacks $library: $depends" ;; esac
done

# lintian: no error and no warning; what else it says is shown.
lintian --display-info --pedantic --display-experimental --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' ||
    [ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian"
# Each protection that a binary of this machine can carry is asked for.
# x86's control-flow protection (IBT, SHSTK) is marked only where every object
# linked has it, the C library's start files too, which Debian 12's and 13's
# lack.
# Branch protection (BTI, PAC) is Arm's, yet Debian 13's hardening-check asks
# every binary for it. (Stack clash protection reads "unknown": a program this
# small has no frame large enough to need its probes.)
notAsked=()
readelf -n "$(cc -print-file-name=crt1.o)" | grep -q 'x86 feature: IBT, SHSTK' || notAsked+=(--nocfprotection)
if [ "$(dpkg --print-architecture)" != arm64 ] &&
    ! hardening-check --nobranchprotection /bin/true 2>&1 | grep -q 'Unknown option'; then
    notAsked+=(--nobranchprotection)
fi
hardening-check "${notAsked[@]}" "$root/usr/bin/walkthrough" || fail "hardening"

appstream=$(appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$appId.metainfo.xml" 2>&1) ||
    { echo "$appstream" >&2; fail "AppStream metadata"; }
echo "$appstream"
if grep -E '^(E|W):' <<<"$appstream"; then fail "AppStream errors or warnings"; fi
grep -q "<launchable type=\"desktop-id\">$appId.desktop</launchable>" "$root/usr/share/metainfo/$appId.metainfo.xml" ||
    fail "the metadata does not launch $appId.desktop"
# What a distribution's catalogue makes of the installed tree: no error or
# warning, and the icons that software centres show, at 64 and 128 pixels.
catalogue=$scratch/catalogue
composed=$(appstreamcli compose --no-net --no-color --print-report=full --origin=walkthrough \
    --result-root="$catalogue" "$root" 2>&1) || { echo "$composed" >&2; fail "appstreamcli compose"; }
echo "$composed"
if grep -E '^ *(E|W):' <<<"$composed"; then fail "appstreamcli compose: errors or warnings"; fi
for size in 64 128; do
    [ -f "$catalogue/usr/share/swcatalog/icons/walkthrough/${size}x${size}/$appId.png" ] ||
        fail "the catalogue has no ${size}x${size} icon"
    gzip -dc "$catalogue"/usr/share/swcatalog/xml/walkthrough.xml.gz |
        grep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">$appId.png</icon>" ||
        fail "the catalogue's metadata lists no ${size}x${size} icon"
done
desktop-file-validate "$root/usr/share/applications/$appId.desktop" || fail "desktop entry"
grep -qx "Icon=$appId" "$root/usr/share/applications/$appId.desktop" || fail "the desktop entry's icon is not $appId"

man=$scratch/walkthrough.1
gzip -dc "$root/usr/share/man/man1/walkthrough.1.gz" >"$man"
warnings=$(MANWIDTH=80 man --warnings -l "$man" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man page warnings: $warnings"
MANWIDTH=80 man -l "$man" 2>/dev/null | grep -q "Deplacement de camera" || fail "man page does not render"
echo "package $(basename "$deb"), the same from two folders: Depends: $depends"
