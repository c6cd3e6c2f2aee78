#!/usr/bin/env python3
"""The benchmark table: reads the Google Benchmark results (JSON, one file a program),
measures the whole game process (resident memory, CPU of the still main menu) and prints
one Markdown table, every figure beside its aim.

    bench_report.py RESULTS_DIR EXECUTABLE ASSETS_DIR
"""
import glob
import json
import os
import platform
import shutil
import subprocess
import sys
import tempfile
import time

NOT = "not measured"


def load(results):
    runs = {}
    for path in sorted(glob.glob(os.path.join(results, "*.json"))):
        try:
            with open(path) as f:
                data = json.load(f)
        except ValueError:
            continue  # a program whose benchmarks were all filtered out writes nothing
        for b in data.get("benchmarks", []):
            name = b.get("run_name", b["name"])
            if b.get("run_type") == "aggregate":
                if b.get("aggregate_name") == "median":
                    runs[name] = b
            elif name not in runs:
                runs[name] = b
    return runs


def fig(runs, name, key="real_time"):
    b = runs.get(name)
    if not b or b.get("error_occurred"):
        return None
    v = b.get(key)
    if v is None:
        return None
    if key in ("real_time", "cpu_time"):
        unit = b.get("time_unit", "ns")
        v = v * {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[unit]  # in µs
    return v


def per_item(runs, name, key):
    """A rate counter inverted (seconds per item), in µs."""
    v = fig(runs, name, key)
    return None if v is None else v * 1e6


def us(v):
    if v is None:
        return NOT
    if v >= 1000:
        return "%.2f ms" % (v / 1000)
    if v >= 10:
        return "%.1f µs" % v
    return "%.2f µs" % v


def ns(v):
    return NOT if v is None else "%.1f ns" % (v * 1000)


def ratio(a, b):
    return NOT if a is None or not b else "%.1f×" % (a / b)


# ---- the whole process ----


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def cpu_ticks(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            parts = f.read().rsplit(")", 1)[1].split()
        return int(parts[11]) + int(parts[12])
    except (OSError, IndexError, ValueError):
        return None


def headless_peak(exe, assets, args):
    """Peak resident memory (MB) of one headless run, or None with why."""
    data = tempfile.mkdtemp(prefix="snout-bench-")
    try:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        p = subprocess.Popen([exe, "--headless", "--data-dir", data, "--assets", assets] + args, env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(p.pid, 0)
        p.returncode = status
        if status != 0:
            return None, "the run failed (status %d)" % status
        return usage.ru_maxrss / 1024.0, ""
    finally:
        shutil.rmtree(data, ignore_errors=True)


class VirtualDisplay:
    """A virtual X server of its own for the windowed runs; `display` is None (and
    `why` says why) when there is none."""

    def __init__(self):
        self.display, self.why, self.server = None, "", None

    def __enter__(self):
        xvfb = shutil.which("Xvfb")
        if not xvfb:
            self.why = "no Xvfb on this machine"
            return self
        r, w = os.pipe()
        self.server = subprocess.Popen([xvfb, "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                       pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        shown = os.read(r, 32).decode().strip()
        os.close(r)
        if shown:
            self.display = ":" + shown
        else:
            self.why = "Xvfb did not start"
        return self

    def __exit__(self, *_):
        if self.server:
            self.server.terminate()
            self.server.wait()

    def env(self, mode="accelerated", marks=False):
        """The game's environment for a renderer `mode` (RENDERERS)."""
        env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
        for var in ("SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION", "SNOUT_RENDERER"):
            env.pop(var, None)
        if mode == "software":
            # SDL's own renderer, shown straight through X (not through an OpenGL texture).
            env.update(SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0")
        elif mode == "accelerated":
            env["SNOUT_RENDERER"] = "accelerated"
        if marks:
            env["SNOUT_STARTUP_MARKS"] = "1"
        return env


# The windowed renderers measured: forced either way, and the default (auto) on its
# first launch (it asks OpenGL) and on later ones (the answer remembered in the cache).
RENDERERS = (("accelerated", "accelerated renderer, software OpenGL"),
             ("software", "SDL's software renderer"),
             ("auto", "default (auto), first launch"),
             ("auto-remembered", "default (auto), later launches"))


def data_folder(screen, exe, assets, mode):
    """A fresh data folder; for "auto-remembered" and "accelerated" holding only the
    renderer answer a first launch left in its cache (learnt once per display), as a
    player's later launches have it (the accelerated renderer sets llvmpipe's threads
    from it)."""
    data = tempfile.mkdtemp(prefix="snout-bench-")
    if mode not in ("auto-remembered", "accelerated"):
        return data
    if getattr(screen, "remembered", None) is None:
        first = tempfile.mkdtemp(prefix="snout-bench-")
        game = None
        try:
            game = subprocess.Popen([exe, "--data-dir", first, "--assets", assets], env=screen.env("auto", True),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            for line in game.stderr:
                if "first frame" in line:
                    break
            # The answer comes from a child process after the first frame.
            cache = os.path.join(first, "cache", "renderer.txt")
            deadline = time.monotonic() + 15
            while not os.path.exists(cache) and game.poll() is None and time.monotonic() < deadline:
                time.sleep(0.05)
        finally:
            stop(game)
        try:
            with open(cache) as f:
                screen.remembered = f.read()
        except OSError:
            screen.remembered = ""
        shutil.rmtree(first, ignore_errors=True)
    if screen.remembered:
        os.makedirs(os.path.join(data, "cache"))
        with open(os.path.join(data, "cache", "renderer.txt"), "w") as f:
            f.write(screen.remembered)
    return data


def default_renderer(exe, assets):
    """"software" or "accelerated": what the default (auto) picks on a virtual display."""
    with VirtualDisplay() as screen:
        if not screen.display:
            return ""
        shutil.rmtree(data_folder(screen, exe, assets, "auto-remembered"), ignore_errors=True)
        lines = screen.remembered.splitlines()
        return lines[1] if len(lines) > 1 else ""


def stop(game):
    if game and game.poll() is None:
        game.terminate()
        try:
            game.wait(5)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()


def windowed_menu(screen, exe, assets, mode="accelerated", wait=14.0, span=5.0):
    """Resident memory (MB) and CPU (% of a core) of the windowed game at its still main
    menu on the virtual display."""
    if not screen.display:
        return None, None, screen.why
    data = data_folder(screen, exe, assets, mode)
    game = None
    try:
        game = subprocess.Popen([exe, "--data-dir", data, "--assets", assets], env=screen.env(mode),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(wait)  # the title, then the loading fill, then the menu
        if game.poll() is not None:
            return None, None, "the game quit (status %d)" % game.returncode
        t0, c0 = time.monotonic(), cpu_ticks(game.pid)
        time.sleep(span)
        t1, c1 = time.monotonic(), cpu_ticks(game.pid)
        mem = rss_kb(game.pid)
        cpu = None if c0 is None or c1 is None else 100.0 * (c1 - c0) / os.sysconf("SC_CLK_TCK") / (t1 - t0)
        return (mem / 1024.0 if mem else None), cpu, ""
    finally:
        stop(game)
        shutil.rmtree(data, ignore_errors=True)


def startup(screen, exe, assets, mode="accelerated", launches=10):
    """Median milliseconds from launch to the first presented frame (the game's start-up
    mark, read as it arrives), and the median of the game's own line for the breakdown."""
    if not screen.display:
        return None, "", screen.why
    times, lines = [], []
    for _ in range(launches):
        data = data_folder(screen, exe, assets, mode)
        game = None
        try:
            t0 = time.monotonic()
            game = subprocess.Popen([exe, "--data-dir", data, "--assets", assets], env=screen.env(mode, True),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            for line in game.stderr:
                if "first frame" in line:
                    times.append((time.monotonic() - t0) * 1000.0)
                    lines.append(line.strip())
                    break
            else:
                return None, "", "the game printed no start-up mark"
        finally:
            stop(game)
            shutil.rmtree(data, ignore_errors=True)
    order = sorted(range(len(times)), key=lambda i: times[i])
    mid = order[len(order) // 2]
    return times[mid], lines[mid].replace("snoutline: ", ""), ""


def windowed_levels(screen, exe, assets, levels=15):
    """Resident memory (MB) of the windowed session through levels 1-N with their screens:
    at the menu, at the end, the peak and the growth per level, from bench_game's
    BM_WindowedLevelsMemory (run once, on the virtual display)."""
    if not screen.display:
        return None, screen.why
    bench = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(exe))), "bench", "bench_game")
    if not os.path.exists(bench):
        return None, "no bench_game beside the game"
    out = tempfile.mktemp(prefix="snout-bench-", suffix=".json")
    try:
        # The default renderer of a later launch: the answer a first launch remembered.
        env = screen.env("auto")
        shutil.rmtree(data_folder(screen, exe, assets, "auto-remembered"), ignore_errors=True)
        cache = out + ".renderer"
        with open(cache, "w") as f:
            f.write(screen.remembered)
        env["SNOUT_BENCH_RENDERER_CACHE"] = cache
        env["SNOUT_BENCH_WINDOWED_RUN"] = "1"
        env["SNOUT_BENCH_LEVELS"] = str(levels)
        subprocess.run([bench, "--benchmark_filter=BM_WindowedLevelsMemory", "--benchmark_out=" + out,
                        "--benchmark_out_format=json"], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=1800)
        with open(out) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                return None, b.get("error_message", "the session failed")
            return b, ""
        return None, "the benchmark did not run"
    except (OSError, ValueError, subprocess.TimeoutExpired) as e:
        return None, "the benchmark failed (%s)" % e
    finally:
        for f in (out, out + ".renderer"):
            if os.path.exists(f):
                os.remove(f)


def machine():
    model = platform.processor() or "?"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    load = os.getloadavg()
    return "%s, %d logical CPUs, %s; load average %.1f / %.1f / %.1f while it ran" % (
        model, os.cpu_count() or 0, platform.platform(), *load)


def main():
    results, exe, assets = sys.argv[1:4]
    runs = load(results)
    rows = []

    def row(what, aim, value, note=""):
        rows.append((what, aim, value, note))

    # A real level's frame against a bare Box2D world of the same bodies.
    for n in (15, 1):
        frame = fig(runs, "BM_LevelFrame/%d/iterations:5/manual_time" % n, "us_per_frame")
        bare = per_item(runs, "BM_LevelBareBox2DStep/%d" % n, "us_per_step")
        objects = fig(runs, "BM_LevelFrame/%d/iterations:5/manual_time" % n, "objects")
        bodies = fig(runs, "BM_LevelBareBox2DStep/%d" % n, "bodies")
        what = "level %d frame, played by its solution (median frame)" % n
        note = "%s objects, %s bodies" % ("?" if objects is None else int(objects), "?" if bodies is None else int(bodies))
        row(what, "≤ 3 × bare step", us(frame), note)
        row("level %d bare Box2D step of a copy of its world" % n, "—", us(bare))
        row("level %d frame / bare step" % n, "≤ 3×", ratio(frame, bare), "same run")
        played = fig(runs, "BM_LevelFrame/%d/iterations:5/manual_time" % n, "us_playing")
        row("level %d frame while played, up to the frame that ends the game (median)" % n, "≤ 3 × bare step",
            us(played), "before the win screen opens")
        row("level %d frame while played / bare step" % n, "≤ 3×", ratio(played, bare), "same run")
    # The physics wrapper against bare Box2D: a falling pile, per step.
    for n in (50, 200):
        ours = per_item(runs, "BM_PhysicsWorldStep/%d" % n, "us_per_step")
        bare = per_item(runs, "BM_BareBox2DStep/%d" % n, "us_per_step")
        row("physics wrapper step, pile of %d boxes" % n, "no aim set", us(ours))
        row("bare Box2D step, same pile of %d" % n, "—", us(bare))
        row("wrapper / bare Box2D, pile of %d" % n, "no aim set", ratio(ours, bare), "same run")
    # A synthetic level frame and how it grows.
    frame = fig(runs, "BM_GameplayFrame")
    step = fig(runs, "BM_GameplayPhysicsStepOnly")
    row("synthetic level frame, 40 objects, 1,500-point nose", "no aim set", us(frame))
    row("its physics step alone", "—", us(step))
    grid = {}
    for o in (10, 50, 200):
        for p in (100, 1500, 5000):
            grid[o, p] = fig(runs, "BM_GameplayFrameScale/objects:%d/points:%d" % (o, p))
            row("frame, %d objects, %s-point nose" % (o, "{:,}".format(p)), "grows ≤ linearly", us(grid[o, p]))
    a, b = grid.get((10, 1500)), grid.get((200, 1500))
    row("frame 200 / 10 objects (1,500 points)", "≤ 20×", ratio(b, a), "objects grow 20×")
    a, b = grid.get((50, 100)), grid.get((50, 5000))
    row("frame 5,000 / 100 points (50 objects)", "≤ 50×", ratio(b, a), "points grow 50×")
    # Engine pieces.
    for n in (10, 100, 1000):
        row("frame call per component (%d components)" % n, "no aim set",
            ns(per_item(runs, "BM_UpdatePerComponent/%d" % n, "ns_per_component")))
    for n in (1, 10, 100):
        row("bus emission per listener (%d listeners)" % n, "no aim set",
            ns(per_item(runs, "BM_EmitPerListener/%d" % n, "ns_per_listener")))
    row("prefab parse, 200 objects", "no aim set", us(fig(runs, "BM_ParsePrefab200")))
    row("prefab instantiation, 200 objects", "no aim set", us(fig(runs, "BM_InstantiatePrefab200")))
    lat = "BM_PreferencesSetIntFullSyncLatency/iterations:500"
    p50, p99 = fig(runs, lat, "p50_us"), fig(runs, lat, "p99_us")
    row("preferences write, full sync, p50", "no aim set", us(p50), "on the working folder's disk")
    row("preferences write, full sync, p99", "no aim set", us(p99), "on the working folder's disk")
    # The real screens in a 540x960 window: CPU time of the whole process per frame, with
    # the renderer the default (auto) picks on this machine marked.
    pick = default_renderer(exe, assets) if os.path.exists(exe) else ""
    for screen, what in ((0, "main menu (still, daily bonus open)"), (1, "level 15 with its HUD (still)")):
        for software, how in ((0, "accelerated renderer, software OpenGL"), (1, "SDL's software renderer")):
            if pick == ("software" if software else "accelerated"):
                how += ", the default here"
            name = "BM_DrawScreen/screen:%d/software:%d/iterations:600/manual_time" % (screen, software)
            b = runs.get(name)
            why = (b or {}).get("error_message", "") if (b or {}).get("error_occurred") else ""
            draw = fig(runs, name, "us_cpu_draw")
            redrawn = fig(runs, name, "redrawn_pct")
            share = "" if redrawn is None else "; %.0f %% of the window redrawn a frame" % redrawn
            row("CPU per frame, %s, %s" % (what, how), "< 4 ms", us(fig(runs, name)),
                why or ("of which drawing %s; process CPU, 600 frames%s" % (us(draw), share)))
    # A playing screen beside the still ones: level 15 played by its solution, in the window.
    for software, how in ((0, "accelerated renderer, software OpenGL"), (1, "SDL's software renderer")):
        if pick == ("software" if software else "accelerated"):
            how += ", the default here"
        name = "BM_DrawPlayedLevel/software:%d/iterations:1/manual_time" % software
        b = runs.get(name)
        why = (b or {}).get("error_message", "") if (b or {}).get("error_occurred") else ""
        played = fig(runs, name, "us_cpu_frame")
        draw = fig(runs, name, "us_cpu_draw")
        redrawn = fig(runs, name, "redrawn_pct")
        frames = fig(runs, name, "frames")
        share = "" if redrawn is None else "; %.0f %% of the window redrawn a frame" % redrawn
        row("CPU per frame, level 15 played by its solution, %s" % how, "< 4 ms", us(played),
            why or ("of which drawing %s; process CPU, the %s played frames%s" % (
                us(draw), "?" if frames is None else "%.0f" % frames, share)))
        still = fig(runs, "BM_DrawScreen/screen:0/software:%d/iterations:600/manual_time" % software)
        row("still main menu / level 15 played, %s" % how, "≤ 1×", ratio(still, played),
            "a still screen no dearer than a playing one; same run")
    # A whole-window redraw (a screen change, a popup fading in) in wall time: however the
    # renderer shares out its work, it must stay well inside a 60 Hz frame.
    for software, how in ((0, "accelerated renderer, software OpenGL"), (1, "SDL's software renderer")):
        name = "BM_DrawWholeWindow/software:%d/iterations:120/manual_time" % software
        b = runs.get(name)
        why = (b or {}).get("error_message", "") if (b or {}).get("error_occurred") else ""
        row("wall time of a whole-window redraw, main menu, %s" % how, "well inside 16.7 ms", us(fig(runs, name)),
            why or ("CPU %s; 120 frames" % us(fig(runs, name, "us_cpu_draw"))))
    row("frame build, 300 sprites, 2,000-point line, 40 UI (CPU only, null back-end)", "—",
        us(fig(runs, "BM_BuildFrame_300Sprites_2000PointLine_40UI")), "synthetic stand-in for the above")
    def count(v):
        return NOT if v is None else "%.1f" % v

    for n in (15, 1):
        name = "BM_LevelFrame/%d/iterations:5/manual_time" % n
        row("allocations per frame, level %d (median frame)" % n, "0 in a steady frame",
            count(fig(runs, name, "allocs_median")), "mean over all frames %s" % count(fig(runs, name, "allocs_mean")))
    row("allocations per frame, synthetic level, nose growing", "0 in a steady frame",
        count(fig(runs, "BM_GameplayFrame", "allocs_per_frame")))
    # The whole game's frame: the game booted as the program boots it headless (its canvas,
    # HUD, menus and services), not the level alone as above.
    for n in (15, 1):
        name = "BM_GameFrame/%d/iterations:5/manual_time" % n
        row("whole game frame, level %d played by its solution (median frame)" % n, "no aim set",
            us(fig(runs, name, "us_playing")), "the game's interface included; the level alone is above")
        row("whole game frame, level %d, the win screen open (median frame)" % n, "no aim set",
            us(fig(runs, name, "us_after")), "from the 140th frame after the win")
        row("allocations per whole game frame, level %d, while played (median)" % n, "0 in a steady frame",
            count(fig(runs, name, "allocs_playing")), "mean %s" % count(fig(runs, name, "allocs_playing_mean")))
        row("allocations per whole game frame, level %d, the win screen open (median)" % n, "0 in a steady frame",
            count(fig(runs, name, "allocs_after")), "mean %s" % count(fig(runs, name, "allocs_after_mean")))

    # The whole process.
    if os.path.exists(exe):
        mem, why = headless_peak(exe, assets, ["--script", os.path.join(results, "menu.jsonl")])
        row("resident memory, headless, main menu (peak)", "—", NOT if mem is None else "%.0f MB" % mem, why)
        mem, why = headless_peak(exe, assets, ["--level", "15", "--script",
                                               os.path.join(assets, "Levels", "Level15.solution.jsonl")])
        row("resident memory, headless, level 15 played (peak)", "—", NOT if mem is None else "%.0f MB" % mem, why)
        with VirtualDisplay() as screen:
            for mode, how in RENDERERS:
                ms, line, why = startup(screen, exe, assets, mode)
                row("start-up, launch to first drawn frame (median of 10), %s" % how, "≤ 150 ms",
                    NOT if ms is None else "%.0f ms" % ms, why or "Xvfb; the median launch: " + line)
            for mode, how in RENDERERS:
                mem, cpu, why = windowed_menu(screen, exe, assets, mode)
                row("resident memory, windowed, still main menu, %s" % how, "≤ 100 MB",
                    NOT if mem is None else "%.0f MB" % mem, why or "Xvfb")
                row("CPU, windowed, still main menu, %s" % how, "a fraction of a core",
                    NOT if cpu is None else "%.0f %%" % cpu, why or "Xvfb, 5 s")
            b, why = windowed_levels(screen, exe, assets)
            mb = lambda k: NOT if not b or b.get(k) is None else "%.0f MB" % b[k]
            row("resident memory, windowed, menu of a scripted session", "≤ 100 MB", mb("rss_menu_mb"),
                why or "default renderer (auto), later launches; in bench_game, every 4th frame drawn")
            row("resident memory, windowed, after levels 1-15 with their screens", "≤ 120 MB", mb("rss_mb"),
                why or "same session; its peak %s" % mb("rss_peak_mb"))
            # In this session level 27's recorded solution does not win (the nose meets the
            # level's gift, which opens an advert), so the long run stops at 26.
            b, why = windowed_levels(screen, exe, assets, 26)
            per = lambda k: NOT if not b or b.get(k) is None else "%+.2f MB" % b[k]
            row("resident memory, windowed, growth a level over levels 14-26", "flat", per("rss_late_per_level_mb"),
                why or "the same session to level 26: from level 2 %s a level, at the end %s, peak %s" % (
                    per("rss_per_level_mb"), mb("rss_mb"), mb("rss_peak_mb")))
    else:
        for what in ("start-up", "resident memory, headless", "resident memory, windowed"):
            row(what, "—", NOT, "no game executable")

    print("Machine: " + machine())
    print()
    print("| figure | aim | measured | note |")
    print("|---|---|---|---|")
    for r in rows:
        print("| %s | %s | %s | %s |" % r)


if __name__ == "__main__":
    main()
