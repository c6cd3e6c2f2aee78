from base import *
import dog

def frame_of(name):
    if name.startswith("leg_"): return dog.LEG_AT[name]
    return (0, 0)

def part_doc(name, p):
    if name == "helmet":
        d = Doc(-395, -380, 420, 255); d.add(*dog.helmet(d)); return d
    if name == "hat":
        d = Doc(-395, -322, 420, 180); d.add(*dog.pirate_hat(d)); return d
    fn, box = dog.PARTS[name]
    d = Doc(*box); d.add(*fn(d, p)); return d

def pivot_of(name, d):
    """pivot as a 0..1 fraction of the sprite, (0,0) bottom-left, from the joint in the part's own frame"""
    x, y, w, h = d.box
    if name.startswith("leg_"): jx, jy = 0, 0
    elif name.startswith("eyes_"): jx, jy = dog.J["eyes"]
    elif name.startswith("mouth_"): jx, jy = 0, 0
    else: jx, jy = dog.J[name]
    return ((jx - x) / w, 1 - (jy - y) / h), (jx, jy)

PART_NAMES = list(dog.PARTS) + ["helmet"]

def compose(p, parts, extra_tr=None):
    """a preview of the whole dog: every part placed at its joint (setup pose)"""
    d = Doc(-700, -380, 780, 740)
    for name in parts:
        pd = part_doc(name, p) if name != "helmet" else part_doc("helmet", p)
        ox, oy = frame_of(name)
        d.defs += pd.defs; d.grads.update(pd.grads)
        d.add(g(pd.body, "translate(%g %g)" % (ox, oy)))
    return d

