#!/usr/bin/env bash
# End-to-end checks of saves that cannot be read, kept or locked: save_faults_test.sh TRAILFLIP FIXTURES_DIR WORK_DIR
set -u
bin=$1 fixtures=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
save=com.pellam.trailflip.gd
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
run() { # run NAME EXPECTED_EXIT COMMAND...: at most two minutes, output in WORK/NAME.out and .err
    local name=$1 expected=$2
    shift 2
    timeout 120 "$@" >"$work/$name.out" 2>"$work/$name.err"
    local code=$?
    if [ "$code" -ne "$expected" ]; then
        fail "$name: exit $code, expected $expected"; tail -5 "$work/$name.err"
    else
        echo "ok   $name"
    fi
}
raced() { grep -q '^{"event":"race",.*"finished":true' "$work/$1.out" || fail "$1: no finished race"; }
said() { grep -q "$2" "$work/$1.err" || fail "$1: does not say '$2'"; }
data() { mkdir -p "$work/$1" && echo "$work/$1"; }

# Neither a folder nor a pipe makes the dump block or abort.
mkdir -p "$work/folder" && mkfifo "$work/pipe"
run dump_folder 1 "$bin" save dump "$work/folder"
said dump_folder "cannot read $work/folder: a directory"
run dump_pipe 1 "$bin" save dump "$work/pipe"
said dump_pipe "a named pipe"

# A pipe in place of the save: the game plays a race without saving, and says so at the end.
dir=$(data pipe_save) && mkfifo "$dir/$save"
run pipe_save 1 "$bin" --headless --autoplay --races 1 --data-dir "$dir"
raced pipe_save
said pipe_save "the progress of this run is not saved"
[ -p "$dir/$save" ] || fail "pipe_save: the pipe was replaced"

# Another game holds the data: this one plays, saves nothing, and the save is unchanged.
dir=$(data locked) && cp "$fixtures/nrbf/progress.gd" "$dir/$save"
run locked 1 flock "$dir" "$bin" --headless --autoplay --races 1 --data-dir "$dir"
raced locked
said locked "in use by another game"
cmp -s "$dir/$save" "$fixtures/nrbf/progress.gd" || fail "locked: the save changed"
run locked_level 1 flock "$dir" "$bin" --headless --autoplay --level 1 --mode 1 --data-dir "$dir"
raced locked_level
said locked_level "the progress of this run is not saved"
cmp -s "$dir/$save" "$fixtures/nrbf/progress.gd" || fail "locked_level: the save changed"

# Saves the catalogue cannot match still reach a race.
for name in new progress edge; do
    dir=$(data "ref_$name") && cp "$fixtures/nrbf/$name.gd" "$dir/$save"
    # edge holds the largest gold: the race's reward must stop there, not wrap.
    run "ref_$name" 0 "$bin" --headless --autoplay --races 1 --data-dir "$dir"
    raced "ref_$name"
done
sed -E 's/"currentCar":[0-9-]+/"currentCar":99/; s/"currentMode":[0-9-]+/"currentMode":9/; s/"currentLevel":[0-9-]+/"currentLevel":-3/' \
    "$fixtures/nrbf/progress.json" >"$work/unknown.json"
dir=$(data unknown)
run write_unknown 0 "$bin" save write "$work/unknown.json" "$dir/$save"
run unknown 0 "$bin" --headless --autoplay --races 1 --data-dir "$dir"
raced unknown
said unknown "the saved mode 9 is not in the catalogue"

# SIGTERM during play: the game saves and exits cleanly.
dir=$(data sigterm)
"$bin" --headless --autoplay --data-dir "$dir" >"$work/sigterm.out" 2>"$work/sigterm.err" &
pid=$!
for _ in $(seq 600); do grep -q "Save Done" "$work/sigterm.err" 2>/dev/null && break; sleep 0.1; done
saves=$(grep -c "Save Done" "$work/sigterm.err")
kill -TERM "$pid"
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    fail "sigterm: still running 30 s after SIGTERM"; kill -KILL "$pid"
else
    wait "$pid"; code=$?
    [ "$code" -eq 0 ] && echo "ok   sigterm" || fail "sigterm: exit $code"
    [ "$(grep -c "Save Done" "$work/sigterm.err")" -gt "$saves" ] || fail "sigterm: no save after the signal"
fi

# Killed while it saves: whatever moment the kill lands, the save on disk is a whole record.
dir=$(data killed)
for delay in 0.3 0.6 0.9 1.2; do
    "$bin" --headless --autoplay --data-dir "$dir" >/dev/null 2>"$work/killed.err" &
    pid=$!
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ -e "$dir/$save" ] || continue
    "$bin" save dump "$dir/$save" >/dev/null 2>&1 || fail "killed after ${delay}s: the save does not read"
done
echo "ok   killed"

# A full disk: the writes fail, the old save stays and the run exits 1 (needs root for the tmpfs).
dir=$(data full)
if mount -t tmpfs -o size=256k tmpfs "$dir" 2>/dev/null; then
    cp "$fixtures/nrbf/progress.gd" "$dir/$save"
    dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null
    run full 1 "$bin" --headless --autoplay --races 1 --data-dir "$dir"
    said full "the progress of this run is not saved"
    cmp -s "$dir/$save" "$fixtures/nrbf/progress.gd" || fail "full: the save changed"
    umount "$dir"
else
    echo "skip full: mounting a tmpfs needs root"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
