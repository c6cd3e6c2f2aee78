"""The screenshots of the main menu and the decor rooms in docs/screenshots: the game run
headless from seeded profiles, drawn by the off-screen renderer.

    python3 tools/levelcheck/authoring/decorshots.py [--build DIR]
"""
import base64
import json
import os
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile

from common import ROOT

MENUS = "Game/Canvas/Menus/"


def pack(ids):
    """The profile's stored id list: Base64 of a type byte 1 and little-endian int32s."""
    return base64.b64encode(bytes([1]) + b"".join(struct.pack("<i", i) for i in ids)).decode()


def profile(extra):
    # Best level 7 with coins, the calendar taken, the decor tutorial seen.
    kv = {"bestLevel": 7, "coin": 1000, "dailyLogin": 7, "FirstShowTutDecor": 1}
    kv.update(extra)
    return kv


FURNISHED = {"coin": 2350}
for t, item in enumerate([2, 3, 1, 2, 0, 2]):
    FURNISHED["decorItem%dOwned" % (t + 1)] = pack([item])
    FURNISHED["decorItem%dUsing" % (t + 1)] = item


def win_level_7():
    with open(os.path.join(ROOT, "Levels", "Level7.solution.jsonl")) as f:
        solution = [json.loads(l) for l in f if l.strip()]
    return [{"click": MENUS + "MainMenu/PlayBtn"}, {"until": "LoadLevel", "timeout": 5}, {"wait": 1}] + solution + [{"wait": 4}]


def shots(out):
    o = lambda name: os.path.join(out, name)
    return [
        (profile({}), [{"screenshot": o("main-menu-folded.png")}, {"click": MENUS + "MainMenu/Settings/SettingBtn"},
                       {"wait": 0.8}, {"screenshot": o("main-menu-unfolded.png")}]),
        (profile(FURNISHED), [{"screenshot": o("decor-room.png")}, {"click": MENUS + "MainMenu/Bottom/Row/DecorBtn"},
                              {"wait": 1.5}, {"screenshot": o("decor-menu-sofas.png")},
                              {"click": MENUS + "DecorMenu/Board/Tabs/Tab3"}, {"wait": 1.2},
                              {"screenshot": o("decor-menu-pictures.png")}]),
        # A due daily bonus arms the free offer; it comes on the first return home.
        (profile({"lastTimeOpen": "01/02/2020 00:00:00"}),
         win_level_7() + [{"click": MENUS + "WinMenu/Buttons/BackBtn"}, {"wait": 2.5},
                          {"screenshot": o("decor-free-offer.png")}]),
        (profile({"FirstShowTutDecor": 0}), win_level_7() + [{"screenshot": o("decor-tutorial.png")}]),
    ]


def main():
    build = "build/dev"
    if "--build" in sys.argv:
        build = sys.argv[sys.argv.index("--build") + 1]
    repo = os.path.normpath(os.path.join(ROOT, ".."))
    exe = os.path.join(repo, build, "app", "snoutline")
    out_dir = os.path.join(repo, "docs", "screenshots")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    for prefs, steps in shots(out_dir):
        data = tempfile.mkdtemp(prefix="snout-shot-")
        db = sqlite3.connect(os.path.join(data, "prefs.db"))
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
        db.executemany("INSERT INTO prefs VALUES(?, ?)", prefs.items())
        db.commit()
        db.close()
        script = os.path.join(data, "shot.jsonl")
        with open(script, "w") as f:
            for s in [{"network": "on"}, {"wait": 10}] + steps:
                f.write(json.dumps(s) + "\n")
        res = subprocess.run([exe, "--headless", "--script", script, "--data-dir", data], env=env,
                             capture_output=True, text=True)
        names = [os.path.basename(s["screenshot"]) for s in steps if "screenshot" in s]
        print(" ".join(names), "ok" if res.returncode == 0 else res.stderr[-800:])
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
