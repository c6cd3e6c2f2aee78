"""Shared helpers for the content builders: JSON output, sprites, walls, solutions.

Coordinates are world units, y up. The camera shows 10 units from bottom to top and at
least 5.6 across, centred on the origin, where the level root is spawned.
"""
import json
import math
import os

ROOT = os.environ.get("ASSET_ROOT") or os.path.normpath(
    os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets"))

# Drawing order of the world, back to front.
ORDER = {
    "hint": 2, "wall": 4, "track": 5, "object": 6, "item": 7, "actor": 8, "hazard": 9,
    "dog": 10, "mouth": 11, "rope": 12, "nose": 13, "helmet": 14, "beam": 15, "vfx": 20,
}

NOSE_SPEED = 4.0  # DogController.speed: the nose grows this many units a second


def write_json(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_lines(rel, steps):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        for s in steps:
            f.write(json.dumps(s) + "\n")


def r(v):
    return round(v, 4)


def sprite(name, path, pos=(0, 0), order="object", rot=None, scale=None, color=None, active=True,
           flip_x=False):
    fields = {"sprite": path, "sortingOrder": ORDER[order] if isinstance(order, str) else order}
    if color:
        fields["color"] = color
    if flip_x:
        fields["flipX"] = True
    node = {"name": name, "transform": {"position": [r(pos[0]), r(pos[1])]},
            "components": [{"type": "SpriteRenderer", "fields": fields}]}
    if rot is not None:
        node["transform"]["rotation"] = rot
    if scale is not None:
        node["transform"]["scale"] = scale
    if not active:
        node["active"] = False
    return node


def box(size, trigger, offset=None):
    f = {"size": [r(size[0]), r(size[1])], "isTrigger": trigger}
    if offset:
        f["offset"] = [r(offset[0]), r(offset[1])]
    return {"type": "BoxCollider2D", "fields": f}


def circle(radius, trigger, offset=None):
    f = {"radius": radius, "isTrigger": trigger}
    if offset:
        f["offset"] = [r(offset[0]), r(offset[1])]
    return {"type": "CircleCollider2D", "fields": f}


def _run(length):
    """Splits a wall run of `length` (a multiple of 0.5, at least 1) into mid pieces:
    (centre offset from the run's start, width) of 1-unit tiles and one half tile."""
    mids = []
    inner = length - 1.0
    x = 0.5
    while inner > 1e-6:
        w = 1.0 if inner >= 1.0 - 1e-6 else inner
        mids.append((x + w / 2, w))
        x += w
        inner -= w
    return mids


def wall(name, x, y, length, vertical=False, look="Stone", thick=0.5):
    """A wall of `length` units starting at (x, y): its left end (or bottom end), on
    the centre line. Drawn from caps and mid tiles; one box collider on the Wall layer."""
    base = "Sprites/Walls/%s/" % look
    kids = []
    if length < 0.99:
        kids.append(sprite("Piece", base + "single", (0, 0), "wall"))
        cx, cy, size = x, y, (0.5, 0.5)
        node = {"name": name, "layer": "Wall", "transform": {"position": [r(cx), r(cy)]},
                "components": [box(size, False)], "children": kids}
        return node
    half = length / 2
    if not vertical:
        kids.append(sprite("EndL", base + "h_end_l", (-half + 0.25, 0), "wall"))
        for i, (off, w) in enumerate(_run(length)):
            kids.append(sprite("Mid%d" % i, base + "h_mid", (-half + off, 0), "wall",
                               scale=None if w == 1.0 else [w, 1]))
        kids.append(sprite("EndR", base + "h_end_r", (half - 0.25, 0), "wall"))
        cx, cy, size = x + half, y, (length, thick)
    else:
        kids.append(sprite("EndB", base + "v_end_b", (0, -half + 0.25), "wall"))
        for i, (off, w) in enumerate(_run(length)):
            kids.append(sprite("Mid%d" % i, base + "v_mid", (0, -half + off), "wall",
                               scale=None if w == 1.0 else [1, w]))
        kids.append(sprite("EndT", base + "v_end_t", (0, half - 0.25), "wall"))
        cx, cy, size = x, y + half, (thick, length)
    return {"name": name, "layer": "Wall", "transform": {"position": [r(cx), r(cy)]},
            "components": [box(size, False)], "children": kids}


def nested(prefab, name, pos, **extra):
    node = {"prefab": prefab, "name": name, "transform": {"position": [r(pos[0]), r(pos[1])]}}
    for k, v in extra.items():
        node[k] = v
    return node


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


# ---- solutions -------------------------------------------------------------------------

DT = 1.0 / 60.0
ANGLE_SPEED = 15.0
CORNER_LEAD = 0.3


def _norm(x, y):
    d = math.hypot(x, y)
    return (0.0, 0.0) if d <= 0.00001 else (x / d, y / d)


def simulate(pointer, frames_per_leg, dog, walls=()):
    """The nose tip of one stroke, frame by frame, as DogController moves it: the
    pointer's displacement steers, the tip starts horizontally and grows at 4 units a
    second; `walls` are (cx, cy, w, h) boxes that stop it. Returns the tip positions."""
    def blocked(x, y):
        for cx, cy, w, h in walls:
            dx = max(abs(x - cx) - w / 2, 0.0)
            dy = max(abs(y - cy) - h / 2, 0.0)
            if dx * dx + dy * dy < 0.1 * 0.1:
                return True
        return False
    old = pointer[0]
    active = False
    direction = target = (0.0, 1.0)
    pos = dog
    tips = []
    for (ax, ay), (bx, by), n in zip(pointer, pointer[1:], frames_per_leg):
        for i in range(1, n + 1):
            mx, my = ax + (bx - ax) * i / n, ay + (by - ay) * i / n
            vx, vy = mx - old[0], my - old[1]
            d = math.hypot(vx, vy)
            if active:
                if d >= 0.1:
                    old = (mx, my)
                    target = _norm(vx, vy)
                f = min(max(ANGLE_SPEED * DT, 0.0), 1.0)
                direction = _norm(direction[0] + (target[0] - direction[0]) * f,
                                  direction[1] + (target[1] - direction[1]) * f)
            elif d > 0.1:
                old = (mx, my)
                active = True
                direction = target = (1.0, 0.0) if vx > 0 else (-1.0, 0.0)
                pos = dog
            if active:
                nx, ny = pos[0] + direction[0] * NOSE_SPEED * DT, pos[1] + direction[1] * NOSE_SPEED * DT
                if not blocked(nx, ny):
                    pos = (nx, ny)
                    tips.append(pos)
    return tips


class Script:
    """An input script of the headless driver. A stroke is a press at the dog, then the
    pointer moves at the nose's own speed so the tip follows its path; then the release.
    The waypoints given are where the nose should go: the pointer path is solved for them
    against the steering lag (the tip turns smoothly and overshoots a sharp corner), so
    the nose passes each waypoint. The nose leaves the mouth horizontally, so a stroke's
    first leg should be horizontal."""

    def __init__(self, walls=()):
        self.steps = []
        self.paths = []
        self.walls = walls

    def wait(self, s):
        self.steps.append({"wait": r(s)})
        return self

    def elapsed(self):
        """Seconds of game time the steps so far take (press and release a frame each)."""
        t = 0.0
        for s in self.steps:
            t += s.get("wait", 0) + s.get("over", 0) + (DT if ("press" in s or "release" in s) else 0)
        return t

    def _frames(self, pts, speed):
        out = []
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            d = math.hypot(bx - ax, by - ay)
            out.append(max(1, int(round(d / speed / DT))))
        return out

    def stroke(self, points, release=True, speed=NOSE_SPEED, settle=None, solve=True, hold=0.0):
        """points: the nose path, starting at the nose home. The pointer is held a moment
        after its last move (`settle`, by default 0.12 s a corner): the tip runs that much
        behind the pointer. `hold` keeps it pressed that much longer, for a stroke whose end
        is a touch that sends the nose home anyway."""
        auto_settle = settle is None
        dog = points[0]
        pointer = [dog]
        # The tip overshoots each corner by about 0.3 along the leg it leaves, and keeps
        # that offset: so the pointer turns that much earlier, and everything after the
        # corner shifts with it. The legs then lie on the given lines; corners round off.
        cx = cy = 0.0
        for k in range(1, len(points)):
            (ax, ay), (bx, by) = points[k - 1], points[k]
            ux, uy = _norm(bx - ax, by - ay)
            if solve and k < len(points) - 1:
                cx -= CORNER_LEAD * ux
                cy -= CORNER_LEAD * uy
            pointer.append((bx + cx, by + cy))
        frames = self._frames(pointer, speed)
        tips = simulate(pointer, frames, dog, self.walls)
        if auto_settle:
            # Hold until the tip, running on along the last leg, reaches its end.
            settle = 0.0
            if tips and len(points) > 2:
                (ax, ay), (bx, by) = points[-2], points[-1]
                ux, uy = _norm(bx - ax, by - ay)
                rem = (bx - tips[-1][0]) * ux + (by - tips[-1][1]) * uy
                if rem > 0:
                    n = int(math.ceil(rem / (NOSE_SPEED * DT)))
                    settle = n * DT
                    tips = tips + [(tips[-1][0] + ux * NOSE_SPEED * DT * i, tips[-1][1] + uy * NOSE_SPEED * DT * i)
                                   for i in range(1, n + 1)]
        self.paths.append([dog] + tips[::3] + tips[-1:])
        self.last_tips = len(tips)
        px, py = pointer[0]
        self.steps.append({"press": [r(px), r(py)]})
        for (bx, by), n in zip(pointer[1:], frames):
            self.steps.append({"move": [r(bx), r(by)], "over": r(n * DT)})
        settle = (settle or 0.0) + hold
        if settle:
            self.steps.append({"wait": r(settle)})
        if release:
            self.steps.append({"release": True})
        return self

    def home(self, speed_return, extra=0.35):
        """Waits until the nose of the last stroke is home: it loses `speed_return` points
        a frame, one point for each frame it grew."""
        return self.wait(getattr(self, "last_tips", 0) / speed_return * DT + extra)

    def advert(self, answer="complete"):
        """Answers the full-screen advert a touch has opened (a rewarded gift's): the
        game scene waits for it, the bare template has none to wait for."""
        self.steps.append({"ad": answer})
        return self

    def finish(self, s=2.5):
        self.steps.append({"wait": s})
        return self


def hint(paths):
    """The level's "Hint" child: the solution path drawn as a trail of dots (one every
    0.3 units) ending in a ring, one trail per stroke, hidden until the in-game hint
    button shows it."""
    kids = []
    n = 0
    for i, path in enumerate(paths):
        carry = 0.0
        for (ax, ay), (bx, by) in zip(path, path[1:]):
            d = math.hypot(bx - ax, by - ay)
            t = carry
            while t < d:
                x, y = ax + (bx - ax) * t / d, ay + (by - ay) * t / d
                if math.hypot(x - path[0][0], y - path[0][1]) > 0.35:
                    kids.append(sprite("Dot%d" % n, "Sprites/VFX/star", (x, y), "hint", scale=0.42,
                                       color=[1, 1, 1, 0.9]))
                    n += 1
                t += 0.34
            carry = t - d
        ex, ey = path[-1]
        kids.append(sprite("Target%d" % i, "Sprites/VFX/ring_gold", (ex, ey), "hint", scale=0.6))
    return {"name": "Hint", "active": False, "children": kids}
