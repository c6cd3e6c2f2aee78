"""The screenshots in docs/screenshots: levels played in the whole game (start-up, menus,
in-game interface), part-way through their solutions, drawn by the off-screen renderer.

    python3 tools/levelcheck/authoring/docshots.py [--build DIR] [LEVEL ...]

Without levels it takes every shot below.
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

from common import ROOT
from shot import truncate

# Level and the moment of its solution to show.
SHOTS = [(1, 0.45), (8, 1.05), (15, 3.05), (20, 2.0), (30, 4.3), (40, 2.2), (50, 3.1)]


def main():
    args = sys.argv[1:]
    build = "build-content"
    if "--build" in args:
        i = args.index("--build")
        build = args[i + 1]
        del args[i:i + 2]
    wanted = [int(a) for a in args]
    repo = os.path.normpath(os.path.join(ROOT, ".."))
    exe = os.path.join(repo, build, "app", "snoutline")
    out_dir = os.path.join(repo, "docs", "screenshots")
    os.makedirs(out_dir, exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    for n, at in SHOTS:
        if wanted and n not in wanted:
            continue
        data = tempfile.mkdtemp(prefix="snout-shot-")
        steps = [{"network": "on"}]
        if n > 1:
            # A player who has reached level n: the main menu first, then Play.
            db = sqlite3.connect(os.path.join(data, "prefs.db"))
            db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
            db.execute("INSERT INTO prefs VALUES('bestLevel', ?)", (n,))
            db.commit()
            db.close()
            steps += [{"wait": 10}, {"click": "Game/Canvas/Menus/DailyBonusMenu/Popup/ClaimBtn"}, {"wait": 1.5},
                      {"click": "Game/Canvas/Menus/MainMenu/PlayBtn"}, {"until": "LoadLevel", "timeout": 5}, {"wait": 1.5}]
        else:
            steps += [{"until": "LoadLevel", "timeout": 20}, {"wait": 1.5},
                      {"click": "Game/Canvas/Menus/DailyBonusMenu/Popup/ClaimBtn"}, {"wait": 1.5}]
        out = os.path.join(out_dir, "level%d.png" % n)
        # The solution is timed from the level's start, which the menus' 1.5 s came after.
        played = truncate(n, at)
        if played and "wait" in played[0]:
            played[0] = {"wait": max(0.0, played[0]["wait"] - 1.5)}
        steps += played + [{"screenshot": out}]
        script = os.path.join(data, "shot.jsonl")
        with open(script, "w") as f:
            for s in steps:
                f.write(json.dumps(s) + "\n")
        res = subprocess.run([exe, "--headless", "--script", script, "--data-dir", data], env=env,
                             capture_output=True, text=True)
        print("level%d.png" % n, "ok" if res.returncode == 0 else res.stderr[-800:])
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
