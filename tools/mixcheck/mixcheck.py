#!/usr/bin/env python3
"""Records the game's mix while levels 1 to N are played by their solutions, and counts
the samples that reach full scale.

    python3 tools/mixcheck/mixcheck.py [--build DIR] [--levels N] [--out DIR] [--dry]

The whole game runs once, as a player would play it: the start-up screen, level 1, the
win screen, Next, level 2, ... with every offer and advert between. It runs headless with
the sound device open (`--audio`), frames paced by the clock, on SDL's disk audio driver,
so the file holds exactly what a speaker would get. Then every sample is read: full scale
is 32767 or -32768 for 16-bit output, |x| >= 1 for float output. Bursts (100 ms windows
with a full-scale sample) are listed with the sounds started just before them.

`--dry` plays the same script without sound and as fast as it can, to check the flow.
Exit status 0 when no sample reaches full scale, 1 when some do, 2 when the run failed
(or the machine was too busy to record the whole play).
"""
import argparse
import array
import json
import os
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MENUS = "Game/Canvas/Menus/"


def read_lines(path):
    with open(path) as f:
        return [json.loads(l) for l in f if l.strip()]


def play_script(levels):
    """Start-up, the daily bonus, then every level by its solution and Next."""
    steps = [{"network": "on"}, {"until": "LoadLevel", "timeout": 20}, {"wait": 1.5},
             {"click": MENUS + "DailyBonusMenu/Popup/ClaimBtn"}, {"wait": 1.5}]
    for n in range(1, levels + 1):
        if n % 6 == 0:
            # Every sixth level start asks for a rating; a player closes it first.
            steps += [{"click": "Game/Canvas/Overlays/RateMenu/Popup/CloseBtn"}, {"wait": 1}]
        steps += read_lines(os.path.join(REPO, "assets", "Levels", "Level%d.solution.jsonl" % n))
        # The win screen pays its coins and fills its bar (a fifth win opens the skin offer).
        steps += [{"wait": 14}]
        if n == 6:
            # Level 6's win screen opens the room tutorial once (enough coins by then).
            steps += [{"click": MENUS + "TutorialDecorMenu/Popup/BackBtn"}, {"wait": 1}]
        if n % 5 == 0:
            steps += [{"click": MENUS + "TrySkinMenu/SkipBtn"}, {"wait": 1}]
        if n < levels:
            steps += [{"click": MENUS + "WinMenu/Buttons/NextBtn"}, {"until": "LoadLevel", "timeout": 15},
                      {"wait": 1.5}]
    steps.append({"wait": 2})
    return steps


def sample_format(log):
    for l in log:
        if l.get("kind") == "audio" and l.get("name") == "device":
            return l["data"]
    return None


def count(raw, fmt):
    """Full-scale samples, peak, and the 100 ms windows (by start second) holding any."""
    if fmt["format"] == "s16":
        data = array.array("h")
        hi, lo = 32767, -32768
    elif fmt["format"] == "f32":
        data = array.array("f")
        hi, lo = 1.0, -1.0
    else:
        raise SystemExit("mixcheck: unknown sample format %r" % fmt["format"])
    with open(raw, "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    window = int(fmt["frequency"] * fmt["channels"] / 10)
    full, peak, bursts = 0, 0.0, []
    for start in range(0, len(data), window):
        chunk = data[start:start + window]
        top, bottom = max(chunk), min(chunk)
        peak = max(peak, top / hi if hi > 1 else top, -bottom / -lo if hi > 1 else -bottom)
        if top >= hi or bottom <= lo:
            n = sum(1 for x in chunk if x >= hi or x <= lo)
            full += n
            bursts.append((start / (fmt["frequency"] * fmt["channels"]), n))
    return full, peak, len(data) / (fmt["frequency"] * fmt["channels"]), bursts


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", default="build/dev", help="build folder holding app/snoutline")
    ap.add_argument("--exe", help="the game to run (default: BUILD/app/snoutline)")
    ap.add_argument("--levels", type=int, default=15)
    ap.add_argument("--out", help="keep the recording (mix.raw) and the event log here")
    ap.add_argument("--dry", action="store_true", help="no sound, full speed: check the flow only")
    args = ap.parse_args()
    exe = args.exe or os.path.join(REPO, args.build, "app", "snoutline")
    work = tempfile.mkdtemp(prefix="snout-mix-")
    out = args.out or work
    os.makedirs(out, exist_ok=True)
    script = os.path.join(work, "play.jsonl")
    with open(script, "w") as f:
        for s in play_script(args.levels):
            f.write(json.dumps(s) + "\n")
    raw, log = os.path.join(out, "mix.raw"), os.path.join(out, "events.jsonl")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
    cmd = [exe, "--headless", "--script", script, "--event-log", log, "--data-dir", os.path.join(work, "data")]
    if not args.dry:
        cmd.append("--audio")
    res = subprocess.run(cmd, env=env, capture_output=True, text=True, cwd=REPO)
    if res.returncode != 0:
        print(res.stderr[-2000:], file=sys.stderr)
        print("mixcheck: the play did not run to its end (status %d)" % res.returncode, file=sys.stderr)
        return 2
    events = read_lines(log)
    wins = sum(1 for l in events if l.get("kind") == "event" and l.get("name") == "EndGame" and l.get("data") is True)
    print("mixcheck: %d of %d levels won, %.0f s of game time" % (wins, args.levels, events[-1]["t"]))
    if args.dry:
        shutil.rmtree(work, ignore_errors=True)
        return 0 if wins == args.levels else 2
    fmt = sample_format(events)
    if not fmt:
        print("mixcheck: no sound device opened (is SDL's disk driver there?)", file=sys.stderr)
        return 2
    full, peak, seconds, bursts = count(raw, fmt)
    # The device opens with the first sound: its start is the recording's time zero.
    sounds = [l for l in events if l.get("kind") == "sound"]
    zero = sounds[0]["t"] if sounds else 0.0
    print("mixcheck: %s, %d Hz, %d channels, %.0f s recorded" % (fmt["format"], fmt["frequency"],
                                                                   fmt["channels"], seconds))
    for at, n in sorted(bursts, key=lambda b: -b[1])[:12]:
        near = sorted({l["name"] for l in sounds if at - 0.6 <= l["t"] - zero <= at + 0.1})
        print("  %7.1f s  %5d full-scale samples  after %s" % (at, n, ", ".join(near) or "-"))
    print("mixcheck: peak %.4f of full scale, %d full-scale samples" % (peak, full))
    if not args.out:
        shutil.rmtree(work, ignore_errors=True)
    # SDL's disk driver sleeps a buffer's time after writing each buffer, so a machine too
    # busy to mix in time records less than was played: such a run proves nothing.
    played = events[-1]["t"] - zero
    if seconds < 0.95 * played:
        print("mixcheck: only %.0f s recorded of %.0f s played: the machine was too busy to mix in "
              "real time; run it again on a quieter one" % (seconds, played), file=sys.stderr)
        return 2
    return 0 if full == 0 and wins == args.levels else 1


if __name__ == "__main__":
    sys.exit(main())
