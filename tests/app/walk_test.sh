#!/usr/bin/env bash
# The built-in tester taps every button it can reach in a real window (16:9 and 4:3) on a first
# start, and fails on a screen that traps the player or leaves nothing to tap.
#   walk_test.sh TRAILFLIP WORK_DIR
set -uo pipefail
bin=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
if ! command -v xvfb-run >/dev/null; then
    echo "FAIL: xvfb-run is missing (install xvfb and xauth)"
    exit 1
fi

# Every screen a first start reaches, the race and its results included.
screens="UILanguage UIDaily UIGarage UISetting UIGacha UILevel UIIngame UIPause UIComplete"

walk() { # name width height: writes $work/name.verdict
    local name=$1 width=$2 height=$3 verdict=$work/$1.verdict
    xvfb-run -a -s "-screen 0 ${width}x${height}x24" "$bin" --walk --size "${width}x${height}" \
        --data-dir "$work/$name" >"$work/$name.out" 2>"$work/$name.err"
    local code=$?
    local report
    report=$(grep '^{' "$work/$name.out" | tail -1)
    echo "$name ${width}x${height}: $report" >"$verdict"
    if [ "$code" -ne 0 ] || ! grep -q '"walk":"finished"' <<<"$report" || ! grep -q '"faults":\[\]' <<<"$report"; then
        { echo "FAIL $name: exit $code; the log's end:"; tail -20 "$work/$name.err"; } >>"$verdict"
    fi
    for screen in $screens; do
        grep -q "\"$screen\"" <<<"$report" || echo "FAIL $name: $screen was not reached" >>"$verdict"
    done
}

walk wide 1280 720 &
walk square 1024 768 &
wait
cat "$work"/*.verdict
! grep -q "^FAIL" "$work"/*.verdict
