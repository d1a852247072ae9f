#!/usr/bin/env bash
# Drives `trailflip edit` under a private Xvfb with xdotool: drags a point, places a looping,
# saves, lets the autopilot ride the level and comes back, and keeps a picture of each step in
# WORK_DIR for a person to look at.
# editor_gui_test.sh TRAILFLIP FIXTURES_DIR WORK_DIR PNG_PROBE
set -u
bin=$1 fixtures=$2 work=$3 probe=$4
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
editor=
cleanup() {
    [ -n "$editor" ] && kill "$editor" 2>/dev/null
    kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT

cp "$fixtures/levels/editor/flat.json" "$work/level.json"
"$bin" edit "$work/level.json" --size 1280x720 --data-dir "$work/data" >"$work/editor.out" 2>"$work/editor.err" &
editor=$!
window=$(xdotool search --sync --onlyvisible --name "Trail Flip" | head -1)
[ -n "$window" ] || { echo "FAIL: no editor window"; exit 1; }
xdotool windowmove "$window" 0 0
log="$work/data/editor.log"
shot() { sleep 0.6; import -window root -crop 1280x720+0+0 "$work/$1.png"; }
# Waits up to $2 seconds for the editor's log to say $1.
said() {
    for _ in $(seq $(($2 * 10))); do grep -q "$1" "$log" 2>/dev/null && return 0; sleep 0.1; done
    return 1
}
said "Opened" 60 || fail "the level did not open"
shot 1_opened

# The view fits the level: 132 m by 20 m shown at 8.24 px/m about (54, 0); the point at x = 30
# is at pixel (442, 360). Drag it 1 m up (snapped to the half-metre grid).
xdotool mousemove --window "$window" 442 360 mousedown 1
for y in 358 355 352; do xdotool mousemove --window "$window" 442 $y; sleep 0.1; done
xdotool mouseup 1
shot 2_dragged
# A looping at x = 75: tool 3, then a tap.
xdotool key --window "$window" 3
sleep 0.3
xdotool mousemove --window "$window" 813 360 click 1
sleep 0.3
xdotool key --window "$window" Escape
shot 3_looping
# A sent ctrl+s carries Ctrl only in its state; the held Control key is what the game reads.
chord() {
    xdotool keydown --window "$window" Control_L
    sleep 0.2 # held over a frame or more, as fingers hold it
    xdotool key --window "$window" "$1"
    sleep 0.2
    xdotool keyup --window "$window" Control_L
}
chord s
said "Saved" 10 || fail "Ctrl+S did not save"
grep -q '"Name":"Looping","Position":{"x":75.0,"y":0.0' "$work/level.json" || fail "no looping at x = 75 in the file"
grep -q '{"ID":2,"Name":"","Position":{"x":30.0,"y":1.0' "$work/level.json" || fail "the point did not move to (30, 1)"

# Help, then the autopilot rides the level in its own window; the editor waits with its view.
xdotool key --window "$window" F1
shot 4_help
xdotool key --window "$window" F1
xdotool key --window "$window" F6
said "The autopilot rides" 10 || fail "F6 did not start a ride"
sleep 8
shot 5_riding
said "Back from the ride" 120 || fail "the ride did not come back"
grep -q "Back from the ride: finished" "$log" || fail "the autopilot did not finish the edited level"
shot 6_back
# The editor's own picture is as before the ride, bar the status line.
for picture in 3_looping 6_back; do
    for at in "442 352" "813 311" "640 400" "200 200"; do
        # shellcheck disable=SC2086 # x and y split on purpose
        "$probe" "$work/$picture.png" $at
    done >"$work/probe_$picture.txt" 2>&1
done
cp "$work/probe_3_looping.txt" "$work/probe_before.txt"
cp "$work/probe_6_back.txt" "$work/probe_after.txt"
cmp -s "$work/probe_before.txt" "$work/probe_after.txt" || fail "the view changed over the ride"

# An edit not saved yet, then the system asks the editor to stop: the edit is kept aside, the
# level file is left as saved.
xdotool key --window "$window" 5
xdotool mousemove --window "$window" 700 360 click 1
sleep 0.5
cp "$work/level.json" "$work/level.saved"
kill -TERM "$editor"
for _ in $(seq 50); do kill -0 "$editor" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$editor" 2>/dev/null; then fail "SIGTERM did not stop the editor"; else wait "$editor" || fail "the editor exited $?"; fi
editor=
grep -q '"Name":"Sign"' "$work/data/editor/unsaved-level.json" 2>/dev/null || fail "the unsaved sign was lost"
cmp -s "$work/level.json" "$work/level.saved" || fail "the level file changed without a save"

# Ctrl+Q on a level without changes quits at once.
"$bin" edit "$work/level.json" --size 1280x720 --data-dir "$work/data2" >/dev/null 2>&1 &
editor=$!
window=$(xdotool search --sync --onlyvisible --pid "$editor" --name "Trail Flip" | head -1)
log="$work/data2/editor.log"
said "Opened" 60 || fail "the level did not open again"
chord q
for _ in $(seq 50); do kill -0 "$editor" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$editor" 2>/dev/null; then fail "Ctrl+Q did not quit"; else wait "$editor" || fail "the editor exited $?"; fi
editor=
[ "$failures" -eq 0 ] && echo "ok   editor driven: drag, looping, save, ride, stop with unsaved edits, quit ($work)"
exit "$failures"
