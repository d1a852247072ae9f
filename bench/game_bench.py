#!/usr/bin/env python3
"""Player-felt figures of the game in a window, under Xvfb with Mesa's software GL.

    python3 bench/game_bench.py [--binary build/release/src/app/trailflip] [--display 94]
                                [--runs 5] [--level 1] [--compare OTHER_BINARY] [--only NAME,...]

Measures (each the median of --runs runs; with --compare the two binaries take turns run by run,
so load from other work on the machine falls on both alike):
  first_frame_ms        launch to the first presented frame, warm (one unmeasured launch first)
  race_peak_mb          peak resident memory of a process that boots, goes through the menus and
                        rides one autopilot race (multi-threaded GL, 1280x720)
  garage_idle_cpu_pct   CPU of the whole process (GL threads included) over 20 s in the garage,
                        nobody touching it, in % of one core
  race_fps_{st,mt}_{800x600,1280x720}
                        frames per second of the riding (start to finish line) of `--autoplay
                        --level N --races 1 --uncapped --size WxH`, with the player's ghost and the
                        opponents: st is single-threaded llvmpipe (LP_NUM_THREADS=0), mt its default
                        thread count
  result_fps_...        the same for the result screens after the finish, over the race scene
and per frame of the 1280x720 multi-threaded race and of the idle garage, the game's own counts:
draws, state changes, triangles, texture and mesh memory (see src/app/StatsReport.h).

Prints one JSON line per binary. `noise` gives (max - min) / median of every measure in %.
Needs Xvfb and xdotool; starts its own Xvfb on --display and stops it at the end.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RACE_SIZES = {"800x600": (800, 600), "1280x720": (1280, 720)}
IDLE_SECONDS = 20.0
GARAGE_SCENE = "1_GarageScene"
RACE_SCENE = "2_RaceScene"


def log(text):
    print(text, file=sys.stderr, flush=True)


class Display:
    def __init__(self, number):
        self.name = f":{number}"
        self.server = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env(),
                              capture_output=True).returncode == 0:
                return
            time.sleep(0.05)
        raise SystemExit(f"Xvfb did not start on {self.name}")

    def env(self, extra=None):
        env = dict(os.environ, DISPLAY=self.name)
        env.pop("LP_NUM_THREADS", None)
        env.update(extra or {})
        return env

    def close(self):
        self.server.terminate()
        self.server.wait()


def read_stats(path):
    lines = []
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.endswith("\n"):
                    lines.append(json.loads(line))
    except FileNotFoundError:
        pass
    return lines


def wait_for(predicate, timeout, what):
    end = time.time() + timeout
    while time.time() < end:
        found = predicate()
        if found:
            return found
        time.sleep(0.002)
    raise RuntimeError(f"timed out waiting for {what}")


def process_cpu_seconds(pid):
    with open(f"/proc/{pid}/stat", encoding="ascii") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Game:
    """One binary and a save made by one race, copied fresh for every run."""

    def __init__(self, binary, label, display, level, workdir):
        self.binary = os.path.abspath(binary)
        self.label = label
        self.display = display
        self.level = level
        self.workdir = workdir
        self.save = None

    def fresh_dir(self):
        path = tempfile.mkdtemp(dir=self.workdir)
        if self.save:
            shutil.copytree(self.save, path, dirs_exist_ok=True)
        return path

    def start(self, args, env=None):
        data = self.fresh_dir()
        stats = os.path.join(data, "stats.jsonl")
        command = [self.binary, "--data-dir", data, "--stats", stats] + args
        launched = time.time()
        proc = subprocess.Popen(command, env=self.display.env(env), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        proc.data_dir = data
        return proc, stats, launched

    @staticmethod
    def finish(proc, stop=False, timeout=180):
        if stop:
            proc.send_signal(signal.SIGTERM)
        try:
            _, status, usage = os.wait4(proc.pid, 0)
        except ChildProcessError:
            return None
        proc.returncode = os.waitstatus_to_exitcode(status)
        return usage

    def race(self, size, single_thread):
        env = {"LP_NUM_THREADS": "0"} if single_thread else {}
        proc, stats, _ = self.start(
            ["--autoplay", "--level", str(self.level), "--races", "1", "--uncapped", "--size", size], env)
        width, height = RACE_SIZES[size]
        usage = self.finish(proc)
        phases = {}
        for s in read_stats(stats):
            if s.get("scene") == RACE_SCENE and s.get("phase") in ("riding", "finished"):
                phases.setdefault(s["phase"], s)
        if proc.returncode != 0 or "riding" not in phases:
            raise RuntimeError(f"{self.label}: the race run failed (exit {proc.returncode})")
        race = phases["riding"]
        if (race["width"], race["height"]) != (width, height):
            raise RuntimeError(f"{self.label}: the race ran at {race['width']}x{race['height']}")
        race["process_peak_mb"] = usage.ru_maxrss / 1024.0
        race["result_fps"] = phases["finished"]["fps"] if "finished" in phases else None
        return race

    def first_frame_ms(self):
        proc, stats, launched = self.start([])
        first = wait_for(lambda: [s for s in read_stats(stats) if s["event"] == "first_frame"], 60,
                         "the first frame")[0]
        self.finish(proc, stop=True)
        return first["epoch_ms"] - launched * 1000.0

    def garage_idle(self):
        proc, stats, _ = self.start([])
        # The garage is active once the stretch before it is written; let its entrance settle.
        wait_for(lambda: [s for s in read_stats(stats) if s.get("scene") == "0_MainScene"], 60,
                 "the garage")
        time.sleep(3.0)
        start_cpu, start = process_cpu_seconds(proc.pid), time.time()
        time.sleep(IDLE_SECONDS)
        cpu = (process_cpu_seconds(proc.pid) - start_cpu) / (time.time() - start) * 100.0
        self.finish(proc, stop=True)
        garages = [s for s in read_stats(stats) if s.get("scene") == GARAGE_SCENE]
        figures = {"cpu_pct": cpu}
        if garages:
            figures.update(garages[-1])
        return figures

    def make_save(self):
        """One race first, so every later run starts from a played save (no first-run screens)."""
        proc, _, _ = self.start(["--autoplay", "--level", str(self.level), "--races", "1"])
        self.finish(proc)
        if proc.returncode != 0:
            raise RuntimeError(f"{self.label}: the first race failed (exit {proc.returncode})")
        for name in ("stats.jsonl", "trailflip.log"):
            if os.path.exists(os.path.join(proc.data_dir, name)):
                os.remove(os.path.join(proc.data_dir, name))
        self.save = proc.data_dir


MEASURES = ["first_frame", "garage_idle"] + [f"race_{t}_{s}" for s in RACE_SIZES for t in ("st", "mt")]


def run_once(game, measure, samples):
    if measure == "first_frame":
        samples.setdefault("first_frame_ms", []).append(game.first_frame_ms())
    elif measure == "garage_idle":
        garage = game.garage_idle()
        samples.setdefault("garage_idle_cpu_pct", []).append(garage["cpu_pct"])
        for key in ("fps", "drawn_fps", "draws", "state_changes", "triangles", "texture_mb", "mesh_mb"):
            if key in garage:
                samples.setdefault(f"garage_{key}", []).append(garage[key])
    else:
        _, threads, size = measure.split("_")
        race = game.race(size, threads == "st")
        samples.setdefault(f"race_fps_{threads}_{size}", []).append(race["fps"])
        if race["result_fps"] is not None:
            samples.setdefault(f"result_fps_{threads}_{size}", []).append(race["result_fps"])
        if threads == "mt" and size == "1280x720":
            samples.setdefault("race_peak_mb", []).append(race["process_peak_mb"])
            for key in ("draws", "state_changes", "triangles", "triangles_sent", "texture_mb", "mesh_mb"):
                if key in race:
                    samples.setdefault(f"race_{key}", []).append(race[key])


def summary(label, binary, samples):
    line = {"binary": label, "path": binary}
    noise = {}
    for key, values in samples.items():
        median = statistics.median(values)
        line[key] = round(median, 2)
        if len(values) > 1 and median:
            noise[key] = round((max(values) - min(values)) / abs(median) * 100.0, 1)
    line["runs"] = max((len(v) for v in samples.values()), default=0)
    line["noise_pct"] = noise
    line["load_average"] = [round(x, 2) for x in os.getloadavg()]
    return line


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/release/src/app/trailflip"))
    parser.add_argument("--compare", help="a second binary (for example the build before a change)")
    parser.add_argument("--display", type=int, default=94)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--level", type=int, default=1)
    parser.add_argument("--only", help="comma-separated measures: " + ",".join(MEASURES))
    args = parser.parse_args()
    measures = args.only.split(",") if args.only else MEASURES
    unknown = set(measures) - set(MEASURES)
    if unknown:
        parser.error(f"unknown measures: {', '.join(sorted(unknown))}")

    display = Display(args.display)
    workdir = tempfile.mkdtemp(prefix="trailflip-bench-")
    try:
        games = [Game(args.binary, "binary", display, args.level, workdir)]
        if args.compare:
            games.append(Game(args.compare, "compare", display, args.level, workdir))
        for game in games:
            game.make_save()
            if "first_frame" in measures:
                game.first_frame_ms()  # warms the file cache and the shader cache
        samples = {game.label: {} for game in games}
        for run in range(args.runs):
            for measure in measures:
                # Alternate which binary goes first, so neither always follows the other.
                order = games if run % 2 == 0 else list(reversed(games))
                for game in order:
                    log(f"run {run + 1}/{args.runs}: {measure} ({game.label})")
                    run_once(game, measure, samples[game.label])
        for game in games:
            print(json.dumps(summary(game.label, game.binary, samples[game.label])), flush=True)
    finally:
        display.close()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()
