"""Writes the file index and the tables of docs/art.md from the same data the SVGs come from."""
import os, re, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import base, dog, make_dog, build

NOTES = [
    (r"Sprites/Dog/helmet", "helmet worn by the dog (slot `helmet` on the head bone), shown after the helmet pickup"),
    (r"Sprites/Dog/Rope/rope_plain", "neutral rope tile (white, to be tinted by the material colour)"),
    (r"Sprites/Dog/Rope/rope_(\w+)", "nose-rope tile of skin `\\1` (128x64 px, u along the rope, drawn with tint white)"),
    (r"Sprites/Dog/(\w+)/hat", "pirate hat, hung on the head bone instead of nothing (skin `\\1`)"),
    (r"Sprites/Dog/(\w+)/(\w+)", "dog part `\\2`, skin `\\1`"),
    (r"Candy/0", "candy kind 0: wrapped swirl candy (eat effect VFX_GetCandy)"),
    (r"Candy/1", "candy kind 1: pizza slice (eat effect VFX_GetPizza)"),
    (r"Candy/2", "candy kind 2: sprinkled donut (eat effect VFX_GetPizza)"),
    (r"Sprites/Items/pizza", "pizza slice for effects and menus (same drawing as Candy/1)"),
    (r"Sprites/Items/helmet_pickup", "helmet pickup with glow and sparkles"),
    (r"Sprites/Items/switch_base", "switch base; the lever is a child turning about its own pivot"),
    (r"Sprites/Items/switch_lever", "switch lever; pivot (0.5, 0.1) is the hinge; local z 20 = off, 160 = on (the switch sets 160)"),
    (r"Sprites/Items/switch_(off|on)", "whole switch, \\1 (icons, previews)"),
    (r"Sprites/Items/rope_segment", "hanging rope, tiles along y (Tiled draw mode or stacked)"),
    (r"Sprites/Items/rope_anchor", "ceiling hook the rope hangs from"),
    (r"Sprites/Items/rope_knot", "knot at the rope's lower end"),
    (r"Sprites/Items/wood_box", "wooden box, whole"),
    (r"Sprites/Objects/wood_piece_(\d)", "wooden box, broken piece \\1 (VFX_BoxBreak)"),
    (r"Sprites/Objects/gift_closed", "gift box, closed (closeObj)"),
    (r"Sprites/Objects/gift_open", "gift box, open with coins (openObj)"),
    (r"Sprites/Objects/gift_ad_badge", "advert marker on a rewarded gift (rewardObj)"),
    (r"Sprites/Objects/stone", "pushable stone (circle collider r 0.38)"),
    (r"Sprites/Objects/iron_ball", "rotating iron, ball"),
    (r"Sprites/Objects/iron_block", "rotating iron, block"),
    (r"Sprites/Objects/iron_bar", "rotating iron, bar with its axle bolt at the centre"),
    (r"Sprites/Objects/bomb_lit", "bomb with a burning fuse"),
    (r"Sprites/Objects/bomb", "bomb; the ball's centre is 0.11 below the sprite centre"),
    (r"Sprites/Objects/pin_short", "pull pin, 1.2 long"),
    (r"Sprites/Objects/pin", "pull pin, 2 long: ring handle at the left end"),
    (r"Sprites/Objects/door_leaf", "door leaf that slides (door transform); collider 0.4 x 1.95"),
    (r"Sprites/Objects/door_cap", "door housing drawn over the end the leaf slides into"),
    (r"Sprites/Hazards/spikes", "row of spikes, 1-unit tile repeating along x; the plate's bottom is 0.2 below the centre"),
    (r"Sprites/Hazards/spike$", "single spike"),
    (r"Sprites/Hazards/spike_bar_short", "spike bar, 1 long"),
    (r"Sprites/Hazards/spike_bar", "spike bar, 2 long, spikes on both sides"),
    (r"Sprites/Hazards/saw_blade", "saw blade (graphic, spun clockwise while running)"),
    (r"Sprites/Hazards/saw_notice", "warning sign shown before each run (notice)"),
    (r"Sprites/Hazards/saw_track_end", "stop at either end of the saw's track"),
    (r"Sprites/Hazards/saw_track", "saw track tile for its line renderer (64x32 px, u along the track)"),
    (r"Sprites/Hazards/saw_bar_short", "saw bar arm, 1 long (put saw_blade on the ends)"),
    (r"Sprites/Hazards/saw_bar", "saw bar arm, 2 long (put saw_blade on the ends)"),
    (r"Sprites/Hazards/laser_emitter", "laser emitter facing +x; pointStart at (+0.31, 0) from the centre"),
    (r"Sprites/Hazards/laser_beam", "laser beam tile for its line renderer (128x32 px, u along the beam); width 0.12"),
    (r"Sprites/Hazards/laser_glow", "glow at the beam's end (hitVfx particle)"),
    (r"Sprites/Hazards/anvil", "anvil"),
    (r"Sprites/Hazards/poison_bottle", "poison bottle"),
    (r"Sprites/Hazards/poison_puddle", "poison puddle"),
    (r"Sprites/Walls/(\w+)/(\w+)", "wall `\\2`, look \\1"),
    (r"Sprites/Enemies/(\w+)/(\w+)", "enemy \\1, pose `\\2`"),
    (r"Sprites/Tutorial/dot", "a bead of the trail the teaching hand leaves behind it"),
    (r"Sprites/Tutorial/hand", "level 1's teaching hand (DragTutorial); the index fingertip is the pressed point, (-0.125, 0.5625) from the centre"),
    (r"Sprites/Characters/help_bubble", "help sign (helpObj); the candy picture goes at its centre, 0.5 wide"),
    (r"Sprites/Characters/(\w+)/(\w+)", "character \\1, pose `\\2`"),
    (r"Sprites/Clouds/cloud_(\d)", "sky cloud shape \\1"),
    (r"Sprites/VFX/(\w+)", "effect particle `\\1`"),
    (r"Toilet/Male/(\d)", "toilet \\1, male picture"),
    (r"Toilet/Female/(\d)", "toilet \\1, female picture"),
    (r"Icons/Decor/(\d)/0", "decor card icon: sofa (item id = folder number - 1)"),
    (r"Icons/Decor/(\d)/1", "decor card icon: lamp (item id = folder number - 1)"),
    (r"Icons/Decor/(\d)/2", "decor card icon: carpet (item id = folder number - 1)"),
    (r"Icons/Decor/(\d)/3", "decor card icon: picture (item id = folder number - 1)"),
    (r"Icons/Decor/(\d)/4", "decor card icon: plant (item id = folder number - 1)"),
    (r"Icons/Decor/(\d)/5", "decor card icon: shelf (item id = folder number - 1)"),
    (r"Sprites/Room/room_base", "the bare room behind the main menu: wall, window, skirting and floor (floor line at y = 0.15)"),
    (r"Sprites/Room/(\w+)_0", "room: bare \\1 (item -1, object Decor/Room0/<type>)"),
    (r"Sprites/Room/(\w+)_(\d)", "room: \\1 shown by the object Decor/Room\\2/<type>"),
    (r"BG/0", "background 0: daytime sky over hills (clouds drawn over it)"),
    (r"BG/1", "background 1: indoor room"),
    (r"BG/2", "background 2: garden with fence and tree"),
    (r"BG/3", "background 3: evening sky (clouds drawn over it)"),
]

def note(rel):
    key = rel[:-4]
    for pat, txt in NOTES:
        m = re.match(pat + r"$", key) or re.match(pat, key)
        if m: return m.expand(txt)
    return ""

def size(doc):
    x, y, w, h = doc.box
    return w / doc.vpu, h / doc.vpu, w / doc.vpu * doc.ppu, h / doc.vpu * doc.ppu

def main(out):
    base.INDEX.clear()
    build.main()
    rows = []
    seen = set()
    for rel, d in base.INDEX:
        if rel in seen: continue
        seen.add(rel)
        if rel.startswith("Sprites/Dog/") and not rel.startswith("Sprites/Dog/classic/") and "/Rope/" not in rel and rel != "Sprites/Dog/helmet.svg" and not rel.endswith("/hat.svg"):
            continue  # the other skins repeat the classic table
        wu, hu, wp, hp = size(d)
        if d.vpu == 1 or rel.startswith("Icons/"):
            sz = "%d x %d px" % (wp, hp)
        else:
            sz = "%.2f x %.2f" % (wp / base.PX, hp / base.PX)
        rows.append("| `%s` | %s | %s |" % (rel, sz, note(rel)))
    # dog part table with joints
    prow = []
    p = dog.SKINS[0]
    for n in list(dog.PARTS) + ["helmet"]:
        dd = make_dog.part_doc(n, p)
        x, y, w, h = dd.box
        (px, py), (jx, jy) = make_dog.pivot_of(n, dd) if n != "helmet" else (((dog.J["helmet"][0] - x) / w, 1 - (dog.J["helmet"][1] - y) / h), dog.J["helmet"])
        # joint in the dog's root frame (world units, y up)
        if n.startswith("leg_"):
            rx, ry = dog.LEG_AT[n]
        else:
            rx, ry = jx, jy
        cx, cy = x + w / 2, y + h / 2
        ax, ay = (cx - jx) / base.VB, -(cy - jy) / base.VB
        bone = {"eyes_open": "eyes", "eyes_closed": "eyes", "eyes_happy": "eyes", "eyes_sad": "eyes", "eyes_dizzy": "eyes"}.get(n, n)
        if n.startswith("mouth_"): bone = "mouth (mouth skeleton)"
        prow.append("| `%s` | %.3f x %.3f | (%.3f, %.3f) | (%.3f, %.3f) | (%.3f, %.3f) |" % (n, w / base.VB, h / base.VB, rx / base.VB, -ry / base.VB, px, py, ax, ay))
    skins = []
    for i, s in enumerate(dog.SKINS):
        tex = "Sprites/Dog/Rope/rope_%s" % s["name"]
        extra = ", ".join(k for k in ("spots", "husky", "robot", "pirate", "corgi") if s.get(k)) or "recolour"
        skins.append("| `%s` | `%s` | `%s` | `%s` | `%s` | %s |" % (s["name"], s["fur"], s["fur2"], s["ear"], tex, extra))
    text = open(out).read()
    def put(tag, body):
        nonlocal text
        a = text.index("<!-- %s -->" % tag) + len("<!-- %s -->" % tag); b = text.index("<!-- /%s -->" % tag)
        text = text[:a] + "\n" + body + "\n" + text[b:]
    put("skins", "| skin name (`idSkin`) | fur | rope colour | ears | rope tile | parts |\n|---|---|---|---|---|---|\n" + "\n".join(skins))
    put("parts", "| part | size (units) | joint from dog root (x, y) | sprite pivot at joint (0..1) | attachment offset: sprite centre from joint (x, y) |\n|---|---|---|---|---|\n" + "\n".join(prow))
    put("index", "| file | size (world units at 100 px/unit, or px) | what it is |\n|---|---|---|\n" + "\n".join(rows))
    open(out, "w").write(text)

if __name__ == "__main__":
    main(sys.argv[1])
