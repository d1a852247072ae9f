#!/usr/bin/env bash
# End-to-end checks of the command line: cli_test.sh TRAILFLIP FIXTURES_DIR WORK_DIR PNG_PROBE
set -u
bin=$1 fixtures=$2 work=$3 probe=$4
rm -rf "$work" && mkdir -p "$work"
failures=0
check() { # check NAME EXPECTED_EXIT COMMAND...
    local name=$1 expected=$2
    shift 2
    "$@" >"$work/$name.out" 2>"$work/$name.err"
    local code=$?
    if [ "$code" -ne "$expected" ]; then
        echo "FAIL $name: exit $code, expected $expected"; cat "$work/$name.err"; failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

check headless_frames 0 "$bin" --headless --frames 30 --data-dir "$work/data"
check unknown_option 2 "$bin" --no-such-option
check bad_size 2 "$bin" --headless --frames 1 --size 1280by720
echo '{"network": false}' >"$work/offline.json"
check services_offline 0 "$bin" --headless --frames 5 --services "$work/offline.json" --data-dir "$work/data"
echo '{"netwrk": false}' >"$work/typo.json"
check services_unknown_key 2 "$bin" --headless --frames 5 --services "$work/typo.json" --data-dir "$work/data"
grep -q netwrk "$work/services_unknown_key.err" || { echo "FAIL services_unknown_key: key not named"; failures=$((failures + 1)); }
check screenshot_headless_refused 1 "$bin" --headless --screenshot "$work/shot.png" --at 0.5 --data-dir "$work/data"
check autoplay_boot 0 "$bin" --headless --autoplay --races 0 --frames 300 --data-dir "$work/data"
# Three races through the menus: garage, level select, race, result, and back, with progress saved.
check autoplay_loop 0 "$bin" --headless --autoplay --races 3 --data-dir "$work/loop"
[ "$(grep -c '^{"event":"race","mode":1,"level":[1-3],"finished":true' "$work/autoplay_loop.out")" -eq 3 ] ||
    { echo "FAIL autoplay_loop: not three finished races"; cat "$work/autoplay_loop.out"; failures=$((failures + 1)); }
check loop_save 0 "$bin" save dump "$work/loop/com.pellam.trailflip.gd"
grep -q '"currentLevel": 4,' "$work/loop_save.out" && grep -q '"completeCount": 3,' "$work/loop_save.out" ||
    { echo "FAIL loop_save: the save does not show three levels won"; failures=$((failures + 1)); }
events=$(grep -oE '"name":"Level_all_(start|win)","params":\{"mode_id":"1","level_id":"[0-9]+"' "$work/loop/analytics.jsonl" |
    sed -E 's/.*Level_all_([a-z]+).*level_id":"([0-9]+)"/\1\2/' | tr '\n' ' ')
[ "$events" = "start1 win1 start2 win2 start3 win3 " ] ||
    { echo "FAIL autoplay_loop: analytics order '$events'"; failures=$((failures + 1)); }
# A region that asks for consent: the built-in player consents and answers the language gate, then
# races as before; at its next start it gives an adult age.
echo '{"consent": {"required": true, "formSeconds": 1}}' >"$work/consent.json"
check autoplay_gates 0 "$bin" --headless --autoplay --races 2 --services "$work/consent.json" --data-dir "$work/gates"
[ "$(grep -c '^{"event":"race","mode":1,"level":[1-2],"finished":true' "$work/autoplay_gates.out")" -eq 2 ] ||
    { echo "FAIL autoplay_gates: not two finished races"; cat "$work/autoplay_gates.out"; failures=$((failures + 1)); }
# The first start asks for the language; the age gate comes at the next start.
check autoplay_gates_again 0 "$bin" --headless --autoplay --races 1 --services "$work/consent.json" --data-dir "$work/gates"
check gates_save 0 "$bin" save dump "$work/gates/com.pellam.trailflip.gd"
grep -q '"chooseAge": true,' "$work/gates_save.out" && grep -q '"age": 19,' "$work/gates_save.out" ||
    { echo "FAIL autoplay_gates: no adult age saved"; failures=$((failures + 1)); }
for event in ump_loadshow ump_loadshow_success ump_status_OBTAINED; do
    grep -q "\"name\":\"$event\"" "$work/gates/analytics.jsonl" ||
        { echo "FAIL autoplay_gates: no $event event"; failures=$((failures + 1)); }
done
# --lang: an unknown code is refused; a known one is kept as the player's choice, and the built-in
# player answers the first-start language gate with it.
check bad_lang 2 "$bin" --headless --frames 1 --lang xx
grep -q "no language 'xx'" "$work/bad_lang.err" || { echo "FAIL bad_lang: code not named"; failures=$((failures + 1)); }
check autoplay_russian 0 "$bin" --headless --autoplay --races 0 --frames 900 --lang ru --data-dir "$work/ru"
grep -A2 '"language"' "$work/ru/prefs.json" | grep -q '"ru"' ||
    { echo "FAIL autoplay_russian: the choice is not kept"; failures=$((failures + 1)); }
check russian_save 0 "$bin" save dump "$work/ru/com.pellam.trailflip.gd"
grep -q '"chooseLang": true' "$work/russian_save.out" ||
    { echo "FAIL autoplay_russian: the gate was not answered"; failures=$((failures + 1)); }
grep -q '"name":"On_save_language"' "$work/ru/analytics.jsonl" ||
    { echo "FAIL autoplay_russian: no On_save_language"; failures=$((failures + 1)); }
check level_without_autoplay 2 "$bin" --headless --level 1 --data-dir "$work/data"
check edit_headless 2 "$bin" edit "$work/new_level.json" --headless --data-dir "$work/data"
grep -q "needs a window" "$work/edit_headless.err" || { echo "FAIL edit_headless: no clear reason"; failures=$((failures + 1)); }
# Standard output carries the race lines only; every log line goes to standard error.
grep -qv '^{' "$work/autoplay_loop.out" && { echo "FAIL autoplay_loop: not only JSON lines on stdout"; failures=$((failures + 1)); }
# A wanted level that cannot be raced ends the run at once with one line, before anything is saved.
for wanted in "locked:--level 2" "missing_level:--level 999" "missing_mode:--mode 9"; do
    name=${wanted%%:*}
    # shellcheck disable=SC2086 # the options split on purpose
    check "wanted_$name" 2 timeout 60 "$bin" --headless --autoplay --races 1 ${wanted#*:} --data-dir "$work/wanted_$name"
    [ "$(grep -c '^trailflip: ' "$work/wanted_$name.err")" -eq 1 ] ||
        { echo "FAIL wanted_$name: no one clear line"; cat "$work/wanted_$name.err"; failures=$((failures + 1)); }
done
check wanted_bad_value 2 "$bin" --headless --autoplay --level -1
grep -q 'whole number' "$work/wanted_bad_value.err" && ! grep -q '[0-9]\{20\}' "$work/wanted_bad_value.err" ||
    { echo "FAIL wanted_bad_value: not a readable message"; cat "$work/wanted_bad_value.err"; failures=$((failures + 1)); }
grep -q '"currentMode": 1,' <("$bin" save dump "$work/wanted_locked/com.pellam.trailflip.gd") ||
    { echo "FAIL wanted_locked: the save changed"; failures=$((failures + 1)); }
[ -e "$work/wanted_missing_mode/com.pellam.trailflip.gd" ] && { echo "FAIL wanted_missing_mode: saved"; failures=$((failures + 1)); }
# The game's options may follow a subcommand.
check options_after_subcommand 0 "$bin" save dump "$fixtures/nrbf/new.gd" --data-dir "$work/data"
check autoplay_level 0 "$bin" --headless --autoplay --level 1 --mode 1 --data-dir "$work/race"
grep -q '^{"event":"race","mode":1,"level":1,"finished":true' "$work/autoplay_level.out" ||
    { echo "FAIL autoplay_level: no finished race line"; cat "$work/autoplay_level.out"; failures=$((failures + 1)); }
# Any level file races headless with the autopilot; a broken one is refused as levels check words it.
check level_file 0 "$bin" --headless --autoplay --level-file "$fixtures/levels/probes/step_0.3m_long.json" \
    --theme WINTER --bike 1 --data-dir "$work/data"
grep -q '^{"event":"race","mode":1,"level":1,"finished":true' "$work/level_file.out" ||
    { echo "FAIL level_file: no finished race line"; cat "$work/level_file.out"; failures=$((failures + 1)); }
check level_file_failing 1 "$bin" --headless --autoplay --level-file "$fixtures/levels/fail/wall_at_30m.json"
grep -q '"finished":false' "$work/level_file_failing.out" ||
    { echo "FAIL level_file_failing: no unfinished race line"; failures=$((failures + 1)); }
echo '{"Shapes": [], "Objects": []' >"$work/broken_level.json"
check level_file_broken 2 "$bin" --headless --autoplay --level-file "$work/broken_level.json"
check levels_check_broken 1 "$bin" levels check "$work/broken_level.json"
reason=$(sed -n 's/^broken_level.json: not finished: //p' "$work/levels_check_broken.out")
[ -n "$reason" ] && grep -qF "broken_level.json: not finished: $reason" "$work/level_file_broken.err" ||
    { echo "FAIL level_file_broken: not the levels check's error ($reason)"; failures=$((failures + 1)); }
check level_file_missing 2 "$bin" --headless --autoplay --level-file "$work/no_such_level.json"
check level_file_theme 2 "$bin" --headless --autoplay --level-file "$work/broken_level.json" --theme SPACE
check level_file_nobody_rides 2 "$bin" --headless --level-file "$fixtures/levels/probes/step_0.3m_long.json"
# Every finished race keeps its replay; played again it reaches the same finish, or says why not.
check replay_headless 0 "$bin" --replay "$work/race/replays/best/Mode1_Level1.tfr" --headless
check replay_missing 1 "$bin" --replay "$work/race/replays/none.tfr" --headless
grep -q "cannot play" "$work/replay_missing.err" || { echo "FAIL replay_missing: no reason"; failures=$((failures + 1)); }
check benchmark_without_replay 2 "$bin" --benchmark
check levels_check_replays 0 "$bin" levels check "$fixtures/../../content/levels/Mode1/Level1.json" --replays "$work/checked"
[ -s "$work/checked/Mode1_Level1.tfr" ] || { echo "FAIL levels_check_replays: no replay"; failures=$((failures + 1)); }
if command -v xvfb-run >/dev/null; then
    check replay_benchmark 0 xvfb-run -a -s "-screen 0 1280x720x24" "$bin" \
        --replay "$work/race/replays/best/Mode1_Level1.tfr" --benchmark
    grep -q '^{"event":"benchmark","replay":.*"frames":[1-9][0-9]*,.*"p99_ms":' "$work/replay_benchmark.out" ||
        { echo "FAIL replay_benchmark: no benchmark line"; cat "$work/replay_benchmark.out"; failures=$((failures + 1)); }
    check boot_screenshot 0 xvfb-run -a -s "-screen 0 1280x720x24" "$bin" \
        --screenshot "$work/boot.png" --at 1.5 --data-dir "$work/window"
    # The loading screen: a dark blue backdrop with the orange bar filling from the left (slowly: the
    # first adverts are not in yet).
    read -r r g b < <("$probe" "$work/boot.png" 640 40)
    [ "${b:-0}" -gt "${r:-255}" ] && [ "${b:-255}" -lt 90 ] ||
        { echo "FAIL boot_screenshot: no loading backdrop ($r $g $b)"; failures=$((failures + 1)); }
    read -r r g b < <("$probe" "$work/boot.png" 250 571)
    [ "${r:-0}" -gt 180 ] && [ "${b:-255}" -lt 80 ] ||
        { echo "FAIL boot_screenshot: no loading bar ($r $g $b)"; failures=$((failures + 1)); }
    # Through the boot, the daily reward, the free spin and the menus into the first race, the
    # built-in rider on the in-race screen.
    check race_screenshot 0 xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --autoplay \
        --screenshot "$work/race.png" --at 26 --data-dir "$work/window-race"
    # Level 1 is an autumn level: sky above (blue over red), brown ground under the bike (red over blue),
    # the ground looked at beside the advert banner along the bottom.
    # The sky is probed high on the left, clear of the clock, the sun and the hills and trees behind.
    read -r r g b < <("$probe" "$work/race.png" 300 90)
    [ "${b:-0}" -gt "${r:-255}" ] || { echo "FAIL race_screenshot: no sky at the top ($r $g $b)"; failures=$((failures + 1)); }
    read -r r g b < <("$probe" "$work/race.png" 200 700)
    [ "${r:-0}" -gt "${b:-255}" ] || { echo "FAIL race_screenshot: no ground at the bottom ($r $g $b)"; failures=$((failures + 1)); }
    # A level file in a window: racing in the winter theme at 3 s, the result panel after the finish.
    probe_file="$fixtures/levels/probes/gap_12m_kicker20_long.json"
    check level_file_window 0 xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --autoplay --level-file "$probe_file" \
        --theme WINTER --screenshot "$work/level_file.png" --at 3 --data-dir "$work/window-file"
    read -r r g b < <("$probe" "$work/level_file.png" 640 200)
    [ "${b:-0}" -gt 200 ] && [ "${r:-255}" -lt "${b:-0}" ] ||
        { echo "FAIL level_file_window: no winter sky ($r $g $b)"; failures=$((failures + 1)); }
    check level_file_result 0 xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --autoplay --level-file "$probe_file" \
        --screenshot "$work/level_file_end.png" --at 14 --data-dir "$work/window-file"
    read -r r g b < <("$probe" "$work/level_file_end.png" 640 300)
    [ "${r:-255}" -lt 100 ] && [ "${b:-255}" -lt 100 ] ||
        { echo "FAIL level_file_result: no result panel after the finish ($r $g $b)"; failures=$((failures + 1)); }
    check level_file_window_broken 2 xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --level-file "$work/broken_level.json" \
        --data-dir "$work/window-file"
    grep -qF "broken_level.json: not finished: $reason" "$work/level_file_window_broken.err" ||
        { echo "FAIL level_file_window_broken: not the levels check's error"; failures=$((failures + 1)); }
    # --size: the window, and so the picture, of a 19.5:9 phone.
    check size_screenshot 0 xvfb-run -a -s "-screen 0 2400x1200x24" "$bin" --size 2340x1080 \
        --screenshot "$work/wide.png" --at 0.5 --data-dir "$work/window-wide"
    "$probe" "$work/wide.png" 2339 1079 >/dev/null && ! "$probe" "$work/wide.png" 2340 0 2>/dev/null ||
        { echo "FAIL size_screenshot: the picture is not 2340x1080"; failures=$((failures + 1)); }
else
    echo "FAIL boot_screenshot: xvfb-run is missing (install xvfb and xauth)"; failures=$((failures + 1))
fi
check levels_generate 0 "$bin" levels generate "$work/levels"
for file in "$work"/levels/Mode1/*.json; do
    cmp -s "$file" "$(dirname "$0")/../../content/levels/Mode1/$(basename "$file")" ||
        { echo "FAIL levels_generate: $(basename "$file") differs from the committed level"; failures=$((failures + 1)); }
done
for name in new progress; do
    check "write_$name" 0 "$bin" save write "$fixtures/nrbf/$name.json" "$work/$name.gd"
    if ! cmp -s "$work/$name.gd" "$fixtures/nrbf/$name.gd"; then
        echo "FAIL write_$name: bytes differ from $name.gd"; failures=$((failures + 1))
    fi
done
check dump_progress 0 "$bin" save dump "$fixtures/nrbf/progress.gd"
grep -q '"currentGold"' "$work/dump_progress.out" || { echo "FAIL dump_progress: no currentGold"; failures=$((failures + 1)); }
check dump_foreign 1 "$bin" save dump "$fixtures/nrbf/foreign_root.gd"
echo '{"name": 3}' >"$work/bad.json"
check write_bad_json 1 "$bin" save write "$work/bad.json" "$work/bad.gd"
[ -e "$work/bad.gd" ] && { echo "FAIL write_bad_json: a file was written"; failures=$((failures + 1)); }
exit $failures
