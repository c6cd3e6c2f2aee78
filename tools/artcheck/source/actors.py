"""Enemies (cat, crab) and characters to protect (bunny, chick), as pose sprites.
Every pose shares one canvas, so swapping the attachment keeps the feet in place."""
from base import *
from items import D, rounded_star
import math

def rot(items, a, cx, cy): return g(items, "rotate(%g %g %g)" % (a, cx, cy))

CAT = "#7d88ad"; CAT2 = "#dfe3f2"; STRIPE = "#5c6690"
def cat(pose):
    d = Doc(-260, -300, 520, 560)
    out = []
    # tail
    tail = "M100,215 C190,215 230,150 215,80 C205,40 240,20 250,50 C270,120 240,240 110,250 Z"
    if pose == "threaten":
        tail = "M100,215 C200,215 250,140 230,40 C225,0 270,-10 275,30 C290,130 250,250 110,255 Z"
        tr = "translate(0 0)"
    if pose == "win":
        tail = "M100,215 C180,200 200,120 190,40 C185,0 225,-10 230,25 C245,100 230,230 110,250 Z"
    out.append(path(tail, st(d.radial(CAT, 0.6, 0.3, 0.9))))
    for k in range(3):
        out.append(line("M%g,%g l18,-10" % (205 + k * 4, 180 - k * 55), 9, STRIPE))
    # body
    bsh = "M-120,250 C-150,160 -130,60 -60,40 L60,40 C130,60 150,160 120,250 Z"
    out.append(path(bsh, st(d.radial(CAT, 0.35, 0.25, 0.9))))
    out.append(path("M-60,250 C-70,170 -50,90 0,80 C50,90 70,170 60,250 Z", 'fill="%s"' % CAT2))
    out.append(line("M-125,150 l30,5 M-130,190 l34,2 M125,150 l-30,5 M130,190 l-34,2", 9, STRIPE))
    out.append(path(bsh, st("none")))
    # paws
    if pose == "threaten":
        out += [rot([ell(-150, 60, 40, 34, st(CAT2)), line("M-178,40 l-14,-16 M-160,28 l-6,-20 M-138,28 l2,-20", 7)], -20, -150, 60)]
        out += [ell(45, 245, 42, 24, st(CAT2))]
    elif pose == "win":
        out += [ell(-170, -10, 38, 34, st(CAT2)), ell(45, 245, 42, 24, st(CAT2))]
    else:
        out += [ell(-45, 245, 42, 24, st(CAT2)), ell(45, 245, 42, 24, st(CAT2)), line("M-55,238 l0,14 M-35,238 l0,14 M35,238 l0,14 M55,238 l0,14", 5)]
    # head
    hy = -70 if pose != "threaten" else -60
    ears_a = 0 if pose != "threaten" else 28
    for sx in (-1, 1):
        ear = "M%g,%g L%g,%g L%g,%g Z" % (sx * 40, hy - 110, sx * 120, hy - 190, sx * 140, hy - 60)
        out.append(rot([path(ear, st(d.radial(CAT, 0.5, 0.3, 0.8))), path("M%g,%g L%g,%g L%g,%g Z" % (sx * 70, hy - 105, sx * 115, hy - 160, sx * 125, hy - 80), 'fill="#ffb3c6"')],
                       sx * ears_a, sx * 100, hy - 80))
    hsh = "M-165,%g C-170,%g -100,%g 0,%g C100,%g 170,%g 165,%g C160,%g 100,%g 0,%g C-100,%g -160,%g -165,%g Z" % (
        hy, hy - 90, hy - 130, hy - 130, hy - 130, hy - 90, hy, hy + 80, hy + 110, hy + 110, hy + 110, hy + 80, hy)
    out.append(path(hsh, st(d.radial(CAT, 0.35, 0.25, 0.85))))
    out.append(line("M-30,%g l0,36 M0,%g l0,40 M30,%g l0,36" % (hy - 128, hy - 130, hy - 128), 10, STRIPE))
    out.append(hl(-90, hy - 80, 40, 18, -25, 0.35))
    # eyes
    for sx in (-1, 1):
        ex, ey = sx * 62, hy - 10
        if pose in ("idle", "threaten"):
            out.append(ell(ex, ey, 36, 32, st("#fff6c8", 7)))
            if pose == "idle":
                out.append(ell(ex, ey + 6, 12, 20, 'fill="%s"' % OL))
                out.append(path("M%g,%g C%g,%g %g,%g %g,%g L%g,%g Z" % (ex - 40, ey, ex - 30, ey - 40, ex + 30, ey - 40, ex + 40, ey, ex - 40, ey), st(CAT, 7)))
            else:
                out.append(ell(ex, ey, 7, 18, 'fill="%s"' % OL))
            out.append(circle(ex - 12, ey + 8, 5, 'fill="#ffffff"'))
            # grumpy brows
            out.append(line("M%g,%g L%g,%g" % (ex - sx * 44, ey - 44 - (10 if pose == "threaten" else 0), ex + sx * 36, ey - 26), 12))
        elif pose == "blink":
            out.append(line("M%g,%g C%g,%g %g,%g %g,%g" % (ex - 36, ey, ex - 10, ey + 12, ex + 10, ey + 12, ex + 36, ey), 10))
            out.append(line("M%g,%g L%g,%g" % (ex - sx * 44, ey - 40, ex + sx * 36, ey - 26), 12))
        else:  # win: smug closed eyes
            out.append(line("M%g,%g C%g,%g %g,%g %g,%g" % (ex - 34, ey + 6, ex - 12, ey - 22, ex + 12, ey - 22, ex + 34, ey + 6), 10))
    # muzzle
    my = hy + 45
    out.append(ell(-28, my, 36, 28, st(CAT2, 0)), )
    out.append(ell(28, my, 36, 28, st(CAT2, 0)))
    out.append(path("M-14,%g L14,%g L0,%g Z" % (my - 24, my - 24, my - 8), st("#ff8fab", 6)))
    if pose == "threaten":
        out.append(path("M-40,%g C-30,%g 30,%g 40,%g C30,%g -30,%g -40,%g Z" % (my + 4, my - 4, my - 4, my + 4, my + 60, my + 60, my + 4), st("#7a2235", 7)))
        out.append(path("M-30,%g L-22,%g L-14,%g Z M14,%g L22,%g L30,%g Z" % (my + 2, my + 26, my + 2, my + 2, my + 26, my + 2), st("#ffffff", 4)))
        out.append(ell(0, my + 40, 14, 8, 'fill="#f26b7a"'))
    elif pose == "win":
        out.append(path("M-38,%g C-20,%g 20,%g 38,%g C20,%g -20,%g -38,%g Z" % (my, my + 8, my + 8, my, my + 36, my + 36, my), st("#7a2235", 6)))
        out.append(ell(0, my + 22, 12, 7, 'fill="#f26b7a"'))
    else:
        out.append(line("M-34,%g C-20,%g -8,%g 0,%g C8,%g 20,%g 34,%g" % (my + 30, my + 18, my + 14, my + 8, my + 14, my + 18, my + 30), 8))
    out.append(line("M-80,%g l-70,-12 M-80,%g l-72,12 M80,%g l70,-12 M80,%g l72,12" % (my, my + 14, my, my + 14), 5, OL, 0.7))
    out.append(ell(-100, my + 8, 20, 12, 'fill="#ff6f7d" fill-opacity="0.3"'))
    out.append(path(hsh, st("none")))
    if pose == "threaten":
        out += [line("M-200,%g l-30,-20 M-205,%g l-40,0 M200,%g l30,-20 M205,%g l40,0" % (hy - 40, hy, hy - 40, hy), 10, "#ff5a6a")]
    d.add(*out)
    return d

CRAB = "#ff5a4a"
def crab(pose):
    d = Doc(-300, -250, 600, 460)
    out = []
    # legs
    for sx in (-1, 1):
        for k in range(3):
            x0 = sx * (110 + k * 25); y0 = 110 + k * 12
            out.append(path("M%g,%g Q%g,%g %g,%g" % (x0, y0, x0 + sx * 70, y0 - 10, x0 + sx * 80 + sx * k * 6, y0 + 80 - k * 8), 'fill="none" stroke="%s" stroke-width="34" stroke-linecap="round"' % OL))
            out.append(path("M%g,%g Q%g,%g %g,%g" % (x0, y0, x0 + sx * 70, y0 - 10, x0 + sx * 80 + sx * k * 6, y0 + 80 - k * 8), 'fill="none" stroke="%s" stroke-width="16" stroke-linecap="round"' % dark(CRAB, 0.1)))
    # claws
    for sx in (-1, 1):
        if pose == "threaten": ang, base = (sx * -40, (sx * 230, -120))
        elif pose == "win": ang, base = (sx * -20, (sx * 220, -150))
        else: ang, base = (sx * 10, (sx * 215, 10))
        bx, by = base
        arm = 'M%g,%g Q%g,%g %g,%g' % (sx * 130, 60, sx * 200, 60, bx, by + 50)
        out.append(path(arm, 'fill="none" stroke="%s" stroke-width="44" stroke-linecap="round"' % OL))
        out.append(path(arm, 'fill="none" stroke="%s" stroke-width="26" stroke-linecap="round"' % CRAB))
        opn = 30 if pose == "threaten" else 12
        claw = [path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (0, 40, -60, 30, -70, -60, -20, -90, -5, -60, 10, -30, 0, 40), st(d.radial(CRAB, 0.35, 0.3, 0.8))),
                rot([path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (0, 40, 60, 30, 65, -40, 25, -75, 15, -40, 5, -10, 0, 40), st(d.radial(CRAB, 0.35, 0.3, 0.8)))], opn, 0, 40),
                hl(-35, -40, 10, 20, 20, 0.5)]
        out.append(g(claw, "translate(%g %g) rotate(%g)" % (bx, by, ang)))
    # body
    bsh = "M-170,80 C-175,-20 -90,-40 0,-40 C90,-40 175,-20 170,80 C160,150 -160,150 -170,80 Z"
    out.append(path(bsh, st(d.radial(CRAB, 0.35, 0.2, 0.85))))
    out += [ell(-100, 40, 14, 10, 'fill="%s"' % dark(CRAB, 0.2)), ell(110, 60, 12, 8, 'fill="%s"' % dark(CRAB, 0.2)), ell(60, 100, 10, 7, 'fill="%s"' % dark(CRAB, 0.2))]
    out.append(hl(-80, -5, 50, 18, -10, 0.45))
    # eyes on stalks
    for sx in (-1, 1):
        ex, ey = sx * 55, -110
        out.append(line("M%g,-30 L%g,%g" % (sx * 45, ex, ey + 20), 24)); out.append(line("M%g,-30 L%g,%g" % (sx * 45, ex, ey + 20), 10, dark(CRAB, 0.1)))
        if pose == "blink":
            out += [circle(ex, ey, 38, st(CRAB)), line("M%g,%g l50,0" % (ex - 25, ey), 9)]
        elif pose == "win":
            out += [circle(ex, ey, 38, st("#ffffff", 8)), line("M%g,%g C%g,%g %g,%g %g,%g" % (ex - 22, ey + 8, ex - 10, ey - 16, ex + 10, ey - 16, ex + 22, ey + 8), 9)]
        else:
            out += [circle(ex, ey, 38, st("#ffffff", 8)), circle(ex + sx * -4, ey + 6, 17, 'fill="%s"' % OL), circle(ex - 8, ey - 2, 6, 'fill="#ffffff"')]
            if pose == "threaten": out.append(line("M%g,%g L%g,%g" % (ex - sx * 40, ey - 56, ex + sx * 34, ey - 30), 12))
            else: out.append(line("M%g,%g L%g,%g" % (ex - sx * 36, ey - 50, ex + sx * 30, ey - 40), 10))
    # mouth
    if pose == "threaten":
        out += [path("M-50,40 C-30,20 30,20 50,40 C30,80 -30,80 -50,40 Z", st("#7a2235", 7)), path("M-34,34 L-24,52 L-14,30 Z M14,30 L24,52 L34,34 Z", st("#ffffff", 4))]
    elif pose == "win":
        out += [path("M-50,30 C-20,40 20,40 50,30 C30,80 -30,80 -50,30 Z", st("#7a2235", 7)), ell(0, 56, 16, 8, 'fill="#f26b7a"')]
    else:
        out.append(line("M-40,50 C-20,36 20,36 40,50", 9))
    out.append(ell(-110, 60, 22, 12, 'fill="#ffffff" fill-opacity="0.25"'))
    d.add(*out)
    return d

BUN = "#f6f0fb"; BUN2 = "#ffb3c6"
def bunny(pose):
    d = Doc(-240, -350, 480, 600)
    out = []
    lean = {"idle": 0, "dance_0": -10, "dance_1": 10, "lose": 0}[pose]
    droop = pose == "lose"
    body = []
    # feet
    body += [ell(-50, 225, 48, 24, st(d.radial(BUN))), ell(50, 225, 48, 24, st(d.radial(BUN)))]
    # body with overalls
    bsh = "M-95,200 C-120,120 -95,40 0,35 C95,40 120,120 95,200 C60,230 -60,230 -95,200 Z"
    body.append(path(bsh, st(d.radial(BUN, 0.35, 0.25, 0.9))))
    body.append(path("M-90,150 C-60,140 60,140 90,150 C100,185 95,200 90,205 C50,232 -50,232 -90,205 C-96,190 -96,170 -90,150 Z", 'fill="#4c8bf0"'))
    body.append(path("M-70,150 L-60,70 L-40,70 L-45,150 Z M70,150 L60,70 L40,70 L45,150 Z", 'fill="#4c8bf0"'))
    body += [circle(-52, 78, 9, 'fill="#ffd23c"'), circle(52, 78, 9, 'fill="#ffd23c"'), path(bsh, st("none"))]
    # arms
    if pose == "idle": arms = [(-95, 80, 150), (95, 80, 30)]
    elif pose == "dance_0": arms = [(-90, 70, -130), (90, 80, 40)]
    elif pose == "dance_1": arms = [(-90, 80, 140), (90, 70, -50)]
    else: arms = [(-85, 85, 110), (85, 85, 70)]
    for x, y, a in arms:
        ex, ey = x + 70 * math.cos(math.radians(a)), y + 70 * math.sin(math.radians(a))
        body.append(line("M%g,%g L%g,%g" % (x, y, ex, ey), 44)); body.append(line("M%g,%g L%g,%g" % (x, y, ex, ey), 26, BUN))
        body.append(circle(ex, ey, 22, st(BUN, 8)))
    # ears
    hy = -60
    for sx in (-1, 1):
        if droop: ear = rot([ell(sx * 50, hy - 120, 34, 95, st(d.radial(BUN, 0.4, 0.2, 0.9))), ell(sx * 50, hy - 115, 16, 70, 'fill="%s"' % BUN2)], sx * 100, sx * 45, hy - 50)
        else: ear = rot([ell(sx * 50, hy - 140, 34, 95, st(d.radial(BUN, 0.4, 0.2, 0.9))), ell(sx * 50, hy - 135, 16, 70, 'fill="%s"' % BUN2)], sx * (12 + (8 if pose.startswith("dance") else 0)), sx * 45, hy - 60)
        body.append(ear)
    body.append(ell(0, hy, 130, 112, st(d.radial(BUN, 0.35, 0.25, 0.85))))
    body.append(hl(-60, hy - 55, 40, 18, -25, 0.5))
    # face
    fy = hy + 5
    for sx in (-1, 1):
        ex = sx * 48
        if pose == "lose":
            body += [line("M%g,%g C%g,%g %g,%g %g,%g" % (ex - 22, fy - 4, ex - 8, fy + 10, ex + 8, fy + 10, ex + 22, fy - 4), 9),
                     path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (ex, fy + 12, ex - 14, fy + 40, ex - 10, fy + 60, ex, fy + 60, ex + 10, fy + 60, ex + 14, fy + 40, ex, fy + 12), st("#7fd3ff", 5))]
        elif pose.startswith("dance"):
            body.append(line("M%g,%g C%g,%g %g,%g %g,%g" % (ex - 22, fy + 4, ex - 8, fy - 18, ex + 8, fy - 18, ex + 22, fy + 4), 9))
        else:
            body += [ell(ex, fy, 20, 26, 'fill="%s"' % OL), circle(ex - 6, fy - 9, 8, 'fill="#ffffff"'), circle(ex + 6, fy + 8, 4, 'fill="#ffffff"'),
                     line("M%g,%g L%g,%g" % (ex - sx * 6 - 14, fy - 44 + (0 if sx < 0 else 0), ex + 16 * sx, fy - 36), 7)]
        body.append(ell(sx * 85, fy + 35, 20, 12, 'fill="#ff6f7d" fill-opacity="0.4"'))
    body.append(ell(0, fy + 30, 14, 10, st("#ff8fab", 5)))
    if pose.startswith("dance"):
        body += [path("M-30,%g C-15,%g 15,%g 30,%g C20,%g -20,%g -30,%g Z" % (fy + 45, fy + 50, fy + 50, fy + 45, fy + 85, fy + 85, fy + 45), st("#7a2235", 6)), rect(-10, fy + 44, 20, 14, st("#ffffff", 4), 3)]
    elif pose == "lose":
        body.append(line("M-24,%g C-10,%g 10,%g 24,%g" % (fy + 68, fy + 54, fy + 54, fy + 68), 8))
    else:
        body += [path("M-16,%g C-16,%g 16,%g 16,%g Z" % (fy + 50, fy + 72, fy + 72, fy + 50), st("#7a2235", 6))]
    out.append(rot(body, lean, 0, 230))
    if pose.startswith("dance"):
        for x, y in ((-160, -240), (150, -200)):
            out.append(path(rounded_star(x, y, 26, 10, 4), 'fill="#ffd23c" stroke="%s" stroke-width="5"' % OL))
    d.add(*out)
    return d

CHK = "#ffd84a"
def chick(pose):
    d = Doc(-250, -280, 500, 530)
    out = []
    lean = {"idle": 0, "dance_0": -12, "dance_1": 12, "lose": 0}[pose]
    b = []
    for sx in (-1, 1):
        b.append(path("M%g,200 L%g,235 M%g,235 l-22,8 M%g,235 l22,8 M%g,235 l0,14" % (sx * 40, sx * 40, sx * 40, sx * 40, sx * 40), 'fill="none" stroke="%s" stroke-width="26" stroke-linecap="round"' % OL))
        b.append(path("M%g,200 L%g,235 M%g,235 l-22,8 M%g,235 l22,8 M%g,235 l0,14" % (sx * 40, sx * 40, sx * 40, sx * 40, sx * 40), 'fill="none" stroke="#ff9a2a" stroke-width="12" stroke-linecap="round"'))
    sh = "M0,-200 C110,-200 165,-90 160,20 C155,140 90,210 0,210 C-90,210 -155,140 -160,20 C-165,-90 -110,-200 0,-200 Z"
    b.append(path(sh, st(d.radial(CHK, 0.35, 0.25, 0.85, 0.4, 0.2))))
    b.append(ell(0, 110, 90, 80, 'fill="#fff2a8"'))
    b.append(hl(-70, -120, 45, 22, -30, 0.5))
    # tuft
    b.append(path("M-10,-195 C-30,-250 0,-260 5,-230 C15,-270 50,-250 20,-198 Z", st(CHK)))
    # wings
    wa = {"idle": (20, -20), "dance_0": (-60, -20), "dance_1": (20, 60), "lose": (40, -40)}[pose]
    for sx, a in ((-1, wa[0]), (1, wa[1])):
        b.append(rot([ell(sx * 155, 40, 40, 70, st(d.radial(dark(CHK, 0.08))))], -sx * a, sx * 140, 0))
    b.append(path(sh, st("none")))
    fy = -60
    for sx in (-1, 1):
        ex = sx * 55
        if pose == "lose":
            b += [line("M%g,%g l36,20 M%g,%g l36,-20" % (ex - 18, fy - 10, ex - 18, fy + 10), 9) if False else line("M%g,%g C%g,%g %g,%g %g,%g" % (ex - 22, fy, ex - 8, fy + 12, ex + 8, fy + 12, ex + 22, fy), 9),
                  path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (ex, fy + 14, ex - 14, fy + 42, ex - 10, fy + 62, ex, fy + 62, ex + 10, fy + 62, ex + 14, fy + 42, ex, fy + 14), st("#7fd3ff", 5))]
        elif pose.startswith("dance"):
            b.append(line("M%g,%g C%g,%g %g,%g %g,%g" % (ex - 22, fy + 4, ex - 8, fy - 18, ex + 8, fy - 18, ex + 22, fy + 4), 9))
        else:
            b += [ell(ex, fy, 22, 28, 'fill="%s"' % OL), circle(ex - 7, fy - 10, 9, 'fill="#ffffff"'), circle(ex + 7, fy + 9, 4, 'fill="#ffffff"'),
                  line("M%g,%g L%g,%g" % (ex - 20, fy - 46 - sx * 6, ex + 20, fy - 46 + sx * 6), 7)]
        b.append(ell(sx * 100, fy + 45, 22, 13, 'fill="#ff7a5a" fill-opacity="0.4"'))
    if pose.startswith("dance"):
        b += [path("M-40,-5 L40,-5 L0,20 Z", st("#ff9a2a", 7)), path("M-40,-5 L0,70 L40,-5 Z", st("#ff7a1a", 7)), ell(0, 30, 14, 10, 'fill="#ff5a6a"')]
    else:
        b += [path("M-36,-5 C-20,-18 20,-18 36,-5 L0,30 Z", st("#ff9a2a", 7)), line("M-30,0 L30,0", 5, OL, 0.6)]
    out.append(rot(b, lean, 0, 230))
    if pose.startswith("dance"):
        for x, y in ((-170, -170), (160, -210)):
            out.append(path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (x, y + 20, x - 25, y, x - 20, y - 25, x, y - 10, x + 20, y - 25, x + 25, y, x, y + 20), st("#ff5a7a", 5)))
    d.add(*out)
    return d

def help_bubble():
    """the help sign: a thought bubble with room for the candy picture at its centre (0, -0.03)"""
    d = D(1.0, 0.9)
    sh = "M-150,60 C-200,60 -210,-20 -170,-40 C-190,-110 -110,-150 -60,-120 C-30,-170 60,-170 80,-120 C140,-150 210,-90 170,-30 C210,10 180,70 130,60 C110,95 40,100 10,75 C-30,100 -110,100 -150,60 Z"
    d.add(path(sh, st(d.linear([(0, "#ffffff"), (1, "#eef2fb")]))), circle(-120, 110, 22, st("#ffffff", 8)), circle(-160, 150, 12, st("#ffffff", 7)))
    d.add(hl(-90, -90, 30, 12, -20, 0.8))
    return d

def save_all():
    out = []
    for p in ("idle", "blink", "threaten", "win"):
        out.append(cat(p).save("Sprites/Enemies/Cat/%s.svg" % p))
        out.append(crab(p).save("Sprites/Enemies/Crab/%s.svg" % p))
    for p in ("idle", "dance_0", "dance_1", "lose"):
        out.append(bunny(p).save("Sprites/Characters/Bunny/%s.svg" % p))
        out.append(chick(p).save("Sprites/Characters/Chick/%s.svg" % p))
    out.append(help_bubble().save("Sprites/Characters/help_bubble.svg"))
    return out

if __name__ == "__main__":
    print(" ".join(save_all()))
