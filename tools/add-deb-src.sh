#!/usr/bin/env bash
# Gives apt Debian's source index, from the same archive that it already uses
# for binary packages, unless it has one (apt-get source needs it). Runs
# apt-get as root (through sudo when not root).
set -eu
asRoot=()
[ "$(id -u)" -eq 0 ] || asRoot=(sudo)
if ! apt-cache showsrc freeglut >/dev/null 2>&1; then
    sources=/etc/apt/sources.list.d/walkthrough-deb-src.sources
    echo "Adding deb-src entries for the configured archive: $sources"
    {
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] && [ "$file" != "$sources" ] || continue
            # Each stanza that serves binary packages, once more for sources.
            awk 'BEGIN { RS = ""; ORS = "\n\n" }
                 /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && !/(^|\n)Enabled: *no/ {
                     sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file"
        done
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$file" ] || continue
            # One-line entries: "deb [options] URI suite components".
            sed -n -E 's/^[[:space:]]*deb[[:space:]]+((\[[^]]*\][[:space:]]+)?)([^[:space:]]+)[[:space:]]+([^[:space:]]+)[[:space:]]+(.*)$/Types: deb-src\nURIs: \3\nSuites: \4\nComponents: \5\n/p' "$file"
        done
    } | "${asRoot[@]}" tee "$sources" >/dev/null
    "${asRoot[@]}" apt-get update -qq
fi
