"""Candies, pickups, interactive objects and hazards."""
from base import *
import math, dog

def D(w, h):
    """a document w x h world units, centred on the origin (default pivot 0.5, 0.5)"""
    return Doc(-w * VB / 2, -h * VB / 2, w * VB, h * VB)

def star_path(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n); r = r1 if i % 2 == 0 else r2
        pts.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"

def rounded_star(cx, cy, r1, r2, n=5, rot=-90):
    # star with softened points: quadratic curves through the inner points
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n); r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    s = "M%.1f,%.1f" % pts[1]
    for i in range(1, n * 2 + 1, 2):
        o = pts[(i + 1) % (n * 2)]; nx = pts[(i + 2) % (n * 2)]
        s += " Q%.1f,%.1f %.1f,%.1f" % (o[0], o[1], nx[0], nx[1])
    return s + " Z"

def candy0():
    d = D(0.8, 0.8)
    pink, yel = "#ff5fa2", "#ffd23c"
    # wrapper ends
    for sx in (-1, 1):
        d.add(path("M%g,0 L%g,-62 C%g,-70 %g,-40 %g,0 C%g,40 %g,70 %g,62 Z" % (sx * 62, sx * 150, sx * 162, sx * 150, sx * 140, sx * 150, sx * 162, sx * 150),
                   st(d.radial(yel, 0.5, 0.3, 0.9))))
        d.add(line("M%g,-10 L%g,-40 M%g,10 L%g,40" % (sx * 80, sx * 130, sx * 80, sx * 130), 6, dark(yel, 0.35)))
    d.add(circle(0, 0, 82, st(d.radial(pink, 0.35, 0.3, 0.85))))
    # swirl
    d.add(line("M0,-60 C45,-58 65,-10 40,22 C18,48 -30,40 -35,8 C-38,-18 -10,-30 8,-18", 16, "#ffffff", 0.9))
    d.add(hl(-30, -42, 26, 14, -35, 0.55), circle(0, 0, 82, st("none")))
    return d

def pizza():
    d = D(0.8, 0.8)
    tri = "M-120,-100 C-40,-135 60,-135 135,-95 L10,150 Z"
    d.add(path(tri, st(d.linear([(0, "#ffd95c"), (1, "#ffb627")]))))
    d.add(path("M-110,-92 C-30,-118 60,-118 122,-88 L10,130 Z", 'fill="#ffcf3f"'))
    for x, y, r in ((-40, -60, 24), (40, -55, 22), (5, 10, 20), (10, 80, 12)):
        d.add(circle(x, y, r, st(d.radial("#e8414f", 0.35, 0.3, 0.8), 6)), hl(x - r * 0.3, y - r * 0.35, r * 0.3, r * 0.2, -30, 0.5))
    d.add(ell(-70, -20, 10, 14, 'fill="#5bbf4f"', 30), ell(60, -15, 10, 14, 'fill="#5bbf4f"', -30))
    # crust
    d.add(path("M-132,-98 C-50,-150 60,-150 145,-98 C152,-120 140,-140 120,-146 C40,-172 -50,-172 -124,-144 C-145,-136 -148,-112 -132,-98 Z",
               st(d.linear([(0, "#f0a85a"), (1, "#c9732e")]))))
    d.add(hl(-60, -145, 35, 8, -8, 0.5), path(tri, st("none")))
    return d

def donut():
    d = D(0.8, 0.8)
    d.add(circle(0, 8, 128, st(d.radial("#e9a55a", 0.35, 0.3, 0.85))))
    icing = "M-118,-10 C-120,-90 -40,-125 20,-118 C90,-110 125,-50 118,10 C112,40 95,30 88,50 C70,80 50,50 30,70 C10,90 -20,60 -40,75 C-70,90 -80,55 -100,45 C-125,35 -117,15 -118,-10 Z"
    d.add(path(icing, st(d.radial("#ff7ab8", 0.35, 0.25, 0.9))))
    d.add(circle(0, -5, 38, st("#c97f3a")))
    d.add(circle(0, -5, 38, st(d.radial("#fff4e0", 0.5, 0.5, 0.6, 0, 0.05))))
    for i, (x, y, a, c) in enumerate(((-70, -60, 30, "#ffd23c"), (50, -80, -20, "#5bd1ff"), (80, -10, 60, "#ffffff"), (-85, 10, -40, "#7bf08a"),
                                      (-30, -95, 80, "#ffffff"), (30, 50, 10, "#ffd23c"), (-50, 45, 50, "#5bd1ff"), (60, 30, -60, "#7bf08a"))):
        d.add(rect(x - 12, y - 4, 24, 8, 'fill="%s" transform="rotate(%g %g %g)"' % (c, a, x, y), 4))
    d.add(hl(-60, -80, 30, 14, -35, 0.5))
    return d

def helmet_pickup():
    d = Doc(-420, -440, 440, 330)
    d.add(circle(-190, -255, 150, 'fill="#fff7b0" fill-opacity="0.45"'))
    d.add(*dog.helmet(d))
    for cx, cy, r in ((-360, -390, 26), (-20, -380, 20), (-30, -160, 16)):
        d.add(path(rounded_star(cx, cy, r, r * 0.35, 4, -90), 'fill="#ffffff"'))
    return d

def gift(open_):
    d = Doc(-240, -300, 440, 490) if open_ else Doc(-190, -230, 380, 420)
    box = "#3fbf6f"; rib = "#ffd23c"
    d.add(rect(-150, -40, 300, 200, st(d.radial(box, 0.3, 0.2, 0.9)), 22))
    d.add(rect(-30, -40, 60, 200, st(d.linear([(0, light(rib, 0.2)), (1, dark(rib, 0.15))], 0, 0, 1, 0), 8)))
    if not open_:
        d.add(path("M-5,-95 C-60,-170 -130,-140 -95,-100 C-75,-82 -30,-90 -5,-95 Z", st(rib, 8)),
              path("M5,-95 C60,-170 130,-140 95,-100 C75,-82 30,-90 5,-95 Z", st(rib, 8)),
              rect(-170, -100, 340, 70, st(d.radial(box, 0.3, 0.2, 0.9, 0.3, 0.1)), 18),
              rect(-30, -100, 60, 70, st(rib, 8)), circle(0, -98, 22, st(d.radial(rib), 8)),
              hl(-110, -80, 35, 10, -5, 0.5))
    else:
        d.add(path("M-125,-40 C-110,-120 110,-120 125,-40 Z", st("#5a2a3a")))
        for x, y in ((-60, -70), (0, -95), (55, -70), (-25, -55), (30, -50)):
            d.add(ell(x, y, 34, 22, st(d.radial("#ffd23c", 0.35, 0.3, 0.8, 0.4, 0.25), 7)), ell(x, y - 3, 18, 9, 'fill="none" stroke="#c98a12" stroke-width="5"'))
        d.add(g([rect(-170, -50, 340, 70, st(d.radial(box, 0.3, 0.2, 0.9, 0.3, 0.1)), 18), rect(-30, -50, 60, 70, st(rib, 8))],
                "translate(-30 -60) rotate(-22 -170 -50)"))
        for cx, cy, r in ((-120, -150, 18), (110, -170, 22), (40, -190, 14)):
            d.add(path(rounded_star(cx, cy, r, r * 0.35, 4), 'fill="#fff3a0"'))
    d.add(hl(-100, 10, 30, 50, 0, 0.3))
    return d

def ad_badge():
    d = D(0.4, 0.4)
    d.add(circle(0, 0, 72, st(d.radial("#ff4f7b"))), path("M-22,-34 L38,0 L-22,34 Z", st("#ffffff", 6)), hl(-30, -38, 20, 10))
    return d

WOOD = "#d9883c"
def woodbox():
    d = D(0.9, 0.9)
    d.add(rect(-170, -170, 340, 340, st(d.linear([(0, light(WOOD, 0.15)), (1, dark(WOOD, 0.15))])), 26))
    for y in (-60, 55):
        d.add(line("M-160,%g L160,%g" % (y, y), 6, dark(WOOD, 0.4), 0.8))
    d.add(line("M-140,-140 L140,140 M140,-140 L-140,140", 34, dark(WOOD, 0.25)))
    d.add(line("M-140,-140 L140,140 M140,-140 L-140,140", 22, light(WOOD, 0.05)))
    d.add(rect(-130, -130, 260, 260, 'fill="none" stroke="%s" stroke-width="6" stroke-opacity="0.6"' % dark(WOOD, 0.4), 14))
    for x, y in ((-135, -135), (135, -135), (-135, 135), (135, 135)):
        d.add(circle(x, y, 12, st("#b6bfcc", 5)))
    d.add(hl(-110, -120, 40, 12, -15, 0.45), rect(-170, -170, 340, 340, st("none"), 26))
    return d

def wood_piece(i):
    d = D(0.45, 0.45)
    shapes = ["M-70,-40 L60,-55 L75,-10 L20,30 L-65,20 Z", "M-60,-60 L50,-30 L30,60 L-20,40 L-70,0 Z",
              "M-80,-20 L70,-30 L80,10 L-75,25 Z", "M-40,-70 L30,-60 L40,70 L-10,50 L-45,60 Z"]
    d.add(path(shapes[i], st(d.linear([(0, light(WOOD, 0.15)), (1, dark(WOOD, 0.15))]))))
    d.add(line("M-40,-5 L40,-15", 5, dark(WOOD, 0.4), 0.7))
    return d

def stone():
    d = D(0.85, 0.85)
    sh = "M-150,30 C-160,-70 -80,-150 10,-148 C100,-145 160,-80 158,10 C155,100 90,150 0,150 C-90,150 -145,110 -150,30 Z"
    c = "#9c9bb4"
    d.add(path(sh, st(d.radial(c, 0.35, 0.25, 0.85, 0.35, 0.3))))
    d.add(path("M-60,60 C-40,80 -10,85 20,75", 'fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" stroke-opacity="0.5"' % OL))
    d.add(path("M60,-30 C75,-10 80,10 75,35", 'fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" stroke-opacity="0.5"' % OL))
    d.add(ell(-60, -70, 16, 10, 'fill="%s" fill-opacity="0.6"' % dark(c, 0.25)), ell(40, 60, 12, 8, 'fill="%s" fill-opacity="0.6"' % dark(c, 0.25)))
    d.add(hl(-65, -85, 45, 22, -35, 0.45), path(sh, st("none")))
    return d

IRON = "#7d8aa3"
def iron_ball():
    d = D(0.85, 0.85)
    d.add(circle(0, 0, 155, st(d.radial(IRON, 0.32, 0.28, 0.85, 0.45, 0.35))))
    d.add(circle(0, 0, 40, st(dark(IRON, 0.2), 8)), circle(0, 0, 16, 'fill="%s"' % OL))
    d.add(hl(-60, -70, 50, 24, -40, 0.5), hl(-85, -95, 12, 8, -40, 0.8))
    return d

def iron_block():
    d = D(0.85, 0.85)
    d.add(rect(-160, -160, 320, 320, st(d.radial(IRON, 0.3, 0.25, 0.9, 0.4, 0.3)), 30))
    d.add(rect(-120, -120, 240, 240, 'fill="none" stroke="%s" stroke-width="8" stroke-opacity="0.35"' % OL, 16))
    for x, y in ((-120, -120), (120, -120), (-120, 120), (120, 120)):
        d.add(circle(x, y, 14, st(light(IRON, 0.3), 5)))
    d.add(circle(0, 0, 30, st(dark(IRON, 0.2), 8)), circle(0, 0, 12, 'fill="%s"' % OL))
    d.add(hl(-90, -110, 50, 16, -15, 0.45))
    return d

def iron_bar():
    d = D(2.0, 0.35)
    d.add(rect(-390, -55, 780, 110, st(d.linear([(0, light(IRON, 0.3)), (0.5, IRON), (1, dark(IRON, 0.3))])), 50))
    for x in (-320, -160, 160, 320):
        d.add(circle(x, 0, 13, st(light(IRON, 0.3), 5)))
    d.add(circle(0, 0, 40, st(d.radial("#ffb020"), 8)), circle(0, 0, 14, 'fill="%s"' % OL))
    d.add(rect(-360, -40, 300, 16, 'fill="#ffffff" fill-opacity="0.4"', 8))
    return d

def bomb(lit):
    d = Doc(-160, -230, 330, 390)
    c = "#34304a"
    d.add(rect(-40, -150, 80, 50, st(d.linear([(0, "#8c93a8"), (1, "#5a6075")], 0, 0, 1, 0)), 10))
    d.add(line("M0,-150 C10,-190 50,-200 70,-180", 12, "#a87a4a"), line("M0,-150 C10,-190 50,-200 70,-180", 12, OL, 0) )
    d.add(path("M0,-150 C10,-190 50,-200 70,-180", 'fill="none" stroke="%s" stroke-width="22" stroke-linecap="round"' % OL))
    d.add(path("M0,-150 C10,-190 50,-200 70,-180", 'fill="none" stroke="#c9945a" stroke-width="10" stroke-linecap="round"'))
    d.add(circle(0, 10, 140, st(d.radial(c, 0.32, 0.28, 0.85, 0.45, 0.3))))
    d.add(hl(-55, -50, 45, 26, -40, 0.4), hl(-80, -75, 12, 8, -40, 0.7))
    if lit:
        d.add(path(rounded_star(75, -185, 40, 16, 6), 'fill="#ffd23c"'), path(rounded_star(75, -185, 22, 9, 6, -60), 'fill="#ffffff"'))
    return d

def explosion(i):
    d = D(2.0, 2.0)
    t = i / 3.0
    R = 150 + 190 * t
    if i < 3:
        d.add(path(rounded_star(0, 0, R, R * 0.72, 9, -90 + i * 13), st(d.radial("#ff6a2a", 0.5, 0.5, 0.6, 0, 0.1, [(0, "#fff6b0"), (0.45, "#ffc53a"), (1, "#ff5a2a")]))))
        d.add(path(rounded_star(0, 0, R * 0.6, R * 0.45, 7, -70 + i * 20), 'fill="#fff6c0"'))
    else:
        for a in range(0, 360, 45):
            x, y = math.cos(math.radians(a)) * 250, math.sin(math.radians(a)) * 250
            d.add(circle(x, y, 70, st(d.radial("#b9b3c9", 0.35, 0.3, 0.85), 8), ))
        d.add(circle(0, 0, 190, st(d.radial("#d8d2e4", 0.35, 0.3, 0.85), 8)))
    if i == 0:
        d.add(circle(0, 0, 80, 'fill="#ffffff"'))
    return d

def spikes():
    """tile 1 x 0.4: three spikes on a plate; repeats along x. The plate runs 6 units past
    the bottom edge (the box grows as much at the top, so the centre stays 0.2 above the
    plate), so it overlaps what it stands on instead of leaving a seam of sky."""
    d = Doc(0, -166, 400, 172)
    m = "#c5ccd9"
    for k in range(3):
        x = k * 133.33
        d.add(path("M%g,-30 L%g,-150 L%g,-30 Z" % (x + 8, x + 66.7, x + 125), st(d.linear([(0, "#f4f6fb"), (0.5, m), (1, "#8a93a8")], 0, 0, 1, 0))))
        d.add(path("M%g,-40 L%g,-130 L%g,-40 Z" % (x + 30, x + 62, x + 52), 'fill="#ffffff" fill-opacity="0.6"'))
    d.add(rect(-10, -40, 420, 46, st(d.linear([(0, "#e85a64"), (1, "#b83240")])), 0))
    d.add(rect(-10, -34, 420, 8, 'fill="#ffffff" fill-opacity="0.35"'))
    return d

def spike_single():
    d = D(0.4, 0.45)
    d.add(path("M-70,80 L0,-80 L70,80 Z", st(d.linear([(0, "#f4f6fb"), (0.5, "#c5ccd9"), (1, "#8a93a8")], 0, 0, 1, 0))))
    d.add(path("M-40,70 L-4,-50 L-14,70 Z", 'fill="#ffffff" fill-opacity="0.6"'))
    return d

def spike_bar(length=2.0):
    L = length * VB
    d = Doc(-L / 2 - 10, -100, L + 20, 200)
    n = int(length * 5)
    w = (L - 40) / n
    for side in (-1, 1):
        for k in range(n):
            x = -L / 2 + 20 + k * w
            d.add(path("M%g,%g L%g,%g L%g,%g Z" % (x + 4, side * 30, x + w / 2, side * 92, x + w - 4, side * 30),
                       st(d.linear([(0, "#f4f6fb"), (0.5, "#c5ccd9"), (1, "#8a93a8")], 0, 0, 1, 0), 8)))
    d.add(rect(-L / 2, -38, L, 76, st(d.linear([(0, "#6a7590"), (0.5, "#4a546c"), (1, "#353c50")])), 38))
    for k in range(int(length * 4)):
        x = -L / 2 + 60 + k * (L - 120) / max(1, int(length * 4) - 1)
        d.add(line("M%g,-30 L%g,30" % (x, x - 30), 14, "#ffd23c", 0.9))
    d.add(rect(-L / 2 + 30, -28, L - 60, 10, 'fill="#ffffff" fill-opacity="0.35"', 5))
    return d

def saw_blade():
    d = D(0.9, 0.9)
    teeth = []
    n = 14
    for i in range(n):
        a0 = math.radians(i * 360 / n); a1 = math.radians((i + 0.6) * 360 / n); a2 = math.radians((i + 1) * 360 / n)
        teeth.append("%s%.1f,%.1f L%.1f,%.1f L%.1f,%.1f" % ("M" if i == 0 else "L", 150 * math.cos(a0), 150 * math.sin(a0),
                     178 * math.cos(a1), 178 * math.sin(a1), 150 * math.cos(a2), 150 * math.sin(a2)))
    sh = " ".join(teeth) + " Z"
    d.add(path(sh, st(d.radial("#d9dfea", 0.35, 0.3, 0.8, 0.4, 0.3))))
    d.add(circle(0, 0, 112, 'fill="none" stroke="%s" stroke-width="6" stroke-opacity="0.3"' % OL))
    for a in (0, 120, 240):
        x, y = 70 * math.cos(math.radians(a)), 70 * math.sin(math.radians(a))
        d.add(circle(x, y, 18, st("#9aa3b8", 6)))
    d.add(circle(0, 0, 44, st(d.radial("#ef3e4a"), 8)), circle(0, 0, 14, 'fill="%s"' % OL))
    d.add(path("M-120,-50 A130,130 0 0 1 -50,-120", 'fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round" stroke-opacity="0.7"'))
    return d

def notice():
    d = D(0.55, 0.5)
    tri = "M0,-88 C10,-88 16,-82 22,-72 L100,62 C106,74 100,86 86,86 L-86,86 C-100,86 -106,74 -100,62 L-22,-72 C-16,-82 -10,-88 0,-88 Z"
    d.add(path(tri, st(d.linear([(0, "#ffe066"), (1, "#ffb020")]))))
    d.add(path("M-10,-45 L10,-45 L6,30 L-6,30 Z", st(OL, 6)), circle(0, 56, 12, 'fill="%s"' % OL))
    d.add(hl(-30, -20, 12, 30, 30, 0.35))
    return d

def saw_bar(length=2.0):
    L = length * VB
    d = Doc(-L / 2 - 10, -60, L + 20, 120)
    d.add(rect(-L / 2, -40, L, 80, st(d.linear([(0, "#9aa3b8"), (0.5, "#6c7690"), (1, "#4a546c")])), 40))
    d.add(rect(-L / 2 + 30, -20, L - 60, 40, 'fill="%s" fill-opacity="0.55"' % OL, 20))
    for x in (-L / 2 + 40, L / 2 - 40):
        d.add(circle(x, 0, 22, st("#ffd23c", 7)))
    d.add(rect(-L / 2 + 70, -32, L - 140, 8, 'fill="#ffffff" fill-opacity="0.35"', 4))
    return d

def track_end():
    d = D(0.2, 0.2)
    d.add(circle(0, 0, 30, st(d.radial("#6c7690"), 8)), circle(0, 0, 10, 'fill="%s"' % OL))
    return d

def laser_emitter():
    """points along +x; pivot (0.5,0.5) is the body centre; the beam leaves at (+0.27, 0) units"""
    d = D(0.7, 0.6)
    d.add(rect(-130, -90, 140, 180, st(d.linear([(0, "#8a93a8"), (1, "#4a546c")])), 26))
    d.add(rect(-20, -50, 100, 100, st(d.linear([(0, "#b6bfcc"), (1, "#6c7690")])), 16))
    d.add(rect(70, -34, 40, 68, st("#3a3044"), 10), ell(112, 0, 14, 24, st(d.radial("#ff4f6a", 0.4, 0.4, 0.7, 0.6, 0.1))))
    d.add(circle(-60, -45, 14, st("#ff4f6a", 5)), circle(-60, 0, 14, st("#ffd23c", 5)), circle(-60, 45, 14, st("#4de1ff", 5)))
    d.add(rect(-115, -76, 100, 14, 'fill="#ffffff" fill-opacity="0.35"', 7))
    return d

def laser_beam():
    """tile for the beam's line renderer: 128 x 32 px, u along the beam"""
    d = Doc(0, 0, 128, 32, 1, 1)
    d.add(rect(0, 0, 128, 32, 'fill="%s"' % d.linear([(0, "#ff2a4a", 0), (0.25, "#ff2a4a", 0.55), (0.42, "#ff8fa0", 1), (0.5, "#ffffff", 1), (0.58, "#ff8fa0", 1), (0.75, "#ff2a4a", 0.55), (1, "#ff2a4a", 0)])))
    d.add(rect(0, 14, 128, 4, 'fill="#ffffff"'))
    return d

def laser_glow():
    d = D(0.5, 0.5)
    d.add(circle(0, 0, 100, 'fill="%s"' % d.radial("#ff2a4a", 0.5, 0.5, 0.5, stops=[(0, "#ffffff"), (0.3, "#ff8fa0"), (1, "#ff2a4a", 0)])))
    return d

def door_leaf():
    """the sliding leaf, 0.45 x 2.0; pivot centre"""
    d = D(0.5, 2.0)
    c = "#5a8ee8"
    d.add(rect(-80, -390, 160, 780, st(d.linear([(0, light(c, 0.15)), (0.5, c), (1, dark(c, 0.25))], 0, 0, 1, 0)), 24))
    for y in range(-330, 340, 110):
        d.add(path("M-80,%g L80,%g L80,%g L-80,%g Z" % (y, y - 40, y - 10, y + 30), 'fill="#ffd23c"'))
    d.add(rect(-80, -390, 160, 780, st("none"), 24))
    d.add(rect(-62, -370, 20, 740, 'fill="#ffffff" fill-opacity="0.3"', 10))
    return d

def door_cap():
    d = D(0.7, 0.3)
    d.add(rect(-130, -50, 260, 100, st(d.linear([(0, "#8a93a8"), (1, "#4a546c")])), 20))
    d.add(rect(-60, 10, 120, 30, st(OL, 0), 8), circle(-95, 0, 12, st("#ffd23c", 5)), circle(95, 0, 12, st("#ffd23c", 5)))
    d.add(rect(-115, -38, 230, 12, 'fill="#ffffff" fill-opacity="0.35"', 6))
    return d

def switch_base():
    d = D(0.7, 0.35)
    d.add(path("M-130,60 L-100,-30 C-95,-45 -85,-50 -70,-50 L70,-50 C85,-50 95,-45 100,-30 L130,60 Z", st(d.linear([(0, "#8a93a8"), (1, "#4a546c")]))))
    d.add(circle(-70, 15, 14, st("#ff4f6a", 5)), circle(70, 15, 14, st("#3fd17a", 5)))
    d.add(rect(-90, -40, 180, 10, 'fill="#ffffff" fill-opacity="0.35"', 5))
    return d

def switch_lever():
    """pivot at the bottom centre (0.5, 0.1): the lever turns about it (0 = off, 160 = on)"""
    d = Doc(-50, -230, 100, 255)
    d.add(rect(-12, -200, 24, 200, st(d.linear([(0, "#d9dfea"), (1, "#8a93a8")], 0, 0, 1, 0)), 12))
    d.add(circle(0, -200, 34, st(d.radial("#ef3e4a"))), hl(-10, -212, 12, 8))
    d.add(circle(0, 0, 22, st("#4a546c", 8)))
    return d

def switch_full(on):
    d = Doc(-140, -250, 280, 330)
    b = switch_base(); lv = switch_lever()
    d.defs += b.defs + lv.defs; d.grads.update(b.grads); d.grads.update(lv.grads)
    d.add(g(lv.body, "translate(0 30) rotate(%g)" % (160 if on else 20)))
    d.add(g(b.body, "translate(0 40)"))
    return d

def pin(length=2.0):
    """a pull pin: ring handle at the left, shaft to the right; pivot at the centre"""
    L = length * VB
    d = Doc(-L / 2, -60, L, 120)
    gold = "#ffc93c"
    d.add(rect(-L / 2 + 90, -22, L - 100, 44, st(d.linear([(0, light(gold, 0.4)), (0.5, gold), (1, dark(gold, 0.3))])), 22))
    d.add(circle(-L / 2 + 55, 0, 45, st(d.radial(gold, 0.35, 0.3, 0.85)))), 
    d.add(circle(-L / 2 + 55, 0, 22, st("#2a1d35", 6)))
    d.add(rect(-L / 2 + 100, -14, L - 130, 8, 'fill="#ffffff" fill-opacity="0.5"', 4))
    return d

def rope_tile():
    """hanging rope, tiles along y: 0.14 x 0.4 units"""
    d = Doc(-28, 0, 56, 160)
    c = "#d9a35c"
    d.add(rect(-20, -10, 40, 180, st(d.linear([(0, light(c, 0.2)), (1, dark(c, 0.2))], 0, 0, 1, 0)), 0))
    for y in (0, 40, 80, 120, 160):
        d.add(line("M-18,%g L18,%g" % (y + 10, y - 14), 6, dark(c, 0.4)))
    return d

def rope_anchor():
    d = D(0.4, 0.35)
    d.add(rect(-70, -50, 140, 40, st(d.linear([(0, "#8a93a8"), (1, "#4a546c")])), 12))
    d.add(circle(0, 20, 30, 'fill="none" stroke="%s" stroke-width="26"' % OL), circle(0, 20, 30, 'fill="none" stroke="#b6bfcc" stroke-width="12"'))
    return d

def rope_knot():
    d = D(0.25, 0.25)
    c = "#d9a35c"
    d.add(ell(0, 0, 38, 30, st(d.radial(c))), line("M-20,-10 C0,10 10,10 24,-6", 6, dark(c, 0.4)))
    return d

def anvil():
    d = D(1.1, 0.8)
    c = "#5a6075"
    sh = "M-200,-110 L150,-110 C190,-110 210,-95 215,-70 C170,-70 120,-55 105,-20 L70,20 L70,70 L120,90 L120,140 L-120,140 L-120,90 L-70,70 L-70,20 C-120,-10 -170,-30 -210,-70 C-215,-95 -215,-110 -200,-110 Z"
    d.add(path(sh, st(d.linear([(0, "#8a93a8"), (0.4, c), (1, "#2f3344")]))))
    d.add(rect(-190, -100, 360, 18, 'fill="#ffffff" fill-opacity="0.35"', 9))
    d.add(path("M-60,30 L60,30 L60,60 L-60,60 Z", 'fill="%s" fill-opacity="0.3"' % OL))
    return d

def poison_bottle():
    d = Doc(-130, -170, 260, 330)
    c = "#7de05a"
    d.add(rect(-34, -150, 68, 60, st("#c98a52"), 10))
    body = "M-34,-95 L34,-95 L34,-60 C100,-40 120,10 115,60 C110,120 60,150 0,150 C-60,150 -110,120 -115,60 C-120,10 -100,-40 -34,-60 Z"
    d.add(path(body, st("#d8f3ff", SW, OL, 'fill-opacity="0.7"')))
    d.add(path("M-108,30 C-60,10 60,50 108,30 C112,100 70,140 0,142 C-70,140 -112,100 -108,30 Z", 'fill="%s"' % d.linear([(0, "#a8ff5a"), (1, "#3fbf3a")])))
    for x, y, r in ((-40, 80, 14), (30, 60, 10), (10, 110, 8)):
        d.add(circle(x, y, r, 'fill="#e8ffd0" fill-opacity="0.8"'))
    # skull label
    d.add(ell(0, -5, 36, 32, st("#ffffff", 6)), circle(-13, -8, 9, 'fill="%s"' % OL), circle(13, -8, 9, 'fill="%s"' % OL),
          rect(-14, 18, 28, 14, st("#ffffff", 5), 3))
    d.add(path(body, st("none")), path("M-80,0 C-90,30 -85,70 -65,100", 'fill="none" stroke="#ffffff" stroke-width="14" stroke-linecap="round" stroke-opacity="0.6"'))
    return d

def poison_puddle():
    d = D(1.3, 0.4)
    sh = "M-240,30 C-250,-10 -200,-40 -140,-35 C-100,-60 -30,-55 10,-45 C60,-65 150,-55 190,-30 C250,-25 265,20 230,40 C170,60 -180,62 -240,30 Z"
    d.add(path(sh, st(d.radial("#7de05a", 0.4, 0.3, 0.8, 0.35, 0.25))))
    for x, y, r in ((-120, -5, 18), (40, -20, 14), (150, 5, 12), (-30, 15, 9)):
        d.add(circle(x, y, r, st("#c8ff8a", 5)), hl(x - r * 0.3, y - r * 0.3, r * 0.35, r * 0.25, -30, 0.8))
    d.add(hl(-150, -22, 50, 8, -5, 0.45))
    return d

def save_all():
    import os
    items = {
        "Candy/0.svg": candy0, "Candy/1.svg": pizza, "Candy/2.svg": donut,
        "Sprites/Items/pizza.svg": pizza, "Sprites/Items/helmet_pickup.svg": helmet_pickup,
        "Sprites/Items/switch_base.svg": switch_base, "Sprites/Items/switch_lever.svg": switch_lever,
        "Sprites/Items/switch_off.svg": lambda: switch_full(False), "Sprites/Items/switch_on.svg": lambda: switch_full(True),
        "Sprites/Items/rope_segment.svg": rope_tile, "Sprites/Items/rope_anchor.svg": rope_anchor, "Sprites/Items/rope_knot.svg": rope_knot,
        "Sprites/Items/wood_box.svg": woodbox,
        "Sprites/Objects/gift_closed.svg": lambda: gift(False), "Sprites/Objects/gift_open.svg": lambda: gift(True),
        "Sprites/Objects/gift_ad_badge.svg": ad_badge, "Sprites/Objects/stone.svg": stone,
        "Sprites/Objects/iron_ball.svg": iron_ball, "Sprites/Objects/iron_block.svg": iron_block, "Sprites/Objects/iron_bar.svg": iron_bar,
        "Sprites/Objects/bomb.svg": lambda: bomb(False), "Sprites/Objects/bomb_lit.svg": lambda: bomb(True),
        "Sprites/Objects/pin.svg": pin, "Sprites/Objects/pin_short.svg": lambda: pin(1.2),
        "Sprites/Objects/door_leaf.svg": door_leaf, "Sprites/Objects/door_cap.svg": door_cap,
        "Sprites/Hazards/spikes.svg": spikes, "Sprites/Hazards/spike.svg": spike_single,
        "Sprites/Hazards/spike_bar.svg": spike_bar, "Sprites/Hazards/spike_bar_short.svg": lambda: spike_bar(1.0),
        "Sprites/Hazards/saw_blade.svg": saw_blade, "Sprites/Hazards/saw_notice.svg": notice, "Sprites/Hazards/saw_track_end.svg": track_end,
        "Sprites/Hazards/saw_bar.svg": saw_bar, "Sprites/Hazards/saw_bar_short.svg": lambda: saw_bar(1.0),
        "Sprites/Hazards/laser_emitter.svg": laser_emitter, "Sprites/Hazards/laser_beam.svg": laser_beam, "Sprites/Hazards/laser_glow.svg": laser_glow,
        "Sprites/Hazards/anvil.svg": anvil, "Sprites/Hazards/poison_bottle.svg": poison_bottle, "Sprites/Hazards/poison_puddle.svg": poison_puddle,
    }
    for i in range(4):
        items["Sprites/Objects/wood_piece_%d.svg" % i] = (lambda i=i: wood_piece(i))
        items["Sprites/VFX/explosion_%d.svg" % i] = (lambda i=i: explosion(i))
    out = []
    for rel, fn in items.items():
        out.append(fn().save(rel))
    return out

if __name__ == "__main__":
    print(" ".join(save_all()))
