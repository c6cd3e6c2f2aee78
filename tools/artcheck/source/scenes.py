"""Toilets (shop pictures) and the level backgrounds."""
from base import *
from items import D, rounded_star
import math, random

TOILETS = [
    # in the order of the toilet catalogue row (assets/Catalogues/ShopSkinCatalogue.json)
    dict(name="Classic", bowl="#f7f9ff", tank="#eef2fb", trim="#c5ccd9", male="#3a8ef0", female="#ff5fa2"),
    dict(name="Wooden", bowl="#f4efe6", tank="#c98a52", trim="#8a5228", male="#2fa35a", female="#ff8a3c"),
    dict(name="Golden", bowl="#ffd54a", tank="#ffc93c", trim="#c98a12", male="#3a8ef0", female="#ff5fa2"),
    dict(name="Royal", bowl="#f7f9ff", tank="#7b3fc8", trim="#ffc93c", male="#6a3fd0", female="#e8414f"),
    dict(name="Space", bowl="#dfe8f7", tank="#5a6a9a", trim="#3a4670", male="#4de1ff", female="#b07bff"),
    dict(name="Rainbow", bowl="#ffffff", tank="#ffe3f1", trim="#9b7bff", male="#3a8ef0", female="#ff5a7a"),
]

def pictogram(cx, cy, female, c):
    out = [circle(cx, cy - 34, 14, 'fill="%s"' % c)]
    if female: out.append(path("M%g,%g L%g,%g L%g,%g Z" % (cx, cy - 16, cx - 22, cy + 22, cx + 22, cy + 22), 'fill="%s"' % c))
    else: out.append(rect(cx - 15, cy - 16, 30, 38, 'fill="%s"' % c, 8))
    out.append(rect(cx - 13, cy + 14, 10, 26, 'fill="%s"' % c, 4)); out.append(rect(cx + 3, cy + 14, 10, 26, 'fill="%s"' % c, 4))
    return out

def toilet(i, female):
    t = TOILETS[i]; acc = t["female"] if female else t["male"]
    d = Doc(-240, -345, 480, 600)
    out = []
    # tank
    out.append(rect(-150, -240, 220, 200, st(d.radial(t["tank"], 0.3, 0.2, 0.9)), 30))
    out.append(rect(-165, -262, 250, 40, st(d.linear([(0, light(t["trim"], 0.3)), (1, t["trim"])])), 18))
    out.append(rect(30, -200, 46, 18, st("#c5ccd9", 6), 9))  # flush lever
    # plate with pictogram
    out.append(circle(-40, -140, 52, st(acc, 7)))
    out += pictogram(-40, -140, female, "#ffffff")
    # bowl
    bowl = "M-200,-40 L180,-40 C200,-40 205,-20 195,0 C170,80 110,120 60,130 L70,230 L-110,230 L-100,130 C-160,110 -205,60 -210,0 C-215,-25 -215,-40 -200,-40 Z"
    out.append(path(bowl, st(d.radial(t["bowl"], 0.3, 0.25, 0.9, 0.3, 0.15))))
    # seat and lid
    out.append(rect(-215, -58, 420, 40, st(d.linear([(0, light(acc, 0.25)), (1, dark(acc, 0.15))])), 20))
    out.append(rect(-120, 225, 200, 24, st(t["trim"], 8), 10))
    if i == 1:
        out += [line("M-140,-200 C-100,-190 -60,-210 60,-195 M-140,-90 C-80,-100 0,-80 60,-95", 6, t["trim"], 0.7), ell(50, -280, 30, 14, st("#5bbf4f", 6), -20)]
    if i == 2:
        out += [circle(140, 30, 12, 'fill="#ffffff"'), path(rounded_star(-150, 60, 16, 6, 4), 'fill="#ffffff"'), path(rounded_star(110, -220, 14, 5, 4), 'fill="#ffffff"')]
    if i == 3:
        out += [path("M-95,-262 L-85,-305 L-62,-278 L-40,-315 L-18,-278 L5,-305 L15,-262 Z", st("#ffd23c", 7)), circle(-40, -315, 9, st("#ff5a7a", 4)),
                line("M-150,-62 L70,-62", 8, "#ffd23c"), rect(-120, 240, 160, 0.1, 'fill="none"')]
    if i == 4:
        out += [circle(-110, -200, 10, 'fill="#4de1ff"'), circle(30, -80, 8, 'fill="#ff5a7a"'), path("M-40,-262 L-40,-310", 'stroke="%s" stroke-width="10"' % OL), circle(-40, -318, 16, st("#ff5a7a", 6))]
    if i == 5:
        for k, c in enumerate(("#ff5a7a", "#ffb020", "#ffe14d", "#5bd16a", "#4db8ff", "#9b7bff")):
            y = -12 + k * 18; x0 = -190 + k * 14; x1 = 180 - k * 18
            out.append(line("M%g,%g C%g,%g %g,%g %g,%g" % (x0, y, x0 + 80, y + 40, x1 - 80, y + 40, x1, y), 16, c))
    out.append(hl(-150, 0, 20, 40, 20, 0.5))
    out.append(hl(-110, -210, 30, 12, -15, 0.5))
    d.add(*out)
    return d

# ---------- backgrounds: 1080 x 1920 px, 1 viewBox unit = 1 px ----------
def bg_doc():
    return Doc(0, 0, 1080, 1920, 1, 1)

def hills(d, y, color, amp, phase, n=3):
    dd = "M0,1920 L0,%g" % y
    for k in range(n * 2 + 1):
        x0 = k * 1080 / (n * 2); x1 = (k + 1) * 1080 / (n * 2)
        yy = y - amp if (k + phase) % 2 == 0 else y + amp * 0.3
        dd += " Q%g,%g %g,%g" % ((x0 + x1) / 2, yy, x1, y)
    dd += " L1080,1920 Z"
    return path(dd, 'fill="%s"' % color)

def bg_sky(evening):
    d = bg_doc()
    if evening:
        sky = [(0, "#5b6fd6"), (0.45, "#b88ee0"), (0.75, "#ffb3a8"), (1, "#ffd9a0")]
    else:
        sky = [(0, "#4fb3f6"), (0.6, "#9fdcff"), (1, "#e3f6ff")]
    d.add(rect(0, 0, 1080, 1920, 'fill="%s"' % d.linear(sky)))
    if evening:
        d.add(circle(800, 1180, 170, 'fill="%s"' % d.radial("#ffe08a", 0.5, 0.5, 0.5, stops=[(0, "#fff4c0"), (0.6, "#ffd36a"), (1, "#ffb34a")])))
        d.add(circle(800, 1180, 260, 'fill="#fff0b0" fill-opacity="0.25"'))
        for x, y, r in ((150, 200, 5), (330, 120, 4), (620, 260, 6), (900, 150, 4), (480, 420, 3), (80, 520, 4), (980, 420, 5)):
            d.add(path(rounded_star(x, y, r * 3, r, 4), 'fill="#ffffff" fill-opacity="0.85"'))
    else:
        d.add(circle(860, 260, 120, 'fill="%s"' % d.radial("#fff6b0", 0.5, 0.5, 0.5, stops=[(0, "#ffffff"), (0.5, "#fff6b0"), (1, "#ffe066")])))
        d.add(circle(860, 260, 190, 'fill="#ffffff" fill-opacity="0.25"'), circle(860, 260, 270, 'fill="#ffffff" fill-opacity="0.12"'))
    far = "#b9a6e6" if evening else "#9fd6f0"
    d.add(hills(d, 1420, far, 90, 0, 2))
    d.add(hills(d, 1540, "#8fcf6a" if not evening else "#8a7fc8", 70, 1, 3))
    d.add(hills(d, 1680, "#6cbf4a" if not evening else "#6d64b0", 60, 0, 4))
    # tiny trees on the front hill
    for x, y in ((120, 1640), (300, 1665), (760, 1650), (960, 1630)):
        col = "#4f9f3a" if not evening else "#554c98"
        d.add(rect(x - 8, y - 10, 16, 50, 'fill="%s"' % dark(col, 0.3), 6), circle(x, y - 30, 42, 'fill="%s"' % col), circle(x - 12, y - 44, 14, 'fill="#ffffff" fill-opacity="0.2"'))
    d.add(rect(0, 1800, 1080, 120, 'fill="%s"' % ("#5aad3e" if not evening else "#5d5598")))
    return d

def bg_room():
    d = bg_doc()
    d.add(rect(0, 0, 1080, 1920, 'fill="%s"' % d.linear([(0, "#ffe6c7"), (1, "#ffd3a6")])))
    # wallpaper stripes and dots
    for x in range(0, 1080, 120):
        d.add(rect(x, 0, 60, 1480, 'fill="#ffffff" fill-opacity="0.22"'))
    for y in range(80, 1480, 160):
        for x in range(90, 1080, 240):
            xx = x + (120 if (y // 160) % 2 else 0)
            d.add(path(rounded_star(xx, y, 14, 6, 4), 'fill="#ffb98a" fill-opacity="0.7"'))
    # window
    d.add(rect(300, 260, 480, 560, 'fill="%s" stroke="#9c5a2a" stroke-width="30"' % d.linear([(0, "#8fd8ff"), (1, "#d9f3ff")]), 30))
    d.add(circle(640, 420, 60, 'fill="#fff6b0"'), ell(430, 640, 90, 36, 'fill="#ffffff"'), ell(500, 620, 60, 30, 'fill="#ffffff"'))
    d.add(line("M540,260 L540,820 M300,540 L780,540", 20, "#9c5a2a"))
    d.add(path("M260,240 C330,420 320,700 250,860 L200,860 L200,240 Z", 'fill="#ff7a8a"'), path("M820,240 C750,420 760,700 830,860 L880,860 L880,240 Z", 'fill="#ff7a8a"'))
    d.add(rect(180, 215, 720, 36, 'fill="#c9732e"', 18))
    # frames
    d.add(rect(80, 980, 180, 220, 'fill="#fff3e0" stroke="#c9732e" stroke-width="18"', 10), circle(170, 1070, 45, 'fill="#ffb020"'), path("M100,1180 L150,1110 L200,1160 L240,1120 L240,1180 Z", 'fill="#6cbf4a"'))
    d.add(rect(820, 1000, 170, 170, 'fill="#fff3e0" stroke="#c9732e" stroke-width="18"', 85), path("M905,1120 C860,1090 850,1050 880,1040 C895,1035 905,1050 905,1060 C905,1050 915,1035 930,1040 C960,1050 950,1090 905,1120 Z", 'fill="#ff5a7a"'))
    # skirting and floor
    d.add(rect(0, 1480, 1080, 40, 'fill="#ffffff"'), rect(0, 1516, 1080, 10, 'fill="#e0b58a"'))
    d.add(rect(0, 1526, 1080, 394, 'fill="%s"' % d.linear([(0, "#d99a5e"), (1, "#b87440")])))
    for k, y in enumerate(range(1526, 1920, 70)):
        d.add(line("M0,%g L1080,%g" % (y, y), 4, "#9c5a2a", 0.5))
        for x in range(-100 + (k % 2) * 180, 1080, 360):
            d.add(line("M%g,%g L%g,%g" % (x, y, x, y + 70), 4, "#9c5a2a", 0.5))
    d.add(ell(540, 1760, 400, 90, 'fill="#7bc8f0" fill-opacity="0.6"'), ell(540, 1760, 330, 65, 'fill="none" stroke="#ffffff" stroke-width="10" stroke-opacity="0.6" stroke-dasharray="30 20"'))
    return d

def bg_garden():
    d = bg_doc()
    d.add(rect(0, 0, 1080, 1920, 'fill="%s"' % d.linear([(0, "#7fd0ff"), (0.5, "#c6ecff"), (1, "#eafaff")])))
    d.add(ell(200, 300, 160, 60, 'fill="#ffffff" fill-opacity="0.8"'), ell(280, 270, 110, 60, 'fill="#ffffff" fill-opacity="0.8"'),
          ell(850, 500, 140, 50, 'fill="#ffffff" fill-opacity="0.7"'))
    # big tree at the side
    d.add(rect(880, 700, 90, 900, 'fill="#9c5a2a"', 30), circle(900, 620, 240, 'fill="#5ab545"'), circle(760, 720, 160, 'fill="#4fa33c"'), circle(1020, 760, 150, 'fill="#4fa33c"'),
          circle(830, 540, 60, 'fill="#ffffff" fill-opacity="0.15"'))
    for x, y in ((780, 620), (960, 520), (1000, 720), (850, 780)):
        d.add(circle(x, y, 18, 'fill="#ff5a4a"'), circle(x - 5, y - 6, 5, 'fill="#ffffff" fill-opacity="0.7"'))
    # fence
    d.add(rect(0, 1310, 1080, 26, 'fill="#f4e6d0" stroke="#c9a27a" stroke-width="4"'), rect(0, 1410, 1080, 26, 'fill="#f4e6d0" stroke="#c9a27a" stroke-width="4"'))
    for x in range(20, 1080, 90):
        d.add(path("M%g,1500 L%g,1260 L%g,1230 L%g,1260 L%g,1500 Z" % (x, x, x + 30, x + 60, x + 60), 'fill="#fff6e6" stroke="#c9a27a" stroke-width="5"'))
    # bushes and flowers
    for x, r in ((60, 150), (300, 120), (560, 140), (820, 130), (1060, 150)):
        d.add(circle(x, 1540, r, 'fill="#62c24a"'), circle(x - r * 0.3, 1500, r * 0.5, 'fill="#78d35a"'))
    d.add(rect(0, 1560, 1080, 360, 'fill="%s"' % d.linear([(0, "#8fe06a"), (1, "#5aad3e")])))
    random.seed(7)
    for k in range(26):
        x, y = random.uniform(20, 1060), random.uniform(1600, 1900)
        c = random.choice(["#ffffff", "#ffd23c", "#ff7ab8", "#9b7bff"])
        for a in range(0, 360, 72):
            d.add(circle(x + 12 * math.cos(math.radians(a)), y + 12 * math.sin(math.radians(a)), 9, 'fill="%s"' % c))
        d.add(circle(x, y, 7, 'fill="#ffb020"'))
    for x in range(0, 1080, 40):
        d.add(path("M%g,1565 L%g,1530 L%g,1565 Z" % (x, x + 12, x + 24), 'fill="#8fe06a"'))
    return d

def save_all():
    out = []
    for i in range(len(TOILETS)):
        out.append(toilet(i, False).save("Toilet/Male/%d.svg" % i))
        out.append(toilet(i, True).save("Toilet/Female/%d.svg" % i))
    out.append(bg_sky(False).save("BG/0.svg"))
    out.append(bg_room().save("BG/1.svg"))
    out.append(bg_garden().save("BG/2.svg"))
    out.append(bg_sky(True).save("BG/3.svg"))
    return out

if __name__ == "__main__":
    print(" ".join(save_all()))
