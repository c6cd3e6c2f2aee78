"""Effect particles, clouds and rope textures."""
from base import *
from items import D, rounded_star, star_path
import math, dog

def fx_star(c="#ffd23c"):
    d = D(0.5, 0.5); d.add(path(rounded_star(0, 4, 90, 42), st(d.radial(c, 0.4, 0.3, 0.8, 0.45, 0.15), 8)), hl(-22, -25, 16, 9, -30, 0.6)); return d
def fx_sparkle(c="#ffffff"):
    d = D(0.4, 0.4); d.add(path(rounded_star(0, 0, 76, 16, 4), 'fill="%s"' % c), path(rounded_star(0, 0, 36, 8, 4, -45), 'fill="%s" fill-opacity="0.7"' % c)); return d
def fx_puff(c="#ffffff"):
    d = D(0.5, 0.5)
    sh = "M-70,40 C-100,40 -100,-5 -70,-10 C-75,-55 -20,-70 0,-40 C20,-80 85,-60 70,-10 C100,-5 100,40 70,40 Z"
    d.add(path(sh, st(d.radial(c, 0.4, 0.3, 0.8, 0.2, 0.12), 8)), hl(-35, -20, 22, 10, -20, 0.5)); return d
def fx_smoke():
    d = D(0.6, 0.6)
    d.add(circle(-30, 10, 70, 'fill="%s"' % d.radial("#9a93ad", 0.4, 0.3, 0.7, 0.3, 0.2)), circle(40, -10, 60, 'fill="%s"' % d.radial("#9a93ad", 0.4, 0.3, 0.7, 0.3, 0.2)),
          circle(10, 40, 55, 'fill="%s"' % d.radial("#9a93ad", 0.4, 0.3, 0.7, 0.3, 0.2)))
    return d
def fx_fire():
    d = D(0.5, 0.5)
    d.add(path("M0,-90 C40,-40 80,0 70,40 C62,80 -62,80 -70,40 C-78,0 -30,-20 0,-90 Z", st(d.radial("#ff7a2a", 0.5, 0.7, 0.6, 0, 0, [(0, "#fff6b0"), (0.5, "#ffc53a"), (1, "#ff5a2a")]), 8)))
    return d
def fx_ring(c="#ffffff"):
    d = D(1.0, 1.0); d.add(circle(0, 0, 170, 'fill="none" stroke="%s" stroke-width="26"' % c), circle(0, 0, 170, 'fill="none" stroke="%s" stroke-width="8" stroke-opacity="0.5"' % OL)); return d
def fx_flash():
    d = D(1.0, 1.0); d.add(circle(0, 0, 200, 'fill="%s"' % d.radial("#ffffff", 0.5, 0.5, 0.5, stops=[(0, "#ffffff"), (0.4, "#fff6c0", 0.9), (1, "#ffd23c", 0)]))); return d
def fx_hit():
    """the 'pow' burst shown where the nose is hurt"""
    d = D(0.8, 0.8)
    d.add(path(rounded_star(0, 0, 150, 80, 8, -90), st(d.radial("#ffffff", 0.5, 0.5, 0.6, 0, 0, [(0, "#ffffff"), (0.6, "#fff3a0"), (1, "#ffc53a")]))))
    d.add(path(rounded_star(0, 0, 70, 36, 8, -70), 'fill="#ff5a6a"'))
    return d
def fx_confetti(c, kind):
    d = D(0.2, 0.2)
    if kind == 0: d.add(rect(-20, -36, 40, 72, st(c, 6), 8))
    elif kind == 1: d.add(circle(0, 0, 30, st(c, 6)))
    else: d.add(path("M-34,-10 C-20,-40 0,20 14,-10 C24,-30 34,-20 36,-10 L30,14 C20,-4 10,30 -10,10 C-20,0 -30,14 -36,14 Z", st(c, 5)))
    return d
def fx_shard(c="#d9883c", i=0):
    d = D(0.25, 0.25)
    sh = ["M-40,-30 L40,-40 L20,40 Z", "M-45,0 L0,-40 L45,10 L-5,35 Z", "M-30,-40 L35,-25 L10,45 L-35,20 Z"][i]
    d.add(path(sh, st(d.linear([(0, light(c, 0.2)), (1, dark(c, 0.2))]), 7))); return d
def fx_crumb(c):
    d = D(0.18, 0.18); d.add(path("M-25,-20 L20,-28 L30,10 L0,28 L-28,12 Z", st(c, 6))); return d
def fx_heart():
    d = D(0.45, 0.45)
    sh = "M0,70 C-40,40 -90,10 -85,-30 C-80,-70 -25,-75 0,-35 C25,-75 80,-70 85,-30 C90,10 40,40 0,70 Z"
    d.add(path(sh, st(d.radial("#ff5a7a", 0.35, 0.3, 0.8), 8)), hl(-45, -35, 18, 10, -30, 0.6)); return d
def fx_soul():
    """a little ghost that floats up when a character or enemy is gone"""
    d = D(0.6, 0.7)
    sh = "M-80,20 C-85,-60 -40,-110 0,-110 C40,-110 85,-60 80,20 L80,100 C65,80 50,80 40,100 C28,80 12,80 0,100 C-12,80 -28,80 -40,100 C-50,80 -65,80 -80,100 Z"
    d.add(path(sh, st(d.radial("#ffffff", 0.35, 0.2, 0.9, 0, 0.1), 8, OL, 'fill-opacity="0.92"')))
    d.add(ell(-28, -30, 12, 18, 'fill="%s"' % OL), ell(28, -30, 12, 18, 'fill="%s"' % OL), ell(0, 15, 14, 12, 'fill="%s"' % OL))
    return d
def fx_coin():
    d = D(0.4, 0.4)
    d.add(circle(0, 0, 72, st(d.radial("#ffd23c", 0.35, 0.3, 0.8, 0.45, 0.25))), circle(0, 0, 48, 'fill="none" stroke="#d99a1a" stroke-width="8"'),
          rect(-10, -28, 20, 56, 'fill="#d99a1a"', 8), hl(-25, -30, 16, 9, -30, 0.6)); return d
def fx_wrapper(c):
    d = D(0.2, 0.2); d.add(path("M-30,-25 L30,-10 L25,30 L-25,15 Z", st(c, 6))); return d

def cloud(i):
    shapes = [
        (2.4, 1.0, "M-380,100 C-460,100 -460,10 -390,0 C-400,-80 -300,-120 -240,-70 C-210,-160 -60,-170 -20,-80 C20,-140 150,-130 160,-50 C230,-90 330,-40 300,30 C380,30 390,100 320,100 Z"),
        (1.8, 0.8, "M-280,70 C-350,70 -340,-10 -270,-15 C-260,-90 -150,-110 -110,-50 C-80,-120 40,-130 70,-50 C140,-80 230,-40 210,20 C270,20 280,70 230,70 Z"),
        (2.8, 1.0, "M-480,90 C-560,90 -550,10 -480,5 C-480,-60 -380,-80 -340,-30 C-300,-120 -170,-120 -140,-40 C-100,-110 40,-130 70,-50 C110,-100 230,-100 240,-20 C300,-60 420,-40 400,30 C480,30 500,90 430,90 Z"),
    ]
    w, h, sh = shapes[i]
    d = D(w, h)
    d.add(path(sh, 'fill="%s" stroke="%s" stroke-width="10" stroke-linejoin="round" stroke-opacity="0.25"' % (d.linear([(0, "#ffffff"), (0.7, "#f4f7ff"), (1, "#d9e4f7")]), "#5a6a9a")))
    d.add(ell(-120, -40, 90, 24, 'fill="#ffffff" fill-opacity="0.7"', -8))
    return d

def rope_tex(skin):
    """a 128 x 64 px tile for the nose rope, u along the rope; drawn with tint white"""
    d = Doc(0, 0, 128, 64, 1, 1)
    f = skin["fur2"]
    d.add(rect(0, 0, 128, 64, 'fill="%s"' % OL))
    d.add(rect(0, 6, 128, 52, 'fill="%s"' % d.linear([(0, light(f, 0.35)), (0.35, f), (1, dark(f, 0.18))])))
    if skin.get("spots"):
        for x, y, rx, ry in ((20, 30, 12, 9), (75, 20, 8, 6), (100, 42, 11, 8)): d.add(ell(x, y, rx, ry, 'fill="%s"' % skin["spots"]))
    if skin["name"] == "bubblegum":
        for x in (0, 64, 128): d.add(path("M%g,6 L%g,6 L%g,58 L%g,58 Z" % (x - 10, x + 14, x - 6, x - 30), 'fill="#ffffff" fill-opacity="0.5"'))
    if skin.get("robot"):
        for x in (0, 64, 128): d.add(rect(x - 5, 6, 10, 52, 'fill="#7f90a6"'))
        d.add(rect(0, 30, 128, 4, 'fill="#4de1ff" fill-opacity="0.6"'))
    if skin.get("husky"):
        d.add(rect(0, 6, 128, 14, 'fill="%s"' % light(skin["fur"], 0.1)))
    d.add(rect(0, 12, 128, 6, 'fill="#ffffff" fill-opacity="0.45"'))
    return d

def rope_plain():
    d = Doc(0, 0, 128, 64, 1, 1)
    d.add(rect(0, 0, 128, 64, 'fill="%s"' % OL))
    d.add(rect(0, 6, 128, 52, 'fill="%s"' % d.linear([(0, "#ffffff"), (0.35, "#f2f2f2"), (1, "#c8c8c8")])))
    d.add(rect(0, 12, 128, 6, 'fill="#ffffff" fill-opacity="0.6"'))
    return d

def saw_track_tex():
    d = Doc(0, 0, 64, 32, 1, 1)
    d.add(rect(0, 0, 64, 32, 'fill="%s"' % OL), rect(0, 6, 64, 20, 'fill="#6c7690"'), rect(8, 13, 28, 6, 'fill="#ffd23c"', 3))
    return d

def save_all():
    conf = ["#ff5a7a", "#ffd23c", "#4de1ff", "#7bf08a", "#9b7bff"]
    items = {"Sprites/VFX/star.svg": fx_star, "Sprites/VFX/star_white.svg": lambda: fx_star("#ffffff"), "Sprites/VFX/sparkle.svg": fx_sparkle,
             "Sprites/VFX/sparkle_gold.svg": lambda: fx_sparkle("#ffe066"), "Sprites/VFX/puff.svg": fx_puff, "Sprites/VFX/puff_green.svg": lambda: fx_puff("#b8f09a"),
             "Sprites/VFX/smoke.svg": fx_smoke, "Sprites/VFX/fire.svg": fx_fire, "Sprites/VFX/ring.svg": fx_ring, "Sprites/VFX/ring_gold.svg": lambda: fx_ring("#ffd23c"),
             "Sprites/VFX/flash.svg": fx_flash, "Sprites/VFX/hit.svg": fx_hit, "Sprites/VFX/heart.svg": fx_heart, "Sprites/VFX/soul.svg": fx_soul,
             "Sprites/VFX/coin.svg": fx_coin, "Sprites/VFX/spark.svg": lambda: fx_sparkle("#fff3a0"),
             "Sprites/Clouds/cloud_0.svg": lambda: cloud(0), "Sprites/Clouds/cloud_1.svg": lambda: cloud(1), "Sprites/Clouds/cloud_2.svg": lambda: cloud(2),
             "Sprites/Dog/Rope/rope_plain.svg": rope_plain, "Sprites/Hazards/saw_track.svg": saw_track_tex}
    for i, c in enumerate(conf):
        items["Sprites/VFX/confetti_%d.svg" % i] = (lambda c=c, i=i: fx_confetti(c, i % 3))
    for i in range(3):
        items["Sprites/VFX/shard_wood_%d.svg" % i] = (lambda i=i: fx_shard("#d9883c", i))
        items["Sprites/VFX/shard_stone_%d.svg" % i] = (lambda i=i: fx_shard("#a39dcc", i))
    for i, c in enumerate(("#ffcf3f", "#e8414f", "#f0a85a")):
        items["Sprites/VFX/crumb_%d.svg" % i] = (lambda c=c: fx_crumb(c))
    for i, c in enumerate(("#ff5fa2", "#ffd23c")):
        items["Sprites/VFX/wrapper_%d.svg" % i] = (lambda c=c: fx_wrapper(c))
    for sk in dog.SKINS:
        items["Sprites/Dog/Rope/rope_%s.svg" % sk["name"]] = (lambda sk=sk: rope_tex(sk))
    return [fn().save(rel) for rel, fn in items.items()]

if __name__ == "__main__":
    print(" ".join(save_all()))
