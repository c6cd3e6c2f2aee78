"""Writes every SVG of the art kit and the file index of docs/art.md.
Run: python3 tools/artcheck/source/build.py  (ART_ROOT overrides the assets folder)."""
import os, sys, re
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import base, dog, make_dog, items, walls, fx, actors, scenes, decor, tutorial, room

def main():
    # dog parts, every skin
    for p in dog.SKINS:
        for n in dog.PARTS: make_dog.part_doc(n, p).save("Sprites/Dog/%s/%s.svg" % (p["name"], n))
        if p.get("pirate"): make_dog.part_doc("hat", p).save("Sprites/Dog/%s/hat.svg" % p["name"])
    make_dog.part_doc("helmet", dog.SKINS[0]).save("Sprites/Dog/helmet.svg")
    items.save_all(); walls.save_all(); fx.save_all(); actors.save_all(); scenes.save_all(); decor.save_all(); tutorial.save_all(); room.save_all()
    print("%d files written under %s" % (len(base.INDEX), base.ROOT))

if __name__ == "__main__":
    main()
