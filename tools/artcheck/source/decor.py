"""Card icons of the decor items: "Icons/Decor/" + (item + 1) + "/" + type, 256 x 256 px.
Types follow the decor catalogue: 0 sofa, 1 lamp, 2 carpet, 3 picture, 4 plant, 5 shelf."""
from base import *
from items import rounded_star
import math

COLS = ["#ff6b7a", "#4db8ff", "#5bd16a", "#ffb020", "#9b7bff", "#ff8cc6"]

def icon():
    return Doc(-200, -200, 400, 400, 256 / 400 * 400 / 1, 400)

def sofa(d, i):
    c = COLS[i % 6]
    d.add(rect(-150, -60, 300, 110, st(d.radial(c, 0.3, 0.2, 0.9)), 40))
    d.add(rect(-175, -10, 70, 120, st(d.radial(dark(c, 0.05))), 30), rect(105, -10, 70, 120, st(d.radial(dark(c, 0.05))), 30))
    d.add(rect(-110, 30, 220, 70, st(d.radial(light(c, 0.1))), 24))
    d.add(line("M0,35 L0,95", 7, OL, 0.5))
    d.add(rect(-150, 105, 30, 40, st("#8a5228"), 8), rect(120, 105, 30, 40, st("#8a5228"), 8))
    if i % 3 == 1:
        for x in (-90, -30, 30, 90): d.add(circle(x, -10, 9, 'fill="#ffffff" fill-opacity="0.6"'))
    if i % 3 == 2: d.add(ell(-60, 0, 40, 28, st("#ffd23c", 7), -15))
    d.add(hl(-90, -40, 40, 12, -5, 0.5))

def lamp(d, i):
    c = COLS[(i + 3) % 6]
    d.add(rect(-60, 140, 120, 30, st("#6c7690"), 14), rect(-10, -30, 20, 175, st("#b6bfcc", 7), 8))
    shade = "M-110,-20 L-60,-150 L60,-150 L110,-20 Z" if i % 2 == 0 else "M-120,-20 C-120,-110 -60,-160 0,-160 C60,-160 120,-110 120,-20 Z"
    d.add(circle(0, 0, 170, 'fill="%s"' % d.radial("#ffe066", 0.5, 0.5, 0.5, stops=[(0, "#fff6b0", 0.9), (0.5, "#ffe066", 0.4), (1, "#ffe066", 0)])))
    d.add(path(shade, st(d.linear([(0, light(c, 0.2)), (1, dark(c, 0.1))]))))
    if i >= 2: d.add(line("M-95,-55 L95,-55", 10, "#ffffff", 0.7))
    d.add(hl(-40, -110, 14, 30, 20, 0.5))

def carpet(d, i):
    c = COLS[(i + 1) % 6]
    if i % 2 == 0:
        d.add(ell(0, 20, 180, 120, st(d.radial(c, 0.4, 0.3, 0.8))), ell(0, 20, 130, 80, 'fill="none" stroke="#ffffff" stroke-width="12" stroke-opacity="0.7"'),
              ell(0, 20, 70, 40, 'fill="%s"' % light(c, 0.3)))
    else:
        d.add(rect(-180, -90, 360, 220, st(d.radial(c, 0.4, 0.3, 0.8)), 20), rect(-140, -55, 280, 150, 'fill="none" stroke="#ffffff" stroke-width="12" stroke-opacity="0.7"', 12))
        for x in range(-170, 180, 34): d.add(line("M%g,130 L%g,150 M%g,-90 L%g,-110" % (x, x, x, x), 7))
        d.add(path(rounded_star(0, 20, 50, 22, 4 + i), 'fill="%s"' % light(c, 0.35)))

def picture(d, i):
    c = COLS[(i + 2) % 6]
    d.add(rect(-150, -130, 300, 250, st(d.linear([(0, "#ffd23c"), (1, "#d99a1a")])), 16) if i % 2 == 0 else rect(-150, -130, 300, 250, st(d.linear([(0, "#c9732e"), (1, "#8a5228")])), 16))
    d.add(rect(-115, -95, 230, 180, st(d.linear([(0, light(c, 0.4)), (1, light(c, 0.1))]), 7), 6))
    k = i % 3
    if k == 0: d.add(circle(50, -40, 30, 'fill="#ffe066"'), path("M-115,85 L-40,-10 L20,50 L60,10 L115,85 Z", 'fill="#5bbf4f"'))
    elif k == 1: d.add(path("M0,60 C-50,30 -70,-10 -45,-35 C-30,-48 -10,-40 0,-25 C10,-40 30,-48 45,-35 C70,-10 50,30 0,60 Z", st("#ff5a7a", 6)))
    else:
        d.add(ell(0, 0, 50, 60, st("#e9a55a", 6)), ell(-30, -30, 18, 30, st("#a2602f", 5), 20), ell(30, -30, 18, 30, st("#a2602f", 5), -20), circle(-18, -5, 7, 'fill="%s"' % OL), circle(18, -5, 7, 'fill="%s"' % OL), ell(0, 22, 16, 11, 'fill="%s"' % OL))
    d.add(hl(-100, -110, 30, 8, 0, 0.6))

def plant(d, i):
    c = COLS[(i + 4) % 6]
    d.add(path("M-80,60 L80,60 L60,160 L-60,160 Z", st(d.linear([(0, light(c, 0.2)), (1, dark(c, 0.1))]))), rect(-95, 40, 190, 34, st(c), 12))
    g_ = "#4fb83c"
    if i % 3 == 0:
        for a in (-60, -25, 10, 45):
            d.add(g([ell(0, -70, 28, 80, st(d.radial(g_, 0.4, 0.3, 0.8), 8))], "rotate(%g 0 40)" % a))
    elif i % 3 == 1:
        d.add(rect(-45, -140, 90, 190, st(d.radial("#5bbf4f", 0.3, 0.2, 0.9)), 45), line("M-20,-100 l-12,-10 M20,-60 l12,-10 M-20,-20 l-12,-10", 6, "#ffffff", 0.8))
        d.add(path(rounded_star(0, -145, 22, 10, 5), 'fill="#ff7ab8"'))
    else:
        d.add(circle(0, -50, 100, st(d.radial(g_, 0.4, 0.3, 0.8))))
        for x, y in ((-40, -80), (30, -30), (-10, -10), (50, -100)): d.add(circle(x, y, 14, st("#ff5a4a", 5)))
    d.add(hl(-50, 80, 10, 30, 10, 0.4))

def shelf(d, i):
    c = ["#c9732e", "#f4efe6", "#8a5228", "#4db8ff", "#ff8cc6"][i % 5]
    d.add(rect(-170, -30, 340, 40, st(d.linear([(0, light(c, 0.2)), (1, dark(c, 0.15))])), 10))
    d.add(path("M-130,10 L-130,60 L-100,10 Z M130,10 L130,60 L100,10 Z", st("#6c7690", 6)))
    books = [("#ff6b7a", 40, 120), ("#4db8ff", 34, 100), ("#ffd23c", 44, 130), ("#5bd16a", 30, 90)]
    x = -150
    for k in range(3 + i % 2):
        col, w, h = books[(k + i) % 4]
        d.add(rect(x, -30 - h, w, h, st(col, 8), 6), line("M%g,%g L%g,%g" % (x + 8, -30 - h + 20, x + w - 8, -30 - h + 20), 5, "#ffffff", 0.7))
        x += w + 6
    d.add(circle(90, -75, 40, st(d.radial("#ffd23c"))) if i % 2 == 0 else ell(90, -70, 34, 40, st(d.radial("#9b7bff"))))

FUN = [sofa, lamp, carpet, picture, plant, shelf]
COUNTS = [6, 5, 5, 6, 5, 5]

def save_all():
    out = []
    for t, (fn, n) in enumerate(zip(FUN, COUNTS)):
        for i in range(n):
            d = Doc(-200, -200, 400, 400, 256, 400 * 1.0)
            d.ppu = 256; d.vpu = 400
            d.add(circle(0, 0, 190, 'fill="#ffffff" fill-opacity="0.0"'))
            fn(d, i)
            out.append(d.save("Icons/Decor/%d/%d.svg" % (i + 1, t)))
    return out
