"""The room behind the main menu: the bare room (wall, floor, window) and one sprite per
decor item of every type, plus the bare variant of each type, and the decor objects
("Decor/Room" + (item + 1) + "/" + type) that show them. Items are drawn as their card
icons are (decor.py), at room size, with the outline thinned back to the room's scale.

Room layout, world units from the screen centre (camera 10 units tall): the wall above
y = 0.15, the floor below; one container per decor type at ROOM_AT."""
from base import *
import base
import decor
import json, os, re

NAMES = ["sofa", "lamp", "carpet", "picture", "plant", "shelf"]
# container position (x, y) and sprite width in world units, per decor type
ROOM_AT = [(-0.55, 0.5), (-2.2, 1.05), (0.45, -0.7), (-0.75, 2.05), (2.15, 0.55), (1.55, 1.25)]
SIZE = [2.6, 2.0, 3.4, 1.5, 1.6, 1.8]
FLOOR_Y = 0.15
# sorting orders: the room above the level background and the clouds, below any level
BASE_ORDER, ITEM_ORDER = -80, [-72, -74, -76, -75, -71, -73]


def thin(svg, size):
    """Outlines at 0.04 world units whatever the sprite's size (icons are drawn for 1 unit)."""
    k = min(1.0, 1.6 / size)
    return re.sub(r'stroke-width="([0-9.]+)"', lambda m: 'stroke-width="%g"' % round(float(m.group(1)) * k, 2), svg)


class RoomDoc(Doc):
    def __init__(self, size, flat=False):
        h = 160 if flat else 400
        super().__init__(-200, -h / 2, 400, h, size * 100, 400)
        self.size = size

    def text(self):
        return thin(super().text(), self.size)


# ---------- bare variants: what the room has before anything is bought ----------
def sofa_bare(d):
    # a moving box to sit on
    d.add(rect(-120, -20, 240, 150, st(d.radial("#d9a66b", 0.3, 0.2, 0.9)), 10))
    d.add(path("M-120,-20 L-150,-60 L-10,-60 L0,-20 Z", st("#e8bd85")), path("M120,-20 L150,-60 L10,-60 L0,-20 Z", st("#c98f52")))
    d.add(rect(-18, -20, 36, 150, 'fill="#f4e3b5" fill-opacity="0.8"'), line("M-80,60 L-40,60 M-80,80 L-55,80", 7, OL, 0.45))
    d.add(hl(-70, 10, 30, 10, -5, 0.4))


def lamp_bare(d):
    # a bulb on a bare stand
    d.add(rect(-50, 145, 100, 25, st("#8a93a8"), 12), rect(-8, -60, 16, 210, st("#c5ccd9", 7), 6))
    d.add(path("M-8,-60 C-8,-80 8,-80 8,-60", st("#4a546c", 6)))
    d.add(circle(0, -110, 44, st(d.radial("#fff6b0", 0.4, 0.35, 0.7))), rect(-16, -72, 32, 18, st("#8a93a8", 6), 4))
    d.add(hl(-14, -126, 10, 16, 20, 0.6))


def carpet_bare(d):
    # a worn doormat
    d.add(g([rect(-120, -60, 240, 120, st(d.radial("#b5ad9c", 0.4, 0.3, 0.8)), 14),
             line("M-90,-30 L90,-30 M-90,0 L90,0 M-90,30 L90,30", 8, "#8f8777", 0.6)], "translate(0,0) scale(1,0.8)"))


def picture_bare(d):
    # the nail and the paler patch where a picture will hang
    d.add(rect(-120, -100, 240, 190, 'fill="#ffffff" fill-opacity="0.28"', 12))
    d.add(line("M-40,-100 L0,-150 L40,-100", 6, OL, 0.45), circle(0, -152, 11, st("#8a93a8", 6)))


def plant_bare(d):
    # an empty pot
    d.add(path("M-80,60 L80,60 L60,160 L-60,160 Z", st(d.linear([(0, "#e08a5a"), (1, "#b5603a")]))), rect(-95, 40, 190, 34, st("#e8996a"), 12))
    d.add(ell(0, 44, 70, 10, 'fill="#6b4a33"'), line("M-10,40 C-14,20 -4,10 4,0", 8, "#6fa23a"))
    d.add(hl(-50, 90, 10, 24, 10, 0.4))


def shelf_bare(d):
    # a plank on two brackets
    d.add(rect(-170, -30, 340, 40, st(d.linear([(0, "#e0a56a"), (1, "#b06f3a")])), 10))
    d.add(path("M-130,10 L-130,60 L-100,10 Z M130,10 L130,60 L100,10 Z", st("#6c7690", 6)))
    d.add(line("M-140,-10 L-60,-10 M20,-10 L120,-10", 6, "#9c5a2a", 0.5))


BARE = [sofa_bare, lamp_bare, carpet_bare, picture_bare, plant_bare, shelf_bare]


def item_doc(t, item):
    """Sprite of item `item` of type t; item -1 is the bare variant."""
    d = RoomDoc(SIZE[t], flat=(t == 2))
    if item < 0:
        BARE[t](d)
    elif t == 2:
        # a carpet lies on the floor: the card's drawing, squashed into perspective
        inner = Doc(-200, -200, 400, 400)
        inner.gid = d.gid
        decor.carpet(inner, item)
        d.grads.update(inner.grads)
        d.add(g(inner.body, "translate(0,-8) scale(0.98,0.42)"))
    else:
        decor.FUN[t](d, item)
    return d


def sprite_path(t, item):
    return "Sprites/Room/%s_%d" % (NAMES[t], item + 1)


# ---------- the bare room: 20 x 16 world units, so wide (to 2:1) and tall windows stay covered ----------
def base_doc():
    W, H = 20, 16
    d = Doc(-W * 200, -H * 200, W * 400, H * 400)
    fy = -FLOOR_Y * 400
    top, bottom, left = -H * 200, H * 200, -W * 200
    wall = "#ffd9b0"
    d.add(rect(left, top, W * 400, fy - top, 'fill="%s"' % d.linear([(0, light(wall, 0.15)), (1, wall)])))
    for k in range(-W, W + 1):
        d.add(rect(k * 200 - 40, top, 80, fy - top, 'fill="#ffffff" fill-opacity="0.18"'))
    for k in range(-W, W):
        for y in range(int(top) + 100, int(fy) - 60, 320):
            d.add(circle(k * 200 + 100, y + (k % 2) * 160, 14, 'fill="#f2a97a" fill-opacity="0.35"'))
    # floor: planks with staggered joints
    floor = "#dc8f4a"
    d.add(rect(left, fy, W * 400, bottom - fy, 'fill="%s"' % d.linear([(0, light(floor, 0.1)), (1, dark(floor, 0.15))])))
    y, row = fy + 40, 0
    while y < bottom:
        d.add(line("M%g,%g L%g,%g" % (left, y, -left, y), 7, "#9c5a2a", 0.55))
        for x in range(int(left) + (row % 2) * 260, int(-left), 520):
            d.add(line("M%g,%g L%g,%g" % (x, y, x, y + 180), 6, "#9c5a2a", 0.45))
        y += 180; row += 1
    d.add(rect(left, fy, W * 400, 70, 'fill="#2a1d35" fill-opacity="0.12"'))
    # skirting board
    d.add(rect(left, fy - 44, W * 400, 54, st("#fff4e6", 8)), line("M%g,%g L%g,%g" % (left, fy - 24, -left, fy - 24), 5, "#e2c9a8"))
    # window, upper right
    wx, wy, ww, wh = 1.75 * 400, -2.55 * 400, 520, 600
    d.add(rect(wx - ww / 2 - 20, wy - wh / 2 - 20, ww + 40, wh + 40, st("#fff4e6"), 24))
    d.add(rect(wx - ww / 2, wy - wh / 2, ww, wh, st(d.linear([(0, "#bfe6ff"), (1, "#7cc7f5")]), 8), 10))
    d.add(ell(wx - 90, wy - 140, 90, 34, 'fill="#ffffff" fill-opacity="0.9"'), ell(wx + 60, wy + 40, 70, 26, 'fill="#ffffff" fill-opacity="0.8"'))
    d.add(rect(wx - 12, wy - wh / 2, 24, wh, st("#fff4e6", 7)), rect(wx - ww / 2, wy - 12, ww, 24, st("#fff4e6", 7)))
    d.add(rect(wx - ww / 2 - 50, wy + wh / 2 + 10, ww + 100, 44, st("#fff4e6"), 14))
    d.add(hl(wx - 150, wy - 220, 40, 16, -30, 0.5))
    return d


# ---------- decor objects and the room itself (prefabs) ----------
def save_json(rel, data):
    p = os.path.join(base.ROOT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def decor_prefab(t, item):
    return {"name": "%s_%d" % (NAMES[t].capitalize(), item + 1),
            "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite_path(t, item), "sortingOrder": ITEM_ORDER[t]}}]}


def vfx(t):
    return {"name": "Vfx%d" % t, "transform": {"position": [ROOM_AT[t][0], ROOM_AT[t][1], 0]},
            "components": [{"type": "ParticleSystem", "fields": {
                "main": {"duration": 0.4, "looping": False, "playOnAwake": False,
                         "startLifetimeMin": 0.5, "startLifetimeMax": 0.9, "startSpeedMin": 1.5, "startSpeedMax": 3.5,
                         "startSizeMin": 0.15, "startSizeMax": 0.35, "rateOverTime": 0,
                         "bursts": [{"time": 0, "count": 18}], "gravityModifier": 0.2, "sizeOverLifetimeEnd": 0.1},
                "sprite": "Sprites/VFX/sparkle_gold", "sortingOrder": -60}}]}


def room_prefab():
    kids = [{"name": "Base", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Room/room_base", "sortingOrder": BASE_ORDER}}]}]
    for t in range(6):
        kids.append({"name": NAMES[t].capitalize(), "transform": {"position": [ROOM_AT[t][0], ROOM_AT[t][1], 0]}})
    kids.append({"name": "Vfx", "children": [vfx(t) for t in range(6)]})
    return {"name": "Room", "active": False, "children": kids}


def save_all():
    d = base_doc(); d.save("Sprites/Room/room_base.svg")
    for t in range(6):
        for item in range(-1, decor.COUNTS[t]):
            item_doc(t, item).save(sprite_path(t, item) + ".svg")
            save_json("Decor/Room%d/%d.json" % (item + 1, t), decor_prefab(t, item))
    save_json("Decor/RoomScene.json", room_prefab())
