"""The level templates: assets/Levels/LevelN.json with their solution and losing scripts.

    python3 tools/levelcheck/authoring/build_levels.py

Each level is written by hand below as its objects and the nose path that wins it; the
path becomes both the solution script (the pointer follows the nose at its own speed)
and the "Hint" drawing. Run levelcheck afterwards.
"""
from common import (Script, box, call, circle, hint, nested, sprite, wall, write_json, write_lines)

LEVELS = {}


def level(n):
    def deco(fn):
        LEVELS[n] = fn
        return fn
    return deco


class L:
    """One level being written."""

    def __init__(self, n, idBG, speedReturn=3, look="Grass"):
        self.n, self.idBG, self.speedReturn, self.look = n, idBG, speedReturn, look
        self.children = []
        self.solution = Script()
        self.losing = {}
        self.count = {}

    def name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return base if self.count[base] == 1 else "%s%d" % (base, self.count[base])

    def add(self, node):
        self.children.append(node)
        return node["name"]

    def dog(self, x, y, right=True):
        self.dog_pos = (x, y)
        self.dog_right = right
        self.add(nested("Prefabs/Variants/" + dog_variant(self.speedReturn, right), "Dog", (x, y)))

    def floor(self, x, y, length, look=None):
        return self.add(wall(self.name("Floor"), x, y, length, False, look or self.look))

    def wall(self, x, y, length, vertical=False, look=None):
        return self.add(wall(self.name("Wall"), x, y, length, vertical, look or self.look))

    def candy(self, x, y, active=True):
        node = nested("Prefabs/Candy", self.name("Candy"), (x, y))
        if not active:
            node["active"] = False
        return self.add(node)

    def obj(self, prefab, x, y, components=None, name=None, **extra):
        node = nested("Prefabs/" + prefab, self.name(name or prefab), (x, y), **extra)
        if components:
            node["components"] = components
        return self.add(node)

    def spikes(self, x, y, count=1, rot=None):
        """A row of `count` spike tiles centred on (x, y)."""
        names = []
        for i in range(count):
            extra = {}
            px = x + (i - (count - 1) / 2)
            node = nested("Prefabs/Spikes", self.name("Spikes"), (px, y))
            if rot is not None:
                node["transform"]["rotation"] = rot
            names.append(self.add(node))
        return names

    def lose(self, cause, script):
        self.losing[cause] = script

    def write(self):
        node = {"name": "Level%d" % self.n,
                "components": [{"type": "LevelController", "fields": {"idBG": self.idBG}}],
                "children": self.children + [hint(self.solution.paths)]}
        write_json("Levels/Level%d.json" % self.n, node)
        write_lines("Levels/Level%d.solution.jsonl" % self.n, self.solution.steps)
        for cause, script in self.losing.items():
            write_lines("Levels/Level%d.lose-%s.jsonl" % (self.n, cause), script.steps)


def dog_variant(speed_return, right):
    """A nested prefab's component fields cannot be overridden, so a level nests the dog
    variant with its return speed and facing: Prefabs/Variants/Dog_<speed>_<R|L>."""
    import json
    import os
    from common import ROOT
    variant = "Dog_%d_%s" % (speed_return, "R" if right else "L")
    base = json.load(open(os.path.join(ROOT, "Prefabs", "Dog.json")))
    dc = next(c for c in base["components"] if c["type"] == "DogController")
    dc["fields"]["speedReturn"] = speed_return
    dc["fields"]["startRight"] = right
    write_json("Prefabs/Variants/%s.json" % variant, base)
    return variant


# ---- the levels ---------------------------------------------------------------------------

@level(1)
def level1():
    """Drag to the right: the nose reaches the candy."""
    v = L(1, idBG=0)
    v.floor(-2.5, -1.25, 5.0)
    v.dog(-1.0, 0.0)
    v.candy(1.3, 0.0)
    v.solution.stroke([(-1.0, 0.0), (1.7, 0.0)]).finish()
    return v


@level(2)
def level2():
    """Walls stop the nose: go up and over."""
    v = L(2, idBG=0)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(0.25, -3.5, 4.5, vertical=True)
    v.candy(1.6, -2.6)
    v.solution.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, 2.0), (1.6, 2.0), (1.6, -2.9)]).finish()
    return v


@level(3)
def level3():
    """Spikes end the level: two candies, each reached around the spikes."""
    v = L(3, idBG=2)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(0.5, -3.5, 1.0, vertical=True)
    v.spikes(0.5, -2.3)
    v.candy(1.7, -2.6)
    v.wall(0.0, 0.25, 2.5)
    v.spikes(0.75, 0.7, 2)
    v.candy(1.9, 1.0)
    v.solution.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -1.0), (1.7, -1.0), (1.7, -2.9)])
    v.solution.wait(0.8)
    v.solution.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 2.2), (1.9, 2.2), (1.9, 0.9)]).finish()
    lose = Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -1.4), (0.5, -1.4), (0.5, -2.3)]).finish()
    v.lose("spike", lose)
    return v


if __name__ == "__main__":
    import sys
    wanted = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in wanted:
        LEVELS[n]().write()
        print("Level%d written" % n)
