#!/usr/bin/env python3
"""Screenshots of the screens the art is checked on, played through the whole game
headless (start-up, menus, levels by their solutions) and drawn by the off-screen
renderer at 540 x 960:

    python3 tools/artcheck/screens.py [--build DIR] [--out DIR] [NAME ...]

Without names every shot is taken; --out defaults to docs/screenshots. Each shot starts
from a fresh profile with the preference values it lists, so it shows what a player with
that profile sees.
"""
import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MENUS = "Game/Canvas/Menus/"
START = [{"network": "on"}, {"until": "LoadLevel", "timeout": 20}, {"wait": 1.5},
         {"click": MENUS + "DailyBonusMenu/Popup/ClaimBtn"}, {"wait": 1.5}]


def solution(n):
    with open(os.path.join(REPO, "assets", "Levels", "Level%d.solution.jsonl" % n)) as f:
        return [json.loads(l) for l in f if l.strip()]


def lose(n, cause):
    with open(os.path.join(REPO, "assets", "Levels", "Level%d.lose-%s.jsonl" % (n, cause))) as f:
        return [json.loads(l) for l in f if l.strip()]


# name -> (preference values, steps before the screenshot)
SHOTS = {
    # Level 1 the first time: the hand teaches the drag.
    "tutorial-hand": ({}, START + [{"wait": 0.5}]),
    # Walls meeting floors (level 2) and the spike strip on its platform (level 3).
    "level2": ({"bestLevel": 2}, START + [{"wait": 0.5}]),
    "level3": ({"bestLevel": 3}, START + [{"wait": 0.5}]),
    # The win screen while the confetti falls, and once it has cleared.
    "win-confetti": ({}, START + solution(1)[:-1] + [{"wait": 2.7}]),
    "win": ({}, START + solution(1) + [{"wait": 4}]),
    # The third win of a round: the bar fills to 60 % under its white label.
    "win-60": ({"winLevel": 2, "bestLevel": 3}, START + solution(3) + [{"wait": 4}]),
    # The fifth win: the skin offer over the win screen.
    "skin-offer": ({"winLevel": 4}, START + solution(1) + [{"wait": 6}]),
    # The lose screen with its yellow Skip button.
    "lose": ({"bestLevel": 3}, START + lose(3, "spike") + [{"wait": 4}]),
    # The daily bonus calendar (a player past level 6 opens the main menu).
    "daily-bonus": ({"bestLevel": 12, "skinUsing": 4}, [{"network": "on"}, {"wait": 10}]),
    # The rate panel at the sixth level start, with a skin other than the first equipped.
    "rate-panel": ({"bestLevel": 6, "skinUsing": 4}, START + [
        {"click": "Game/Canvas/Menus/IngameMenu/Content/SkipBtn"}, {"wait": 2.5},
        {"click": "Game/Canvas/Menus/IngameMenu/Content/SkipBtn"}, {"wait": 2.5},
        {"click": "Game/Canvas/Menus/IngameMenu/Content/SkipBtn"}, {"wait": 2.5},
        {"click": "Game/Canvas/Menus/IngameMenu/Content/SkipBtn"}, {"wait": 2.5},
        {"click": "Game/Canvas/Menus/IngameMenu/Content/SkipBtn"}, {"wait": 3}]),
}


def prefs(data, values):
    db = sqlite3.connect(os.path.join(data, "prefs.db"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    for k, v in values.items():
        db.execute("INSERT INTO prefs VALUES(?, ?)", (k, v))
    db.commit()
    db.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", default="build/dev")
    ap.add_argument("--out", default=os.path.join(REPO, "docs", "screenshots"))
    ap.add_argument("names", nargs="*")
    args = ap.parse_args()
    exe = os.path.join(REPO, args.build, "app", "snoutline")
    os.makedirs(args.out, exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    failed = 0
    for name in args.names or SHOTS:
        values, steps = SHOTS[name]
        data = tempfile.mkdtemp(prefix="snout-screen-")
        if values:
            prefs(data, values)
        out = os.path.join(args.out, name + ".png")
        script = os.path.join(data, "shot.jsonl")
        with open(script, "w") as f:
            for s in steps + [{"screenshot": out}]:
                f.write(json.dumps(s) + "\n")
        res = subprocess.run([exe, "--headless", "--script", script, "--data-dir", data], env=env,
                             capture_output=True, text=True, cwd=REPO)
        print(name, "ok" if res.returncode == 0 else res.stderr[-800:])
        failed += res.returncode != 0
        shutil.rmtree(data, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
