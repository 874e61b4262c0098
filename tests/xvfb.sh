#!/usr/bin/env bash
# A display for the tests that need one, shared through a state file.
#   xvfb.sh start STATE    start Xvfb unless DISPLAY is already given
#   xvfb.sh stop STATE     stop the Xvfb that start began, if any
#   xvfb.sh run STATE CMD  run CMD on DISPLAY, or on the display in STATE
#   xvfb.sh with STATE CMD start, run CMD, stop: for one command on its own
# XVFB_DEPTH asks for a display of that many bits a pixel (24 by default);
# `with` then always starts its own, whatever DISPLAY says.
# Without Xvfb and without DISPLAY, start records that and run skips (77);
# under CI=true a missing Xvfb fails instead.
set -u
action=$1
state=$2
shift 2

case "$action" in
with)
    [ -n "${XVFB_DEPTH:-}" ] && unset DISPLAY
    "$0" start "$state" || exit 1
    "$0" run "$state" "$@"
    status=$?
    "$0" stop "$state"
    exit $status
    ;;
start)
    rm -f "$state"
    if [ -n "${DISPLAY:-}" ]; then
        exit 0
    fi
    if ! command -v Xvfb >/dev/null 2>&1; then
        if [ "${CI:-}" = true ]; then
            echo "Xvfb is missing and no DISPLAY is given" >&2
            exit 1
        fi
        echo none >"$state"
        echo "Xvfb is missing: display tests will be skipped" >&2
        exit 0
    fi
    numberFile=$(mktemp)
    # -displayfd picks a free display and writes its number once the server is ready.
    setsid Xvfb -displayfd 3 -screen 0 "1280x1024x${XVFB_DEPTH:-24}" -nolisten tcp -noreset \
        3>"$numberFile" </dev/null >"$state.log" 2>&1 &
    pid=$!
    for _ in $(seq 300); do
        if [ -s "$numberFile" ]; then
            echo ":$(head -n1 "$numberFile") $pid" >"$state"
            rm -f "$numberFile"
            exit 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$numberFile"
    echo "Xvfb did not start:" >&2
    cat "$state.log" >&2
    kill "$pid" 2>/dev/null
    exit 1
    ;;
stop)
    if [ -f "$state" ]; then
        read -r _ pid <"$state"
        [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
        rm -f "$state"
    fi
    exit 0
    ;;
run)
    if [ -z "${DISPLAY:-}" ]; then
        if [ ! -f "$state" ]; then
            echo "no display: set DISPLAY or run the xvfb fixture" >&2
            exit 1
        fi
        read -r display _ <"$state"
        if [ "$display" = none ]; then
            exit 77
        fi
        export DISPLAY=$display
    fi
    exec "$@"
    ;;
esac
echo "usage: xvfb.sh start|stop|run|with STATE [CMD...]" >&2
exit 2
