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
    v.wall(0.6, -3.5, 4.5, vertical=True)
    v.candy(1.8, -2.6)
    v.solution.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, 2.0), (1.8, 2.0), (1.8, -2.9)]).finish()
    return v


@level(3)
def level3():
    """Spikes end the level: two candies, each reached around the spikes."""
    v = L(3, idBG=2)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(0.8, -3.5, 1.0, vertical=True)
    v.spikes(0.8, -2.3)
    v.candy(1.7, -2.6)
    v.wall(-0.25, 0.25, 2.5)
    v.spikes(0.75, 0.7, 2)
    v.candy(1.9, 1.0)
    v.solution.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -1.0), (1.7, -1.0), (1.7, -2.9)])
    v.solution.wait(0.8)
    v.solution.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, 2.2), (1.9, 2.2), (1.9, 0.9)]).finish()
    lose = Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -1.4), (0.8, -1.4), (0.8, -2.3)]).finish()
    v.lose("spike", lose)
    return v


@level(4)
def level4():
    """Wooden boxes break under the nose; one of them sends it home."""
    v = L(4, idBG=2, look="Wood")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.obj("WoodBox", 0.4, -3.05, [{"type": "WoodBox", "fields": {"canReturn": False}}])
    v.obj("WoodBox", 0.4, -2.15, [{"type": "WoodBox", "fields": {"canReturn": False}}])
    v.candy(1.8, -2.5)
    v.wall(0.0, 1.0, 2.5)
    v.obj("WoodBox", 0.6, 1.68, [{"type": "WoodBox", "fields": {"canReturn": True}}])
    v.candy(1.9, 1.68)
    v.solution.stroke([(-1.0, -2.5), (2.1, -2.5)])
    v.solution.wait(0.8)
    top = [(-1.0, -2.5), (-0.5, -2.5), (-0.5, 1.68), (2.2, 1.68)]
    v.solution.stroke(top)
    v.solution.wait(1.5)
    v.solution.stroke(top).finish()
    return v


@level(5)
def level5():
    """A switch opens the door to the candy."""
    v = L(5, idBG=1, look="Wood")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(1.0, -1.25, 1.75)
    v.add({"prefab": "Prefabs/Door", "name": "Door", "transform": {"position": [0.75, -2.5]},
           "components": [{"type": "Door", "fields": {"targetPos": [0, 1.9, 0], "duration": 1.0,
                                                       "door": "Door/Leaf",
                                                       "col2D": {"path": "Door/Leaf", "type": "BoxCollider2D"}}}]})
    v.candy(1.8, -2.5)
    v.obj("Switch", 1.8, -0.72, [{"type": "Switch", "fields": {
        "lever": "Switch/Pivot/Lever", "evt": [call("Door", "Door", "Move")]}}])
    v.solution.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, -0.45), (2.1, -0.45)])
    v.solution.wait(1.2)
    v.solution.stroke([(-1.0, -2.5), (2.1, -2.5)]).finish()
    return v


def saw(v, name, x, y, target, axis_x, duration, track_to):
    """A moving saw with its track drawn from its start to the far end."""
    return v.add({"prefab": "Prefabs/Saw", "name": name, "transform": {"position": [x, y]},
                  "components": [{"type": "Saw", "fields": {
                      "targetPos": target, "isAxisX": axis_x, "duration": duration,
                      "notice": name + "/Notice", "graphic": name + "/Graphic",
                      "line": {"path": name + "/Track", "type": "LineRenderer"},
                      "audioSource": {"path": name, "type": "AudioSource"}}}]})


@level(6)
def level6():
    """A saw runs along its track after its warning sign: cross while it rests far away."""
    v = L(6, idBG=3, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    saw(v, "Saw", -2.0, 0.0, 2.0, True, 3.0, 2.0)
    v.wall(0.5, 1.75, 2.0)
    v.candy(1.8, 2.5)
    v.spikes(1.4, -3.3, 2)
    # The saw runs out from 1 s to 3 s and rests at the far end until 8 s.
    v.solution.wait(3.2)
    v.solution.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.6), (2.1, 2.6)]).finish()
    lose = Script().wait(0.98).stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.6)]).finish()
    v.lose("saw", lose)
    return v


@level(7)
def level7():
    """A helmet lets the nose knock out an enemy; without it the enemy wins."""
    v = L(7, idBG=0, look="Grass")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(0.0, 0.25, 2.0)
    v.obj("Helmet", 1.0, 0.95)
    v.obj("Enemy", 0.85, -3.5)
    v.wall(1.25, -1.25, 1.5)
    v.candy(2.0, -2.5)
    v.solution.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 0.95), (1.4, 0.95)])
    v.solution.wait(1.0)
    v.solution.stroke([(-1.0, -2.5), (2.3, -2.5)]).finish()
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.3, -2.5)]).finish())
    return v


def laser(v, name, x, y, rot, auto, blocks=("Wall", "Character", "Player")):
    return v.add({"prefab": "Prefabs/Laser", "name": name, "transform": {"position": [x, y], "rotation": rot},
                  "components": [{"type": "Lazer", "fields": {
                      "autoStart": auto, "pointStart": name + "/Start",
                      "lineRenderer": {"path": name, "type": "LineRenderer"},
                      "layerMaskBlockLaser": list(blocks),
                      "hitVfx": {"path": name + "/Sparks", "type": "ParticleSystem"}}}]})


@level(8)
def level8():
    """Lasers: go round the beam, then a switch turns a second laser on the enemy."""
    v = L(8, idBG=3, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.wall(2.55, -3.5, 6.5, vertical=True)
    v.dog(-1.0, -2.5)
    laser(v, "Laser", -2.3, -0.7, 0, True)
    v.wall(0.0, -1.5, 1.5, vertical=True)
    v.add(wall("Block", 0.7, -3.25, 0.5, look="Stone"))
    laser(v, "Laser2", 2.0, -3.2, 180, False)
    v.obj("EnemyCrab", 1.5, -3.5, name="Enemy")
    v.candy(0.8, 0.4)
    v.wall(1.0, 0.75, 1.25)
    v.obj("Switch", 1.7, 1.27, [{"type": "Switch", "fields": {
        "lever": "Switch/Pivot/Lever", "evt": [call("Laser2", "Lazer", "Play")]}}])
    v.candy(2.05, -2.5)
    v.solution.stroke([(-1.0, -2.5), (0.8, -2.5), (0.8, 1.45), (2.1, 1.45)])
    v.solution.wait(1.2)
    v.solution.stroke([(-1.0, -2.5), (2.2, -2.5)]).finish()
    v.lose("laser", Script().stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, 0.0)]).finish())
    return v


def door(v, name, x, y, lift, duration=1.0):
    return v.add({"prefab": "Prefabs/Door", "name": name, "transform": {"position": [x, y]},
                  "components": [{"type": "Door", "fields": {
                      "targetPos": [0, lift, 0], "duration": duration, "door": name + "/Leaf",
                      "col2D": {"path": name + "/Leaf", "type": "BoxCollider2D"}}}]})


def switch(v, x, y, calls):
    name = v.name("Switch")
    v.add({"prefab": "Prefabs/Switch", "name": name, "transform": {"position": [x, y]},
           "components": [{"type": "Switch", "fields": {"lever": name + "/Pivot/Lever", "evt": calls}}]})
    return name


def rope(v, x, y, calls):
    name = v.name("Rope")
    v.add({"prefab": "Prefabs/RopeHang", "name": name, "transform": {"position": [x, y]},
           "components": [{"type": "Rope", "fields": {"cutEvent": calls}}]})
    return name


def anvil(v, x, y, move_to=None, duration=2.0):
    name = v.name("Anvil")
    fields = {"rigid2D": {"path": name, "type": "Rigidbody2D"}, "isMove": move_to is not None,
              "targetPos": [move_to[0], move_to[1], 0] if move_to else [x, y, 0], "duration": duration}
    v.add({"prefab": "Prefabs/Anvil", "name": name, "transform": {"position": [x, y]},
           "components": [{"type": "Anvil", "fields": fields}]})
    return name


@level(9)
def level9():
    """A pin blocks the shaft: pull it, then go down past the poison for the candy."""
    v = L(9, idBG=1, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.wall(-2.5, -0.25, 2.0)
    v.dog(-1.2, 1.0)
    v.wall(0.4, -3.5, 2.0, vertical=True)
    v.wall(0.4, -0.5, 1.5, vertical=True)
    v.wall(2.55, -3.5, 5.0, vertical=True)
    v.add({"prefab": "Prefabs/Pin", "name": "Pin", "transform": {"position": [1.35, -1.0]},
           "components": [{"type": "Pin", "fields": {"targetPos": [2.85, -1.0, 0], "duration": 0.6}}]})
    v.candy(1.5, -3.0)
    v.obj("Poison", -1.6, -3.35)
    v.obj("Poison", -0.4, -3.35)
    v.obj("PoisonBottle", 1.2, 1.5)
    v.wall(0.75, 0.85, 1.0)
    v.solution.stroke([(-1.2, 1.0), (-0.2, 1.0), (-0.2, -1.0), (0.6, -1.0)])
    v.solution.wait(1.0)
    v.solution.stroke([(-1.2, 1.0), (-0.2, 1.0), (-0.2, -1.0), (1.5, -1.0), (1.5, -3.2)]).finish()
    v.lose("poison", Script().stroke([(-1.2, 1.0), (-0.2, 1.0), (-0.2, -3.4)], settle=0.5).finish())
    return v


@level(10)
def level10():
    """No candy: one touch sets off a chain of bombs that gets both enemies."""
    v = L(10, idBG=2, look="Grass")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.add(wall("Block", 0.7, -3.25, 0.5, look="Stone"))
    bomb = [{"type": "Bomb", "fields": {"radius": 2.5}}]
    v.obj("Bomb", 0.7, -2.55, bomb)
    v.obj("Enemy", 1.6, -3.5)
    v.wall(0.75, -1.75, 1.75)
    v.obj("Bomb", 1.2, -1.05, bomb)
    v.wall(-0.5, 0.75, 1.75)
    v.obj("Bomb", 1.0, 1.45, bomb)
    v.obj("EnemyCrab", 0.3, 1.0, name="Enemy")
    v.solution.stroke([(-1.0, -2.5), (1.1, -2.5)]).finish()
    return v


@level(11)
def level11():
    """Cut the rope: the anvil falls on the enemy guarding the candy."""
    v = L(11, idBG=0, look="Grass", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.wall(2.55, -3.5, 4.0, vertical=True)
    v.dog(-1.0, -2.5)
    a = anvil(v, 1.3, -0.8)
    rope(v, 1.3, 1.6, [call(a, "Anvil", "ActiveRigidbody")])
    v.obj("Enemy", 1.3, -3.5)
    v.candy(2.15, -2.6)
    anvil(v, -1.6, 3.2, move_to=(0.8, 3.2), duration=2.0)
    v.solution.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 0.6), (2.0, 0.6)])
    v.solution.wait(1.5)
    v.solution.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, -1.6), (2.15, -1.6), (2.15, -2.8)]).finish()
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.3, -2.5)]).finish())
    return v


@level(12)
def level12():
    """Two switches: one opens the door, the other fires at the bunny."""
    v = L(12, idBG=1, look="Wood", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.wall(2.55, -3.5, 7.0, vertical=True)
    v.dog(-1.0, -2.5)
    v.wall(1.0, -1.25, 1.75)
    door(v, "Door", 0.75, -2.5, 1.9)
    v.candy(1.8, -2.5)
    v.wall(-2.5, 0.75, 1.75)
    v.obj("Character", -1.7, 1.0)
    laser(v, "Laser", 2.05, 1.7, 180, False)
    switch(v, 1.8, -0.72, [call("Door", "Door", "Move")])
    v.wall(1.0, 2.4, 1.55)
    switch(v, 1.8, 2.92, [call("Laser", "Lazer", "Play")])
    v.solution.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, -0.45), (2.1, -0.45)])
    v.solution.wait(1.2)
    v.solution.stroke([(-1.0, -2.5), (2.1, -2.5)]).finish()
    v.lose("character", Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 3.1), (2.1, 3.1)]).finish())
    return v


@level(13)
def level13():
    """Push the stone down on the enemy, open the gift, then take the candy."""
    v = L(13, idBG=3, look="Stone", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(-0.25, -1.75, 1.0)
    v.wall(1.85, -1.75, 1.0)
    v.wall(2.55, -1.5, 5.0, vertical=True)
    v.obj("Enemy", 1.3, -3.5)
    v.candy(2.15, -2.7)
    v.wall(-0.1, 0.25, 1.0)
    v.obj("Stone", 0.5, 0.92, [{"type": "Stone", "fields": {"force": [75, 0], "rb2D": {"path": "Stone", "type": "Rigidbody2D"}}}])
    v.wall(2.05, -1.25, 2.5, vertical=True)
    v.wall(-2.5, 2.25, 1.5)
    v.obj("Gift", -1.9, 3.02, [{"type": "Gift", "fields": {"isReward": False, "closeObj": "Gift/Close",
                                                           "openObj": "Gift/Open", "rewardObj": "Gift/Reward"}}])
    v.solution.stroke([(-1.0, -2.5), (-0.55, -2.5), (-0.55, 0.92), (0.6, 0.92)])
    v.solution.wait(2.0)
    v.solution.stroke([(-1.0, -2.5), (-0.55, -2.5), (-0.55, 3.0), (-2.0, 3.0)])
    v.solution.wait(1.0)
    v.solution.stroke([(-1.0, -2.5), (2.35, -2.5)]).finish()
    return v


@level(14)
def level14():
    """A switch slides the spike bar away, a rope lifts the saw bar, an iron spins."""
    v = L(14, idBG=0, look="Stone", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(0.25, -1.25, 2.5)
    v.wall(2.55, -1.0, 4.5, vertical=True)
    v.add({"prefab": "Prefabs/SpikeBar", "name": "SpikeBar", "transform": {"position": [1.2, -2.45], "rotation": 90},
           "components": [{"type": "BarPyke", "fields": {"targetPos": [3.6, -2.45, 0], "duration": 1.0}}]})
    v.candy(2.0, -2.5)
    v.add({"prefab": "Prefabs/SawBar", "name": "SawBar", "transform": {"position": [0.9, 2.3], "rotation": 90},
           "components": [{"type": "BarSaw", "fields": {"isAxisX": False, "duration": 0.8}}]})
    v.candy(2.0, 2.6)
    v.wall(-2.5, 0.75, 1.5)
    switch(v, -1.5, 1.27, [call("SpikeBar", "BarPyke", "Move")])
    v.add({"prefab": "Prefabs/IronBar", "name": "Iron", "transform": {"position": [-2.3, 2.2], "rotation": 90},
           "components": [{"type": "IronRotate", "fields": {"speedRotate": 120, "rb2D": {"path": "Iron", "type": "Rigidbody2D"}}}]})
    rope(v, 0.2, 3.5, [call("SawBar", "BarSaw", "Move", 5.6)])
    crab = v.obj("EnemyCrab", 1.6, -1.0, [{"type": "ZombieController"}], name="Zombie")
    v.solution.stroke([(-1.0, -2.5), (-0.55, -2.5), (-0.55, 1.45), (-2.0, 1.45)])
    v.solution.wait(1.2)
    v.solution.stroke([(-1.0, -2.5), (-0.55, -2.5), (-0.55, 2.6), (0.3, 2.6)])
    v.solution.wait(1.2)
    v.solution.stroke([(-1.0, -2.5), (2.3, -2.5)])
    v.solution.wait(1.0)
    v.solution.stroke([(-1.0, -2.5), (-0.55, -2.5), (-0.55, 2.6), (2.2, 2.6)]).finish()
    v.lose("spike", Script().stroke([(-1.0, -2.5), (2.3, -2.5)]).finish())
    return v


@level(15)
def level15():
    """Everything together: helmet, pin and door, a saw, a bunny to keep safe."""
    v = L(15, idBG=3, look="Stone", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.wall(2.55, -3.5, 4.0, vertical=True)
    v.dog(-1.0, -2.5)
    v.wall(0.95, -1.25, 1.75)
    # This door sinks into the double floor: the way above it stays free.
    v.floor(-2.5, -4.25, 5.0)
    v.floor(-2.5, -4.75, 5.0)
    door(v, "Door", 1.2, -2.5, -2.15)
    v.candy(2.1, -2.5)
    v.obj("Enemy", 1.9, -1.0)
    v.candy(2.25, -0.3)
    v.wall(0.75, 0.75, 1.8)
    v.obj("CharacterChick", 1.45, 1.0, name="Chick")
    a = anvil(v, 1.45, 2.9)
    rope(v, 1.45, 5.3, [call(a, "Anvil", "ActiveRigidbody")])
    v.obj("Gift", 2.2, 1.52, [{"type": "Gift", "fields": {"isReward": True, "closeObj": "Gift/Close",
                                                          "openObj": "Gift/Open", "rewardObj": "Gift/Reward"}}])
    v.wall(-2.5, 1.6, 1.5)
    v.obj("Helmet", -1.3, 2.3)
    v.add({"prefab": "Prefabs/Pin", "name": "Pin", "transform": {"position": [-2.65, 2.3], "rotation": 180},
           "components": [{"type": "Pin", "fields": {"targetPos": [-3.6, 2.3, 0], "duration": 0.6,
                                                     "evt": [call("Door", "Door", "Move")]}}]})
    saw(v, "Saw", 0.9, 3.0, -2.2, True, 3.0, -2.2)
    v.candy(-0.1, 3.45)
    v.spikes(0.8, -3.3)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 2.3), (-2.1, 2.3)])
    s.wait(1.0)
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, -0.3), (2.45, -0.3)])
    s.wait(0.8)
    s.stroke([(-1.0, -2.5), (2.35, -2.5)])
    s.wait(0.8)
    # The saw runs during [1, 3] + 7k and back during [8, 10] + 7k: cross its track in a rest.
    t = s.elapsed()
    cross = t + 1.55
    k = max(0, int((cross - 1) // 7))
    while True:
        runs = [(1 + 7 * k, 3 + 7 * k), (8 + 7 * k, 10 + 7 * k)]
        bad = [r for r in runs if r[0] - 0.4 < cross < r[1] + 0.3]
        if not bad:
            break
        cross = bad[0][1] + 0.3
        k = max(0, int((cross - 1) // 7))
    s.wait(cross - 1.55 - t)
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 3.45), (0.15, 3.45)]).finish()
    v.lose("character", Script().wait(2.2).stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 4.4), (2.3, 4.4)]).finish())
    return v



# ---- levels 16 to 50: each mechanic again on its own, then combined ----------------------

def pin(v, x, y, to, rot=None, calls=None, duration=0.6):
    name = v.name("Pin")
    node = {"prefab": "Prefabs/Pin", "name": name, "transform": {"position": [x, y]},
            "components": [{"type": "Pin", "fields": {"targetPos": [to[0], to[1], 0], "duration": duration}}]}
    if rot is not None:
        node["transform"]["rotation"] = rot
    if calls:
        node["components"][0]["fields"]["evt"] = calls
    v.add(node)
    return name


def gift(v, x, y, reward=False):
    name = v.name("Gift")
    v.add({"prefab": "Prefabs/Gift", "name": name, "transform": {"position": [x, y]},
           "components": [{"type": "Gift", "fields": {"isReward": reward, "closeObj": name + "/Close",
                                                       "openObj": name + "/Open", "rewardObj": name + "/Reward"}}]})
    return name


def stone(v, x, y, force=(75, 0)):
    name = v.name("Stone")
    v.add({"prefab": "Prefabs/Stone", "name": name, "transform": {"position": [x, y]},
           "components": [{"type": "Stone", "fields": {"force": list(force),
                                                        "rb2D": {"path": name, "type": "Rigidbody2D"}}}]})
    return name


def iron(v, x, y, rot=0, speed=120):
    name = v.name("Iron")
    v.add({"prefab": "Prefabs/IronBar", "name": name, "transform": {"position": [x, y], "rotation": rot},
           "components": [{"type": "IronRotate", "fields": {"speedRotate": speed,
                                                             "rb2D": {"path": name, "type": "Rigidbody2D"}}}]})
    return name


def bomb(v, x, y, radius=2.5):
    return v.obj("Bomb", x, y, [{"type": "Bomb", "fields": {"radius": radius}}])


def box_(v, x, y, back=False):
    return v.obj("WoodBox", x, y, [{"type": "WoodBox", "fields": {"canReturn": back}}])


def spike_bar(v, x, y, to, rot=90, duration=1.0):
    name = v.name("SpikeBar")
    v.add({"prefab": "Prefabs/SpikeBar", "name": name, "transform": {"position": [x, y], "rotation": rot},
           "components": [{"type": "BarPyke", "fields": {"targetPos": [to[0], to[1], 0], "duration": duration}}]})
    return name


def saw_bar(v, x, y, axis_x=False, rot=90, duration=0.8):
    name = v.name("SawBar")
    v.add({"prefab": "Prefabs/SawBar", "name": name, "transform": {"position": [x, y], "rotation": rot},
           "components": [{"type": "BarSaw", "fields": {"isAxisX": axis_x, "duration": duration}}]})
    return name


def saw_wait(start, saws):
    """How long to wait from `start` so that a stroke begun then crosses each saw's track
    while the saw rests. `saws` lists (duration, cross, margin): the saw's duration, the
    seconds from the press to the tip crossing its track, the time kept clear around it.
    A saw runs during [1, D] and [D + 5, 2D + 4] of its 2(D + 4) second cycle."""
    t = start
    for _ in range(1000):
        ok = True
        for d, cross, margin in saws:
            c = t + cross
            period = 2 * (d + 4)
            ph = c % period
            for a, b in ((1, d), (d + 5, 2 * d + 4)):
                if a - margin < ph < b + margin:
                    ok = False
        if ok:
            return t - start
        t += 0.05
    raise ValueError("no rest in the saw cycles")


def saw_at(t, a, b, d):
    """Where a saw with start a, far end b and duration d is on its axis at time t."""
    ph = t % (2 * (d + 4))
    if ph < 1:
        return a
    if ph < d:
        return a + (b - a) * (ph - 1) / (d - 1)
    if ph < d + 5:
        return b
    if ph < 2 * d + 4:
        return b + (a - b) * (ph - d - 5) / (d - 1)
    return a


def clear_wait(start, checks, window=0.25):
    """How long to wait from `start` so that a stroke begun then passes each point while
    its saw is far: `checks` lists (saw, offset, clearance), saw being (a, b, d, fixed,
    axis_x, px, py): the saw's start, far end, duration, its fixed coordinate, whether it
    runs along x, and the point the tip passes `offset` seconds after the press."""
    t = start
    for _ in range(2000):
        ok = True
        for (a, b, d, fixed, axis_x, px, py), offset, clearance in checks:
            for k in range(-5, 6):
                tt = t + offset + window * k / 5
                c = saw_at(tt, a, b, d)
                sx, sy = (c, fixed) if axis_x else (fixed, c)
                if (sx - px) ** 2 + (sy - py) ** 2 < clearance ** 2:
                    ok = False
        if ok:
            return t - start
        t += 0.05
    raise ValueError("the saws never leave the way clear")


@level(16)
def level16():
    """One stroke eats three candies: wind up through the shelves, high over the spikes."""
    v = L(16, idBG=0, look="Grass")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(-2.5, -1.25, 3.8)
    v.spikes(-0.6, -0.8, 2)
    v.wall(-1.3, 1.0, 3.8)
    v.candy(0.9, -2.5)
    v.candy(-0.2, 0.0)
    v.candy(0.9, 2.3)
    path = [(-1.0, -2.5), (1.95, -2.5), (1.95, 0.0), (-1.95, 0.0), (-1.95, 2.3), (1.3, 2.3)]
    v.solution.stroke(path).finish()
    v.lose("spike", Script().stroke([(-1.0, -2.5), (1.95, -2.5), (1.95, 0.0), (-0.6, 0.0), (-0.6, -1.0)]).finish())
    return v


@level(17)
def level17():
    """Wooden boxes look like walls but break: the short way goes through them; the red-banded
    return box ends a stroke, so the candy behind it takes a second one."""
    v = L(17, idBG=2, look="Wood")
    v.floor(-2.5, -3.75, 5.0)
    v.floor(0.0, -0.25, 2.5)
    v.dog(1.2, 1.0, right=False)
    for y in (-3.05, -2.15, -1.25):
        box_(v, -0.4, y)
    v.candy(-1.9, -2.5)
    box_(v, 1.6, -2.5, back=True)
    v.candy(2.2, -2.5)
    v.candy(-1.9, 1.0)
    s = v.solution
    s.stroke([(1.2, 1.0), (-1.9, 1.0), (-1.9, -2.5), (2.4, -2.5)])
    s.wait(1.5)
    s.stroke([(1.2, 1.0), (-0.6, 1.0), (-0.6, -2.5), (2.4, -2.5)]).finish()
    return v


@level(18)
def level18():
    """Spikes line the slot in the ceiling: go through its middle, not its edge."""
    v = L(18, idBG=2, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(-2.5, -0.5, 2.1)
    v.wall(0.4, -0.5, 2.1)
    v.spikes(-0.95, -0.05)
    v.spikes(0.95, -0.05)
    v.spikes(1.3, -3.3, 2)
    v.candy(1.9, -2.4)
    v.wall(1.0, 1.75, 1.5)
    v.candy(1.75, 2.45)
    v.candy(-1.6, 1.2)
    s = v.solution
    s.stroke([(-1.0, -2.5), (2.3, -2.5)])
    s.wait(1.0)
    s.stroke([(-1.0, -2.5), (0.0, -2.5), (0.0, 1.2), (-2.1, 1.2)])
    s.wait(1.5)
    s.stroke([(-1.0, -2.5), (0.0, -2.5), (0.0, 2.55), (2.4, 2.55)]).finish()
    v.lose("spike", Script().stroke([(-1.0, -2.5), (0.0, -2.5), (0.0, 0.05), (-1.5, 0.05)]).finish())
    return v


@level(19)
def level19():
    """No candy, two enemies: the helmet is up the long way; the short way to the cat loses."""
    v = L(19, idBG=0, look="Grass")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(0.3, 0.25, 2.2)
    v.obj("EnemyCrab", 1.3, 0.5, name="Enemy")
    v.obj("Helmet", -0.5, 2.4)
    v.obj("Enemy", 1.5, -3.5)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 2.7), (1.3, 2.7), (1.3, 1.1)])
    s.wait(1.5)
    s.stroke([(-1.0, -2.5), (2.2, -2.5)]).finish()
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.2, -2.5)]).finish())
    return v


@level(20)
def level20():
    """Switch, door, switch, door: the first switch opens the room of the second, which
    opens the candy's."""
    v = L(20, idBG=1, look="Wood")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(1.0, -1.25, 1.75)
    door(v, "DoorB", 0.75, -2.5, 1.9)
    v.candy(1.8, -2.5)
    v.wall(0.55, 0.75, 2.2)
    door(v, "DoorA", 0.75, 2.0, 1.9)
    v.wall(1.0, 3.25, 1.75)
    switch(v, 1.9, 1.28, [call("DoorB", "Door", "Move")])
    v.wall(-2.5, 1.75, 1.0)
    switch(v, -2.0, 2.28, [call("DoorA", "Door", "Move")])
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.45), (-2.3, 2.45)])
    s.wait(1.2)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.5), (2.2, 1.5)])
    s.wait(1.2)
    s.stroke([(-1.0, -2.5), (2.1, -2.5)]).finish()
    return v



@level(21)
def level21():
    """Two ropes, two anvils, two cats, no candy: cut each rope over its cat, and keep the
    nose off the anvils."""
    v = L(21, idBG=0, look="Grass", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.obj("Enemy", 1.5, -3.5)
    a = anvil(v, 1.5, -0.7)
    rope(v, 1.5, 1.6, [call(a, "Anvil", "ActiveRigidbody")])
    v.wall(-2.5, 0.25, 1.6)
    v.obj("Enemy", -1.8, 0.5)
    b = anvil(v, -1.8, 2.3)
    rope(v, -1.8, 3.9, [call(b, "Anvil", "ActiveRigidbody")])
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.3, -2.5), (-0.3, 0.9), (2.3, 0.9)])
    s.wait(1.5)
    s.stroke([(-1.0, -2.5), (-0.3, -2.5), (-0.3, 3.1), (-2.3, 3.1)]).finish()
    v.lose("anvil", Script().stroke([(-1.0, -2.5), (-0.3, -2.5), (-0.3, -0.7), (1.5, -0.7)]).finish())
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.3, -2.5)]).finish())
    return v


@level(22)
def level22():
    """Pins bar the shaft: pull the first from outside, then the second from inside, each
    pull ends the stroke."""
    v = L(22, idBG=1, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.1, -2.5)
    v.wall(0.55, -3.5, 3.5, vertical=True)
    v.wall(0.55, 1.0, 1.0, vertical=True)
    v.wall(2.75, -3.5, 5.5, vertical=True)
    pin(v, 1.65, 0.5, (3.3, 0.5))
    pin(v, 1.6, -1.5, (3.5, -1.5), rot=180)
    v.candy(2.3, -0.5)
    v.candy(2.3, -2.9)
    v.candy(-1.5, 2.6)
    s = v.solution
    s.stroke([(-1.1, -2.5), (-0.4, -2.5), (-0.4, 0.5), (1.25, 0.5)])
    s.home(v.speedReturn)
    s.stroke([(-1.1, -2.5), (-0.4, -2.5), (-0.4, 2.6), (2.3, 2.6), (2.3, -1.6)], hold=0.4)
    s.home(v.speedReturn)
    s.stroke([(-1.1, -2.5), (-0.4, -2.5), (-0.4, 2.6), (2.3, 2.6), (2.3, -3.1)])
    s.home(v.speedReturn)
    s.stroke([(-1.1, -2.5), (-0.5, -2.5), (-0.5, 2.6), (-1.9, 2.6)]).finish()
    return v


@level(23)
def level23():
    """No candy, three enemies out of reach: two bombs, each touched sets off what lies
    around it; the cat on the left ledge is one the nose must not meet."""
    v = L(23, idBG=2, look="Grass")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(0.6, -3.5, 2.0, vertical=True)
    v.wall(0.6, -1.25, 1.9)
    v.obj("Enemy", 1.6, -3.5)
    v.wall(0.4, 1.25, 2.1)
    v.obj("EnemyCrab", 1.5, 1.5, name="Enemy")
    v.wall(-2.5, 1.25, 1.3)
    v.obj("Enemy", -1.9, 1.5)
    bomb(v, 1.6, -0.55)
    bomb(v, -0.55, 2.7)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.2, -2.5), (-0.2, -0.55), (1.6, -0.55)])
    s.wait(1.0)
    s.stroke([(-1.0, -2.5), (-0.2, -2.5), (-0.2, 2.7), (-0.6, 2.7)]).finish()
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (-0.2, -2.5), (-0.2, 2.05), (-1.7, 2.05)]).finish())
    return v


@level(24)
def level24():
    """Poison: the candy on the ledge sits between two bottles, reached only straight down
    the gap; the puddles wait below for a nose that dips."""
    v = L(24, idBG=1, look="Wood")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.obj("Poison", 0.95, -3.35)
    v.obj("Poison", 2.15, -3.35)
    v.wall(0.2, -1.25, 2.3)
    v.obj("PoisonBottle", 0.7, -0.6)
    v.obj("PoisonBottle", 2.0, -0.6)
    v.candy(1.35, -0.6)
    v.candy(1.9, -2.5)
    v.obj("PoisonBottle", -1.6, 2.5)
    v.candy(-1.6, 1.6)
    s = v.solution
    s.stroke([(-1.0, -2.5), (2.3, -2.5)])
    s.wait(1.0)
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 0.7), (1.35, 0.7), (1.35, -0.6)])
    s.wait(1.2)
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 1.6), (-2.0, 1.6)]).finish()
    v.lose("poison", Script().stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, -0.6), (0.9, -0.6)]).finish())
    return v


@level(25)
def level25():
    """A stone rolls away from the side the nose touches: to drop it on the cat guarding
    the candy's low den, come at it from the right."""
    v = L(25, idBG=3, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.wall(1.0, 1.25, 1.75)
    v.dog(1.3, 2.5, right=False)
    v.wall(-1.2, -0.25, 1.2)
    v.wall(0.0, -3.5, 3.25, vertical=True)
    v.wall(-1.2, -2.1, 1.2)
    stone(v, -0.5, 0.42)
    v.obj("Enemy", -1.5, -3.5)
    v.candy(-0.6, -2.95)
    s = v.solution
    s.stroke([(1.3, 2.5), (0.5, 2.5), (0.5, 0.42), (-0.3, 0.42)])
    s.wait(2.5)
    s.stroke([(1.3, 2.5), (-2.2, 2.5), (-2.2, -2.95), (-0.4, -2.95)]).finish()
    v.lose("enemy", Script().stroke([(1.3, 2.5), (-2.2, 2.5), (-2.2, -2.95), (-0.4, -2.95)]).finish())
    return v


@level(26)
def level26():
    """An iron bar closes the shaft: touch it and it spins for good, a gate the nose passes
    off its middle, waiting while the bar sweeps by."""
    v = L(26, idBG=3, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(0.25, -1.0, 4.5, vertical=True)
    v.wall(2.55, -3.5, 7.0, vertical=True)
    iron(v, 1.4, 0.3)
    v.candy(1.95, 1.9)
    v.candy(1.95, 3.1)
    s = v.solution
    s.stroke([(-1.0, -2.5), (1.95, -2.5), (1.95, -0.3)], hold=0.2)
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (1.95, -2.5), (1.95, 3.3)], hold=1.5).finish()
    return v


@level(27)
def level27():
    """A gift sends the nose home like any object, and the level ends with its last candy:
    open the gifts first, then eat the candy past the one on the floor."""
    v = L(27, idBG=0, look="Grass")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(0.0, -1.0, 2.5)
    gift(v, 0.8, -3.0)
    v.candy(2.0, -2.7)
    v.wall(-2.5, 1.5, 1.3)
    gift(v, -1.9, 2.3, reward=True)
    gift(v, 1.6, -0.25)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 2.3), (-1.6, 2.3)], hold=0.2)
    s.home(v.speedReturn)
    s.advert()  # the rewarded gift's advert, watched to its end
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, -0.25), (1.3, -0.25)], hold=0.2)
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, -2.05), (2.3, -2.05)]).finish()
    return v


@level(28)
def level28():
    """Two saws cross the only way up, on cycles of their own: start when both will be
    resting as the nose passes."""
    v = L(28, idBG=3, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    saw(v, "Saw", -2.2, 0.0, 2.2, True, 2.0, 2.2)
    saw(v, "Saw2", 2.2, 2.0, -2.2, True, 3.0, -2.2)
    v.wall(1.0, 1.0, 1.5)
    v.candy(1.8, 1.55)
    v.candy(1.8, 3.3)
    v.wall(-2.5, 1.0, 1.2)
    v.spikes(-1.9, 1.45)
    s = v.solution
    # The tip crosses the first track 0.8 s after the press, the second 1.3 s after.
    s.wait(saw_wait(0.0, [(2.0, 0.8, 0.45), (3.0, 1.3, 0.45)]))
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 3.3), (2.1, 3.3)])
    s.home(v.speedReturn)
    t = s.elapsed()
    s.wait(saw_wait(t, [(2.0, 0.8, 0.45)]))
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.55), (2.1, 1.55)]).finish()
    # The first saw passes the way up at about 1.4 s.
    v.lose("spike", Script().wait(saw_wait(0.0, [(2.0, 0.8, 0.45), (3.0, 1.3, 0.45)]))
           .stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.6), (-1.9, 1.6)]).finish())
    v.lose("saw", Script().wait(0.6).stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 3.3)]).finish())
    return v


@level(29)
def level29():
    """Sliding bars: the switch slides the spike bar away and the rope lifts the saw bar,
    but not at once: stop after each, or the nose runs into the bar."""
    v = L(29, idBG=0, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(0.0, -1.25, 2.5)
    v.wall(2.55, -3.5, 6.5, vertical=True)
    spike_bar(v, 1.2, -2.45, (3.6, -2.45))
    switch(v, 0.5, -3.22, [call("SpikeBar", "BarPyke", "Move")])
    v.candy(2.0, -2.7)
    v.wall(0.0, 0.25, 2.5)
    v.wall(0.0, 2.75, 2.5)
    saw_bar(v, 1.4, 1.5)
    rope(v, 0.55, 2.6, [call("SawBar", "BarSaw", "Move", 5.6)])
    v.candy(2.1, 1.5)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.55, -2.5), (-0.55, -3.0), (0.45, -3.0)])
    s.home(v.speedReturn, 1.0)
    s.stroke([(-1.0, -2.5), (2.3, -2.5)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 1.5), (0.6, 1.5)])
    s.home(v.speedReturn, 0.8)
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 1.5), (2.4, 1.5)]).finish()
    v.lose("spike", Script().stroke([(-1.0, -2.5), (2.3, -2.5)]).finish())
    v.lose("saw", Script().stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 1.5), (2.4, 1.5)]).finish())
    return v


@level(30)
def level30():
    """A pin shields the cat from the laser: pull it and the beam does the work, but the
    pulled pin closes the way over the pocket, so that candy comes first; keep the nose
    above the beam."""
    v = L(30, idBG=3, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(2.55, -3.5, 3.0, vertical=True)
    laser(v, "Laser", 2.25, -3.2, 180, True)
    v.obj("Enemy", 0.85, -3.5)
    pin(v, 1.5, -2.4, (1.5, -0.7), rot=-90)
    v.wall(1.85, -1.25, 0.7)
    v.candy(2.1, -2.4)
    v.candy(2.1, -0.55)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, -0.55), (2.2, -0.55)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, -1.6), (1.7, -1.6)], hold=0.3)
    s.home(v.speedReturn, 0.8)
    s.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.3), (2.3, -2.3)]).finish()
    lose = Script().stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, -1.6), (1.7, -1.6)], hold=0.3)
    lose.home(3, 0.8)
    lose.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.2), (1.0, -2.2), (1.0, -3.4)]).finish()
    v.lose("laser", lose)
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (1.2, -2.5)]).finish())
    return v


@level(31)
def level31():
    """A bunny to keep safe under an anvil on a rope: any pass cuts a rope, so the candies
    around it are taken the long way round."""
    v = L(31, idBG=2, look="Grass", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.obj("Character", 1.3, -3.5, name="Bunny")
    a = anvil(v, 1.3, -0.3)
    rope(v, 1.3, 2.0, [call(a, "Anvil", "ActiveRigidbody")])
    v.candy(1.3, 2.65)
    v.candy(2.35, -2.5)
    v.candy(0.35, 0.9)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.65), (2.35, 2.65), (2.35, -2.7)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 0.9), (0.55, 0.9)]).finish()
    v.lose("character", Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 0.9), (2.3, 0.9)]).finish(3.0))
    v.lose("anvil", Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -0.3), (1.0, -0.3)]).finish())
    return v


@level(32)
def level32():
    """No candy. The rope follows its swinging anvil: climb past the anvil while it is
    away, park the nose on the stop above the cat and let the rope come to it."""
    v = L(32, idBG=0, look="Grass", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.obj("Enemy", 1.2, -3.5)
    a = anvil(v, -1.8, 0.6, move_to=(1.9, 0.6), duration=2.0)
    name = v.name("Rope")
    v.add({"prefab": "Prefabs/RopeHang", "name": name, "transform": {"position": [-1.8, 3.0]},
           "components": [{"type": "Rope", "fields": {"cutEvent": [call(a, "Anvil", "ActiveRigidbody")],
                                                       "targetFollow": a}}]})
    v.add(wall("Stop", 1.2, 1.5, 0.5, look="Stone"))
    s = v.solution
    # The anvil swings out to the right during 1.2 s to 2.8 s of every 4: the nose climbs
    # past its line 0.8 s to 1.2 s after the press.
    s.wait(1.0)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 3.45), (1.2, 3.45), (1.2, 1.9)], hold=4.5).finish()
    v.lose("anvil", Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 0.6), (2.3, 0.6)], hold=2.0).finish())
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.4, -2.5)]).finish())
    return v


@level(33)
def level33():
    """Open the door, then time the saw: it runs through the candy's room and rests at
    either end, far enough from the candy for a quick bite."""
    v = L(33, idBG=3, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(1.0, -1.25, 1.75)
    v.wall(2.55, -3.5, 2.5, vertical=True)
    door(v, "Door", 0.75, -2.5, 1.9)
    saw(v, "Saw", 1.2, -2.5, 2.35, True, 2.5, 2.35)
    v.candy(1.78, -2.05)
    v.wall(0.4, 1.0, 2.1)
    switch(v, 1.9, 1.53, [call("Door", "Door", "Move")])
    v.candy(-1.8, 2.6)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.75), (2.3, 1.75)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.6), (-2.1, 2.6)])
    s.home(v.speedReturn)
    # The tip reaches the candy about 0.75 s after the press and is out 0.15 s after that.
    s.wait(saw_wait(s.elapsed(), [(2.5, 0.8, 0.5)]))
    s.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.05), (1.78, -2.05)]).finish()
    lose = Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.75), (2.3, 1.75)])
    lose.home(3)
    lose.wait(saw_wait(lose.elapsed(), [(2.5, 0.8, 0.5)]) + 2.8)
    lose.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.05), (1.78, -2.05)]).finish()
    v.lose("saw", lose)
    return v


@level(34)
def level34():
    """No candy. Pins hold anvils: the pulled pin drops its anvil when it has slid out. One
    is over the cat, one over the chick."""
    v = L(34, idBG=1, look="Wood", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.obj("Enemy", 1.2, -3.5)
    a = anvil(v, 1.2, 1.02)
    pin(v, 0.95, 0.5, (3.2, 0.5), calls=[call(a, "Anvil", "ActiveRigidbody")], duration=0.5)
    v.wall(-2.5, 0.25, 1.3)
    v.obj("CharacterChick", -1.9, 0.5, name="Chick")
    b = anvil(v, -1.9, 2.55)
    pin(v, -1.65, 2.03, (-3.7, 2.03), rot=180, calls=[call(b, "Anvil", "ActiveRigidbody")], duration=0.5)
    v.wall(-1.2, 2.78, 0.5)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 0.5), (0.4, 0.5)], hold=0.3).finish(3.0)
    v.lose("character", Script().stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 2.03), (-0.8, 2.03)], hold=0.3)
           .finish(3.0))
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.4, -2.5)]).finish())
    return v


@level(35)
def level35():
    """No candy. The helmet sits behind a cat only a bomb can reach; the crab waits on the
    far shelf for the helmeted nose."""
    v = L(35, idBG=2, look="Grass", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(0.2, -1.25, 1.7)
    v.obj("Enemy", 0.9, -1.0)
    v.obj("Helmet", 1.6, -0.45)
    bomb(v, 0.9, 1.05, radius=1.4)
    v.wall(0.4, 0.6, 1.2)
    v.wall(-2.5, 1.5, 1.6)
    v.obj("EnemyCrab", -1.7, 1.75, name="Enemy")
    v.obj("Enemy", 1.6, -3.5)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.05), (0.7, 1.05)], hold=0.2)
    s.home(v.speedReturn, 0.5)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -0.4), (2.3, -0.4), (2.3, -3.0), (1.9, -3.0)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.2), (-1.6, 2.2)], hold=0.2).finish()
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -0.4), (2.3, -0.4)]).finish())
    return v



@level(36)
def level36():
    """The door is all that stands between the laser and the cat: open it, the beam does
    the rest; then into the room above the beam."""
    v = L(36, idBG=3, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(2.55, -3.5, 4.0, vertical=True)
    laser(v, "Laser", 2.25, -3.0, 180, True)
    v.obj("Enemy", 0.85, -3.5)
    door(v, "Door", 1.5, -2.5, 1.9)
    v.wall(1.75, -1.25, 0.8)
    v.candy(2.1, -2.2)
    switch(v, 2.15, -0.72, [call("Door", "Door", "Move")])
    v.wall(-2.5, 1.0, 1.4)
    v.candy(-1.9, 1.6)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -0.45), (2.3, -0.45)])
    s.home(v.speedReturn, 1.2)
    s.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.2), (2.3, -2.2)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.6), (-2.2, 1.6)]).finish()
    lose = Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -0.45), (2.3, -0.45)])
    lose.home(3, 1.2)
    lose.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.2), (1.0, -2.2), (1.0, -3.3)]).finish()
    v.lose("laser", lose)
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.3, -2.5)]).finish())
    return v


@level(37)
def level37():
    """No candy: the helmet lies past a rising and falling saw; once it is on, one stroke
    takes both cats."""
    v = L(37, idBG=3, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    saw(v, "Saw", 0.7, -0.6, 3.4, False, 2.5, 3.4)
    v.wall(1.2, 1.75, 1.35)
    v.obj("Helmet", 1.9, 2.45)
    v.obj("Enemy", 1.7, -3.5)
    v.wall(-2.5, 0.25, 1.3)
    v.obj("Enemy", -1.85, 0.5)
    s = v.solution
    # The saw rests at the bottom of its track (y = -0.6) from 2.5 s to 6.5 s of each 13.
    s.wait(saw_wait(0.0, [(2.5, 1.2, 0.6)]))
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.45), (2.2, 2.45)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.4), (-2.0, 1.4)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (2.3, -2.5)]).finish()
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.3, -2.5)]).finish())
    v.lose("saw", Script().wait(0.15).stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 0.3), (2.2, 0.3)]).finish())
    return v


@level(38)
def level38():
    """A pin holds a stone over the cat: pull it and the stone drops. The handle hangs
    between poison bottles; the candy waits in the den the cat guards."""
    v = L(38, idBG=1, look="Wood")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.obj("Enemy", 1.5, -3.5)
    v.wall(1.85, -2.1, 0.7)
    v.candy(2.2, -2.9)
    pin(v, 1.1, 0.3, (3.0, 0.3), duration=0.5)
    stone(v, 1.35, 0.85)
    v.wall(2.55, -3.5, 5.0, vertical=True)
    v.obj("PoisonBottle", 0.2, 1.1)
    v.obj("PoisonBottle", 0.2, -0.5)
    v.wall(-2.5, 1.75, 1.5)
    v.candy(-1.8, 2.4)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 0.3), (0.55, 0.3)], hold=0.3)
    s.home(v.speedReturn, 1.5)
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 2.4), (-2.1, 2.4)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.9), (2.35, -2.9)]).finish()
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.4, -2.5)]).finish())
    v.lose("poison", Script().stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 1.1), (0.3, 1.1)]).finish())
    return v


@level(39)
def level39():
    """No candy. One switch turns on both lasers: the low one would reach the chick, so
    first pull the pin down into its beam; then the high one gets the cat."""
    v = L(39, idBG=3, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(2.55, -3.5, 6.5, vertical=True)
    laser(v, "LaserLow", 2.25, -2.9, 180, False)
    laser(v, "LaserHigh", 2.25, 1.6, 180, False)
    v.obj("CharacterChick", 1.2, -3.5, name="Chick")
    pin(v, 1.95, -0.5, (1.95, -2.4), rot=-90)
    v.wall(-1.8, 0.75, 2.0)
    v.obj("Enemy", -0.5, 1.0)
    v.wall(-1.35, 1.0, 1.0, vertical=True)
    v.wall(0.6, 2.5, 1.95)
    switch(v, 1.5, 3.03, [call("LaserLow", "Lazer", "Play"), call("LaserHigh", "Lazer", "Play")])
    s = v.solution
    s.stroke([(-1.0, -2.5), (0.45, -2.5), (0.45, 0.22), (1.85, 0.22)], hold=0.3)
    s.home(v.speedReturn, 0.8)
    s.stroke([(-1.0, -2.5), (0.45, -2.5), (0.45, 3.2), (1.8, 3.2)]).finish()
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (0.45, -2.5), (0.45, 1.5), (-0.3, 1.5)]).finish())
    v.lose("character", Script().stroke([(-1.0, -2.5), (0.45, -2.5), (0.45, 3.2), (1.8, 3.2)]).finish())
    return v



@level(40)
def level40():
    """The middle finale: the switch that turns the laser on the cat guarding the den lies
    past a saw; the second candy is under the anvil's rope, over the chick, past the saw
    again."""
    v = L(40, idBG=3, look="Stone", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(2.55, -3.5, 3.5, vertical=True)
    laser(v, "Laser", 2.25, -3.2, 180, False)
    v.obj("Enemy", 0.85, -3.5)
    v.wall(1.0, -2.1, 1.55)
    v.candy(2.1, -2.9)
    v.wall(0.3, -0.25, 2.25)
    v.obj("CharacterChick", 1.6, 0.0, name="Chick")
    a = anvil(v, 1.6, 2.05)
    rope(v, 1.6, 3.95, [call(a, "Anvil", "ActiveRigidbody")])
    v.candy(2.25, 1.25)
    v.wall(-2.5, 1.75, 1.2)
    switch(v, -2.0, 2.28, [call("Laser", "Lazer", "Play")])
    saw(v, "Saw", -2.3, 1.0, 0.3, True, 2.0, 0.3)
    s = v.solution
    # The saw rests at either end of its track (x -2.3 and 0.3) for 4 s after each 1 s run.
    s.wait(saw_wait(0.0, [(2.0, 0.95, 0.5)]))
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.45), (-2.3, 2.45)])
    s.home(v.speedReturn, 0.3)
    s.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.9), (2.3, -2.9)])
    s.home(v.speedReturn)
    s.wait(saw_wait(s.elapsed(), [(2.0, 0.9, 0.5), (2.0, 1.15, 0.5)]))
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.25), (2.45, 1.25)]).finish()
    lose = Script().wait(saw_wait(0.0, [(2.0, 0.95, 0.5)]))
    lose.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.45), (-2.3, 2.45)])
    lose.home(4, 0.3)
    v.lose("laser", lose.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.2), (0.3, -2.2), (0.3, -3.4)]).finish())
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.3, -2.5)]).finish())
    v.lose("character", Script().wait(saw_wait(0.0, [(2.0, 0.95, 0.5)]))
           .stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.9), (2.3, 2.9)]).finish(3.0))
    v.lose("saw", Script().wait(0.25).stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.45)]).finish())
    return v



@level(41)
def level41():
    """The helmet is guarded by a cat the nose cannot face; a bomb below the shelf reaches
    it. Then the helmeted nose takes the second cat and the candy in its low den."""
    v = L(41, idBG=2, look="Grass", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(0.3, 0.75, 2.25)
    v.obj("Enemy", 1.0, 1.0)
    v.obj("Helmet", 2.1, 1.5)
    v.wall(0.45, -0.75, 0.9)
    bomb(v, 0.9, -0.15, radius=1.6)
    v.obj("Enemy", 1.0, -3.5)
    v.wall(0.5, -1.95, 2.05)
    v.wall(2.55, -3.5, 1.8, vertical=True)
    v.candy(2.15, -2.75)
    v.obj("PoisonBottle", -1.9, 1.1)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 0.0), (1.0, 0.0)], hold=0.2)
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.5), (2.35, 1.5)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.7), (2.4, -2.7)]).finish()
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.5), (2.35, 1.5)]).finish())
    v.lose("poison", Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.1), (-1.8, 1.1)]).finish())
    return v


@level(42)
def level42():
    """The door's switch is up a shaft behind an iron gate: spin the iron, then pass it;
    the open door lets the laser at the cat; then into the room above the beam."""
    v = L(42, idBG=3, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(2.55, -3.5, 7.0, vertical=True)
    laser(v, "Laser", 2.25, -3.0, 180, True)
    v.obj("Enemy", 0.85, -3.5)
    door(v, "Door", 1.5, -2.5, 1.9)
    v.wall(1.75, -1.25, 0.8)
    v.candy(2.1, -2.2)
    v.wall(0.55, 0.0, 3.5, vertical=True)
    iron(v, 1.55, 0.7)
    v.wall(0.55, 3.5, 2.0)
    v.add({"prefab": "Prefabs/Switch", "name": "Switch", "transform": {"position": [2.15, 2.3], "rotation": 90},
           "components": [{"type": "Switch", "fields": {"lever": "Switch/Pivot/Lever",
                                                         "evt": [call("Door", "Door", "Move")]}}]})
    v.candy(-1.6, 1.5)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -0.5), (1.95, -0.5), (1.95, 0.3)], hold=0.2)
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -0.5), (1.95, -0.5), (1.95, 3.2)], hold=1.5)
    s.home(v.speedReturn, 1.2)
    s.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.2), (2.3, -2.2)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.5), (-1.9, 1.5)]).finish()
    lose = Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -0.5), (1.95, -0.5), (1.95, 0.3)], hold=0.2)
    lose.home(3)
    lose.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -0.5), (1.95, -0.5), (1.95, 3.2)], hold=1.5)
    lose.home(3, 1.2)
    v.lose("laser", lose.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.2), (0.3, -2.2), (0.3, -3.4)]).finish())
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.3, -2.5)]).finish())
    return v


@level(43)
def level43():
    """No candy, two stones: the left one must roll right, so come at it from the left;
    the right one must roll left, so the dog turns round and comes at it from the right."""
    v = L(43, idBG=3, look="Stone")
    v.floor(-2.5, -3.75, 5.0)
    v.wall(-0.3, 1.25, 2.2)
    v.dog(1.2, 2.5, right=False)
    v.wall(-2.5, -0.25, 1.6)
    stone(v, -1.45, 0.42, force=(30, 0))
    v.obj("Enemy", -0.7, -3.5)
    v.wall(0.6, -1.25, 1.4)
    stone(v, 1.4, -0.58, force=(30, 0))
    v.obj("EnemyCrab", 0.45, -3.5, name="Enemy")
    s = v.solution
    s.stroke([(1.2, 2.5), (-2.2, 2.5), (-2.2, 0.42), (-1.3, 0.42)])
    s.home(v.speedReturn, 1.5)
    s.stroke([(1.2, 2.5), (2.35, 2.5), (2.35, -0.58), (1.6, -0.58)]).finish(3.5)
    v.lose("enemy", Script().stroke([(1.2, 2.5), (-0.6, 2.5), (-0.6, -2.6)]).finish())
    return v



@level(44)
def level44():
    """The door holds back a laser, and behind the door stands the chick: pull the pin
    down into the beam first, then open the door, then the candy above the beam."""
    v = L(44, idBG=1, look="Wood")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(2.55, -3.5, 4.5, vertical=True)
    laser(v, "Laser", 2.25, -3.0, 180, True)
    v.obj("CharacterChick", 0.85, -3.5, name="Chick")
    door(v, "Door", 1.5, -2.5, 1.9)
    v.wall(1.75, -1.25, 0.8)
    pin(v, 2.05, -0.7, (2.05, -2.4), rot=-90)
    v.candy(1.85, -1.9)
    v.wall(-2.5, 1.25, 1.2)
    switch(v, -2.0, 1.78, [call("Door", "Door", "Move")])
    v.candy(1.0, 1.4)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 0.0), (2.1, 0.0)], hold=0.2)
    s.home(v.speedReturn, 0.8)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.95), (-2.3, 1.95)])
    s.home(v.speedReturn, 1.2)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.4), (1.3, 1.4)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -1.9), (2.0, -1.9)]).finish()
    v.lose("character", Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 1.95), (-2.3, 1.95)]).finish(3.0))
    return v


@level(45)
def level45():
    """A breather: no candy, three enemies. Each bomb stands alone and a touch ends the
    stroke; the crab between them is the helmet's, on the way."""
    v = L(45, idBG=2, look="Grass", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(0.4, -1.25, 2.15)
    v.obj("Enemy", 1.6, -3.5)
    bomb(v, 1.0, -0.55, radius=2.3)
    v.wall(-2.5, 0.75, 1.5)
    v.obj("Enemy", -1.8, 1.0)
    v.obj("Helmet", -0.4, 3.2)
    v.wall(0.6, 1.5, 1.95)
    v.obj("EnemyCrab", 1.6, 1.75, name="Enemy")
    bomb(v, -1.9, 3.2, radius=1.8)
    gift(v, 2.1, -0.25)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -0.55), (0.9, -0.55)], hold=0.2)
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 3.2), (0.3, 3.2), (1.6, 2.4)], hold=0.3)
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.6), (-1.6, 3.2)], hold=0.3).finish()
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.3), (1.6, 2.3)]).finish())
    return v


@level(46)
def level46():
    """No candy. The swinging anvil passes over the bunny and the cat: climb past its line
    while it is away, and park the nose over the cat, never over the bunny."""
    v = L(46, idBG=0, look="Grass", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.obj("Enemy", 1.4, -3.5)
    v.wall(-2.5, -1.25, 1.2)
    v.obj("Character", -1.9, -1.0, name="Bunny")
    a = anvil(v, -1.9, 0.9, move_to=(1.9, 0.9), duration=2.2)
    name = v.name("Rope")
    v.add({"prefab": "Prefabs/RopeHang", "name": name, "transform": {"position": [-1.9, 3.3]},
           "components": [{"type": "Rope", "fields": {"cutEvent": [call(a, "Anvil", "ActiveRigidbody")],
                                                       "targetFollow": a}}]})
    v.add(wall("Stop", 1.4, 1.85, 0.5, look="Stone"))
    v.add(wall("Stop2", -1.9, 1.85, 0.5, look="Stone"))
    s = v.solution
    # The anvil is right of x = 0.5 from 1.3 s to 3.1 s of every 4.4: climb past its line then.
    s.wait(1.2)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 3.55), (1.4, 3.55), (1.4, 2.25)], hold=5.0).finish()
    v.lose("character", Script().wait(1.2).stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 3.55), (-1.9, 3.55),
                                                  (-1.9, 2.25)], hold=5.0).finish())
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.4, -2.5)]).finish())
    v.lose("anvil", Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 0.9), (2.3, 0.9)], hold=2.0).finish())
    return v



@level(47)
def level47():
    """The switch slides the spike bar out of the corridor, but it lies by a rising saw's
    foot; the candy up right needs the saw low, the switch needs it high."""
    v = L(47, idBG=3, look="Stone", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(2.55, -3.5, 7.0, vertical=True)
    v.wall(0.2, -1.25, 2.35)
    spike_bar(v, 1.4, -2.45, (3.8, -2.45))
    v.candy(2.1, -2.6)
    switch(v, 1.5, -0.72, [call("SpikeBar", "BarPyke", "Move")])
    saw(v, "Saw", 0.6, -0.4, 3.2, False, 2.5, 3.2)
    v.candy(2.0, 2.6)
    v.candy(-1.8, 2.6)
    s = v.solution
    low = (-0.4, 3.2, 2.5, 0.6, False, 0.6, -0.45)
    high = (-0.4, 3.2, 2.5, 0.6, False, 0.6, 2.6)
    # The tip passes the saw's foot 0.75 s after the press, its top 1.5 s after.
    s.wait(clear_wait(0.0, [(low, 0.75, 1.0)]))
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -0.45), (1.8, -0.45)], hold=0.1)
    s.home(v.speedReturn, 0.6)
    s.stroke([(-1.0, -2.5), (2.35, -2.5)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.6), (-2.1, 2.6)])
    s.home(v.speedReturn)
    s.wait(clear_wait(s.elapsed(), [(high, 1.55, 1.0)]))
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 2.6), (2.3, 2.6)]).finish()
    v.lose("spike", Script().stroke([(-1.0, -2.5), (2.35, -2.5)]).finish())
    lose = Script()
    lose.wait(clear_wait(0.0, [(high, 1.55, 1.0)]))
    v.lose("saw", lose.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -0.45), (1.8, -0.45)]).finish())
    return v



@level(48)
def level48():
    """No candy. The helmet is up a shaft behind an iron gate; the way in passes a rising
    saw's foot, twice; then the helmeted nose calls on both cats."""
    v = L(48, idBG=0, look="Stone", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(2.55, -3.5, 7.0, vertical=True)
    v.wall(0.8, 0.0, 3.5, vertical=True)
    v.wall(0.8, 3.5, 1.75)
    iron(v, 1.7, 0.9)
    v.obj("Helmet", 2.05, 2.8)
    saw(v, "Saw", 0.15, -0.7, 2.6, False, 2.5, 2.6)
    v.obj("Enemy", 1.6, -3.5)
    v.wall(-2.5, 1.0, 1.4)
    v.obj("Enemy", -1.85, 1.25)
    s = v.solution
    foot = (-0.7, 2.6, 2.5, 0.15, False, 0.15, -0.5)
    # The tip passes the saw's foot 0.7 s after the press.
    s.wait(clear_wait(0.0, [(foot, 0.7, 1.0)]))
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, -0.5), (2.05, -0.5), (2.05, 0.5)], hold=0.2)
    s.home(v.speedReturn)
    s.wait(clear_wait(s.elapsed(), [(foot, 0.7, 1.0)]))
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, -0.5), (2.05, -0.5), (2.05, 3.2)], hold=1.5)
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (2.3, -2.5)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, 1.9), (-2.1, 1.9)], hold=0.2).finish()
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.3, -2.5)]).finish())
    lose = Script()
    lose.wait(clear_wait(0.0, [((-0.7, 2.6, 2.5, 0.15, False, 0.15, 2.6), 0.7, 1.0)]))
    v.lose("saw", lose.stroke([(-1.0, -2.5), (-0.5, -2.5), (-0.5, -0.5), (1.95, -0.5)]).finish())
    return v


@level(49)
def level49():
    """Three insights: the pin fires the laser at the cat but rises to close the way over
    the pocket, so the candy on top comes first; below, keep over the beam; the candy by
    the chick's rope is reached by turning round and climbing the far side."""
    v = L(49, idBG=3, look="Stone", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(2.55, -3.5, 3.0, vertical=True)
    laser(v, "Laser", 2.25, -3.2, 180, False)
    v.obj("Enemy", 0.85, -3.5)
    pin(v, 1.5, -2.4, (1.5, -0.7), rot=-90, calls=[call("Laser", "Lazer", "Play")])
    v.wall(1.85, -1.25, 0.7)
    v.candy(2.15, -2.4)
    v.candy(2.15, -0.55)
    v.wall(-2.0, 0.75, 1.0)
    v.obj("CharacterChick", -1.5, 1.0, name="Chick")
    a = anvil(v, -1.5, 2.65)
    rope(v, -1.5, 3.85, [call(a, "Anvil", "ActiveRigidbody")])
    v.candy(-2.4, 3.2)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -0.55), (2.4, -0.55)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -1.55), (1.7, -1.55)], hold=0.3)
    s.home(v.speedReturn, 0.8)
    s.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.35), (2.4, -2.35)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-2.4, -2.5), (-2.4, 3.4)]).finish()
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.3, -2.5)]).finish())
    v.lose("character", Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, 3.5), (-2.3, 3.5)]).finish(3.0))
    lose = Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -1.55), (1.7, -1.55)], hold=0.3)
    lose.home(4, 0.8)
    v.lose("laser", lose.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -2.2), (1.0, -2.2), (1.0, -3.4)]).finish())
    return v



@level(50)
def level50():
    """The finale, three insights: the low pin drops its anvil on the cat, the high pin
    opens the door but falls into the way up, so the low one goes first; and the last
    candy is reached by turning round and climbing the far side."""
    v = L(50, idBG=0, look="Stone", speedReturn=4)
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.wall(2.55, -3.5, 7.0, vertical=True)
    v.obj("Enemy", 0.9, -3.5)
    door(v, "Door", 1.65, -2.5, 1.9)
    v.wall(1.9, -1.25, 0.65)
    v.candy(2.2, -2.3)
    a = anvil(v, 1.0, 0.82)
    pin(v, 0.75, 0.3, (2.9, 0.3), calls=[call(a, "Anvil", "ActiveRigidbody")], duration=0.5)
    pin(v, -0.4, 2.6, (-0.4, 0.4), rot=90, calls=[call("Door", "Door", "Move")])
    v.candy(1.5, 3.0)
    s = v.solution
    s.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, 0.3), (0.2, 0.3)], hold=0.3)
    s.home(v.speedReturn, 1.5)
    s.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, 1.9)], hold=0.3)
    s.home(v.speedReturn, 1.6)
    s.stroke([(-1.0, -2.5), (-0.7, -2.5), (-0.7, -2.3), (2.4, -2.3)])
    s.home(v.speedReturn)
    s.stroke([(-1.0, -2.5), (-2.3, -2.5), (-2.3, 3.0), (1.8, 3.0)]).finish()
    v.lose("enemy", Script().stroke([(-1.0, -2.5), (2.3, -2.5)]).finish())
    v.lose("anvil", Script().stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, 0.9), (1.2, 0.9)]).finish())
    return v



if __name__ == "__main__":
    import sys
    wanted = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in wanted:
        LEVELS[n]().write()
        print("Level%d written" % n)
