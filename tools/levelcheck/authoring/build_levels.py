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
    v.wall(-0.25, 0.25, 2.5)
    v.spikes(0.75, 0.7, 2)
    v.candy(1.9, 1.0)
    v.solution.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, -1.0), (1.7, -1.0), (1.7, -2.9)])
    v.solution.wait(0.8)
    v.solution.stroke([(-1.0, -2.5), (-0.6, -2.5), (-0.6, 2.2), (1.9, 2.2), (1.9, 0.9)]).finish()
    lose = Script().stroke([(-1.0, -2.5), (-0.4, -2.5), (-0.4, -1.4), (0.5, -1.4), (0.5, -2.3)]).finish()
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
    v.obj("Enemy", 0.5, -3.5)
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
    v.add(wall("Block", 0.4, -3.25, 0.5, look="Stone"))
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
    v.dog(-1.0, 1.0)
    v.wall(0.25, -3.5, 2.0, vertical=True)
    v.wall(0.25, -0.5, 1.5, vertical=True)
    v.wall(2.55, -3.5, 5.0, vertical=True)
    v.add({"prefab": "Prefabs/Pin", "name": "Pin", "transform": {"position": [1.35, -1.0]},
           "components": [{"type": "Pin", "fields": {"targetPos": [2.85, -1.0, 0], "duration": 0.6}}]})
    v.candy(1.5, -3.0)
    v.obj("Poison", -1.6, -3.35)
    v.obj("Poison", -0.4, -3.35)
    v.obj("PoisonBottle", 1.2, 1.5)
    v.wall(0.75, 0.85, 1.0)
    v.solution.stroke([(-1.0, 1.0), (-0.2, 1.0), (-0.2, -1.0), (0.6, -1.0)])
    v.solution.wait(1.0)
    v.solution.stroke([(-1.0, 1.0), (-0.2, 1.0), (-0.2, -1.0), (1.5, -1.0), (1.5, -3.2)]).finish()
    v.lose("poison", Script().stroke([(-1.0, 1.0), (-0.2, 1.0), (-0.2, -3.4)], settle=0.5).finish())
    return v


@level(10)
def level10():
    """No candy: one touch sets off a chain of bombs that gets both enemies."""
    v = L(10, idBG=2, look="Grass")
    v.floor(-2.5, -3.75, 5.0)
    v.dog(-1.0, -2.5)
    v.add(wall("Block", 0.2, -3.25, 0.5, look="Stone"))
    bomb = [{"type": "Bomb", "fields": {"radius": 2.5}}]
    v.obj("Bomb", 0.2, -2.55, bomb)
    v.obj("Enemy", 1.6, -3.5)
    v.wall(0.75, -1.75, 1.75)
    v.obj("Bomb", 1.2, -1.05, bomb)
    v.wall(-0.5, 0.75, 1.75)
    v.obj("Bomb", 1.0, 1.45, bomb)
    v.obj("EnemyCrab", 0.3, 1.0, name="Enemy")
    v.solution.stroke([(-1.0, -2.5), (0.6, -2.5)]).finish()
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
    v.spikes(-0.2, -3.3)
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


if __name__ == "__main__":
    import sys
    wanted = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in wanted:
        LEVELS[n]().write()
        print("Level%d written" % n)
