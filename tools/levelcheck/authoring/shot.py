"""Screenshot of a level part-way through its solution, drawn by the off-screen renderer.

    python3 tools/levelcheck/authoring/shot.py LEVEL SECONDS OUT.png [--hint] [--build DIR]

Plays the solution script up to SECONDS of pointer time (cutting the move that is under
way), then takes the driver's screenshot step. --hint shows the level's hint first.
"""
import json
import os
import subprocess
import sys
import tempfile

from common import ROOT


def truncate(n, at):
    """The solution of level n cut at `at` seconds of its own time (the move under way
    is cut where the pointer is)."""
    steps = [json.loads(l) for l in open(os.path.join(ROOT, "Levels", "Level%d.solution.jsonl" % n)) if l.strip()]
    t, kept, last = 0.0, [], None
    for s in steps:
        if t >= at:
            break
        if "move" in s:
            if t + s["over"] > at:
                f = (at - t) / s["over"]
                ax, ay = last
                bx, by = s["move"]
                s = {"move": [ax + (bx - ax) * f, ay + (by - ay) * f], "over": at - t}
            last = s["move"]
            t += s["over"]
        elif "press" in s:
            last = s["press"]
            t += 1 / 60
        elif "wait" in s:
            s = {"wait": min(s["wait"], at - t)}
            t += s["wait"]
        kept.append(s)
    return kept


def main():
    args = sys.argv[1:]
    build = "build-content"
    if "--build" in args:
        i = args.index("--build")
        build = args[i + 1]
        del args[i:i + 2]
    n, at, out = int(args[0]), float(args[1]), os.path.abspath(args[2])
    kept = truncate(n, at)
    kept.append({"screenshot": out})
    with tempfile.NamedTemporaryFile("w", suffix=".jsonl", delete=False) as f:
        for s in kept:
            f.write(json.dumps(s) + "\n")
    exe = os.path.join(ROOT, "..", build, "tools", "levelcheck", "levelcheck")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    if "--hint" in args:
        env["LEVELCHECK_HINT"] = "1"
    res = subprocess.run([exe, "--run", str(n), f.name, "--no-checks", "--assets", ROOT], env=env, capture_output=True, text=True)
    os.unlink(f.name)
    print(res.stdout.strip().splitlines()[-1] if res.stdout.strip() else res.stderr[-2000:])


if __name__ == "__main__":
    main()
