"""The dog: parts in one rig frame (origin = nose home, where the nose rope leaves the
mouth; x right = facing, y down in SVG units, 400 units per world unit)."""
from base import *

SKINS = [
  # name, display, fur, fur2 (muzzle/belly/rope), ear, nose, collar, tag, iris, extras
  dict(name="classic", title="Classic", fur="#e9a55a", fur2="#fbdcae", ear="#a2602f", nose="#3b2531", collar="#e8414f", tag="#ffc93c", iris="#5a3a26"),
  dict(name="spotty", title="Spotty", fur="#f6f2ea", fur2="#ffffff", ear="#34303c", nose="#2d2630", collar="#2f8de4", tag="#ffc93c", iris="#3b3340", spots="#34303c"),
  dict(name="midnight", title="Midnight", fur="#3f3a52", fur2="#8a84a6", ear="#2a2638", nose="#1c1826", collar="#ffb020", tag="#e84d8a", iris="#7cc8ff"),
  dict(name="golden", title="Golden", fur="#f5bf3b", fur2="#ffe7a3", ear="#d98a1f", nose="#5a3322", collar="#2fbf71", tag="#ffffff", iris="#6b4020"),
  dict(name="husky", title="Husky", fur="#8ea3c2", fur2="#f4f6fb", ear="#5f7396", nose="#2a2a3a", collar="#e8414f", tag="#ffc93c", iris="#43b3f0", husky=True),
  dict(name="bubblegum", title="Bubblegum", fur="#ff8cc6", fur2="#ffd6ec", ear="#e0559e", nose="#7a2e5c", collar="#7b5cff", tag="#ffe14d", iris="#8a3a6e"),
  dict(name="robot", title="Robo-Pup", fur="#b8c6d6", fur2="#e3ebf3", ear="#7f90a6", nose="#2c3e55", collar="#ff7a1a", tag="#4de1ff", iris="#4de1ff", robot=True),
  dict(name="pirate", title="Captain", fur="#b87947", fur2="#efc9a0", ear="#6e3f22", nose="#2d1d22", collar="#d8323f", tag="#ffd23c", iris="#4a2c18", pirate=True),
  dict(name="corgi", title="Corgi", fur="#f08a3c", fur2="#fff3e4", ear="#d4672a", nose="#3a2430", collar="#3a7bea", tag="#ffc93c", iris="#5a3a26", corgi=True),
  dict(name="choco", title="Choco", fur="#7a4a2e", fur2="#c99872", ear="#4f2c1a", nose="#241418", collar="#4de0b0", tag="#ff6b8b", iris="#3a2010"),
]

# joints (pivots) in rig units; the skeleton's setup pose puts each part's pivot here
J = dict(
    body=(-360, 150), head=(-220, 40), collar=(-220, 40), ear_back=(-95, -205), ear_front=(-255, -200),
    eyes=(-110, -118), mouth=(0, 0), nose=(0, 0), tail=(-532, 92), helmet=(-220, 40), hat=(-220, 40),
    leg_front=(-255, 205), leg_front_far=(-200, 195), leg_back=(-470, 200), leg_back_far=(-420, 192),
)

def body(d, p):
    f = p["fur"]
    out = [ell(-360, 150, 195, 122, st(d.radial(f, 0.35, 0.25, 0.8)))]
    # belly patch
    out.append(path("M-505,190 C-450,262 -300,270 -205,205 C-260,250 -420,262 -505,190 Z", 'fill="%s"' % p["fur2"]))
    if p.get("spots"):
        out += [ell(-420, 100, 46, 34, 'fill="%s"' % p["spots"], -15), ell(-300, 70, 28, 22, 'fill="%s"' % p["spots"]),
                ell(-470, 180, 22, 18, 'fill="%s"' % p["spots"])]
    if p.get("robot"):
        out += [line("M-460,60 C-440,150 -440,190 -470,240", SW2, OL, 0.5), line("M-290,40 C-270,120 -270,190 -290,260", SW2, OL, 0.5)]
        for x, y in ((-400, 95), (-340, 85), (-400, 215), (-340, 225)):
            out.append(circle(x, y, 9, st("#8393a8", 4)))
        out.append(rect(-395, 130, 70, 50, st("#2c3e55", 6), 12))
        out += [circle(-375, 155, 9, 'fill="#4de1ff"'), circle(-345, 155, 9, 'fill="#ff4f7b"')]
    if p.get("pirate"):
        out.append(path("M-520,120 C-420,100 -300,100 -190,140 L-200,175 C-300,140 -420,140 -530,160 Z", st("#f4f0e6", 6)))
        out.append(path("M-525,150 C-420,130 -300,130 -195,168", 'fill="none" stroke="#d8323f" stroke-width="14"'))
    out.append(hl(-420, 75, 70, 26, -12, 0.35))
    # outline drawn last so patches never spill past the edge
    out.append(ell(-360, 150, 195, 122, st("none")))
    return out

def leg(d, p, far=False):
    f = dark(p["fur"], 0.25) if far else p["fur"]
    paw = dark(p["fur2"], 0.2) if far else p["fur2"]
    if p.get("corgi"): paw = "#fff3e4" if not far else "#e2d3c0"
    if p.get("robot"): paw = "#7f90a6" if not far else "#64758a"
    out = [rect(-38, -15, 76, 140, st(d.linear([(0, light(f, 0.18)), (1, dark(f, 0.12))], 0, 0, 1, 0))  , 30)]
    out.append(ell(8, 122, 50, 30, st(d.radial(paw, 0.35, 0.3, 0.9, 0.3, 0.15))))
    out.append(line("M2,106 L4,130 M24,106 L26,130", 5, OL, 0.6))
    if p.get("robot"): out.append(line("M-33,60 L33,60", SW2))
    if not far: out.append(hl(-12, 30, 10, 30, 0, 0.35))
    return out

def tail(d, p):
    f = p["fur"]
    tip = p["fur2"] if (p.get("husky") or p.get("spotty") or p.get("corgi")) else None
    shape = "M-530,70 C-590,70 -640,20 -650,-60 C-655,-90 -620,-100 -612,-70 C-600,-20 -570,20 -520,112 Z"
    out = []
    if p.get("robot"):
        out += [line("M-530,92 C-600,60 -630,0 -635,-50", 16, OL), line("M-530,92 C-600,60 -630,0 -635,-50", 8, "#8393a8"),
                circle(-636, -62, 22, st(d.radial("#ff7a1a"))), hl(-642, -70, 8, 6)]
        return out
    out.append(path(shape, st(d.radial(f, 0.6, 0.2, 0.9))))
    if tip:
        out.append(path("M-650,-60 C-655,-90 -620,-100 -612,-70 C-608,-52 -602,-40 -596,-30 C-615,-28 -640,-35 -650,-60 Z", 'fill="%s"' % tip))
    out.append(path(shape, st("none")))
    out.append(hl(-625, -55, 8, 22, 15, 0.4))
    return out

def head(d, p):
    f = p["fur"]
    out = [ell(-185, -85, 162, 148, st(d.radial(f, 0.35, 0.25, 0.85)))]
    if p.get("husky"):
        # pale mask: forehead stripe stays fur colour
        out.append(path("M-330,-40 C-320,60 -150,80 -60,40 C-30,10 -25,-60 -60,-100 C-80,-60 -120,-50 -150,-80 C-175,-60 -185,-60 -200,-90 C-240,-40 -290,-40 -330,-40 Z", 'fill="%s"' % p["fur2"]))
    if p.get("corgi"):
        out.append(path("M-150,-230 C-160,-170 -170,-120 -160,-60 C-120,-40 -60,-30 -40,-60 C-60,-120 -100,-200 -150,-230 Z", 'fill="%s"' % p["fur2"]))
    if p.get("spots"):
        out += [ell(-285, -60, 40, 52, 'fill="%s"' % p["spots"], 20), ell(-180, -200, 24, 16, 'fill="%s"' % p["spots"])]
    if p.get("robot"):
        out += [line("M-320,-20 C-260,-5 -200,-5 -150,-15", SW2, OL, 0.5), circle(-300, -150, 9, st("#8393a8", 4)),
                circle(-270, 30, 9, st("#8393a8", 4))]
    if p.get("pirate"):
        pass
    # cheek blush
    out.append(ell(-205, -20, 30, 18, 'fill="#ff6f7d" fill-opacity="0.35"'))
    out.append(hl(-245, -165, 55, 30, -30, 0.42))
    out.append(ell(-185, -85, 162, 148, st("none")))
    return out

def ear(d, p, front):
    e = p["ear"]
    if p.get("husky") or p.get("corgi"):
        # pointy, upright ears
        if front:
            sh = "M-290,-150 C-300,-230 -290,-290 -262,-330 C-225,-300 -200,-240 -195,-190 Z"
            inn = "M-270,-175 C-275,-230 -268,-270 -258,-295 C-238,-270 -225,-235 -222,-195 Z"
        else:
            sh = "M-150,-195 C-140,-260 -110,-310 -75,-330 C-55,-285 -55,-220 -70,-170 Z"
            inn = "M-128,-200 C-118,-250 -100,-280 -82,-298 C-72,-262 -74,-222 -84,-190 Z"
        return [path(sh, st(d.radial(e, 0.4, 0.2, 0.9))), path(inn, 'fill="#ffb3bf"'), path(sh, st("none"))]
    if p.get("robot"):
        if front:
            return [rect(-300, -255, 70, 70, st(d.radial("#7f90a6")), 16), circle(-265, -220, 14, st("#4de1ff", 5)),
                    line("M-265,-255 L-265,-320", 10), circle(-265, -330, 18, st(d.radial("#ff4f7b"))), hl(-270, -336, 6, 5)]
        return [rect(-125, -245, 60, 60, st(dark("#7f90a6", 0.2)), 14)]
    if front:
        sh = "M-262,-212 C-330,-215 -370,-150 -360,-60 C-352,0 -300,20 -280,-20 C-262,-60 -240,-150 -232,-195 C-230,-212 -245,-214 -262,-212 Z"
        out = [path(sh, st(d.radial(e, 0.4, 0.15, 0.95)))]
        if p.get("spots"): pass
        out += [hl(-325, -130, 12, 40, 15, 0.3), path(sh, st("none"))]
        return out
    sh = "M-110,-222 C-60,-236 -10,-190 -15,-120 C-18,-80 -50,-70 -60,-100 C-72,-140 -100,-180 -120,-200 C-130,-212 -122,-220 -110,-222 Z"
    return [path(sh, st(dark(e, 0.15))), path(sh, st("none"))]

def eyes(d, p, kind):
    """kind: open, closed, happy, sad, dizzy; near eye at (-150,-118), far eye at (-68,-112)"""
    iris = p["iris"]
    out = []
    E = [(-150, -118, 34, 42), (-68, -112, 25, 36)]
    if p.get("robot") and kind == "open":
        for x, y, rx, ry in E:
            out += [ell(x, y, rx + 4, ry - 6, st("#2c3e55")), ell(x, y, rx - 10, ry - 20, 'fill="%s"' % iris),
                    ell(x - 6, y - 8, 6, 5, 'fill="#ffffff" fill-opacity="0.8"')]
    elif kind == "open":
        for i, (x, y, rx, ry) in enumerate(E):
            out += [ell(x, y, rx, ry, st("#ffffff", 8)), ell(x + 6, y + 4, rx * 0.68, ry * 0.7, 'fill="%s"' % iris),
                    ell(x + 7, y + 6, rx * 0.42, ry * 0.45, 'fill="%s"' % OL),
                    ell(x - 2, y - 10, rx * 0.26, ry * 0.22, 'fill="#ffffff"'), circle(x + 14, y + 14, rx * 0.1, 'fill="#ffffff"')]
        # brows
        out += [line("M-178,-175 C-160,-186 -135,-186 -122,-176", 8), line("M-88,-165 C-76,-172 -62,-170 -52,-162", 8)]
    elif kind == "closed":
        out += [line("M-180,-112 C-165,-96 -135,-96 -120,-112", 9), line("M-90,-106 C-80,-94 -58,-94 -48,-106", 8)]
    elif kind == "happy":
        out += [line("M-180,-104 C-165,-134 -135,-134 -120,-104", 10), line("M-90,-100 C-80,-124 -58,-124 -48,-100", 9)]
    elif kind == "sad":
        for x, y, rx, ry in E:
            out += [ell(x, y + 6, rx, ry * 0.75, st("#ffffff", 8)), ell(x + 3, y + 14, rx * 0.5, ry * 0.45, 'fill="%s"' % OL),
                    circle(x - 4, y + 4, rx * 0.2, 'fill="#ffffff"')]
        out += [line("M-182,-160 C-165,-168 -140,-172 -120,-188", 8), line("M-88,-182 C-76,-170 -62,-166 -50,-165", 8)]
        out.append(path("M-160,-70 C-170,-50 -168,-35 -158,-32 C-148,-35 -146,-50 -160,-70 Z", st("#7fd3ff", 5)))
    elif kind == "dizzy":
        for x, y, rx, ry in E:
            s = rx * 0.7
            out.append(line("M%g,%g L%g,%g M%g,%g L%g,%g" % (x - s, y - s, x + s, y + s, x - s, y + s, x + s, y - s), 10))
    if p.get("pirate") and kind != "dizzy": out = [o for o in out] + eyepatch(kind)
    return out

def eyepatch(kind="open"):
    return [line("M-250,-200 C-200,-150 -140,-150 -40,-200", 9), ell(-150, -118, 42, 46, st(OL, 6)),
            hl(-160, -132, 12, 8, -30, 0.25)]

def collar(d, p):
    c = p["collar"]
    out = [path("M-300,20 C-260,70 -180,80 -120,40 L-108,72 C-180,118 -270,110 -318,52 Z", st(d.linear([(0, light(c, 0.2)), (1, dark(c, 0.15))])))]
    out.append(circle(-190, 112, 26, st(d.radial(p["tag"], 0.35, 0.3, 0.8, 0.5))))
    out.append(line("M-198,112 L-182,112", 5, OL, 0.5))
    out.append(hl(-198, 102, 8, 6))
    return out

def muzzle_base(d, p, rx=92, ry=60, cx=-58, cy=12):
    return ell(cx, cy, rx, ry, st(d.radial(p["fur2"], 0.35, 0.25, 0.85, 0.4, 0.12)))

def mouth(d, p, kind):
    c2 = p["fur2"]
    if kind == "idle":
        out = [muzzle_base(d, p)]
        out += [path("M-40,42 C-42,62 -20,72 -10,58 C-16,70 -30,72 -36,62 Z", st("#f26b7a", 5)),
                line("M-2,20 L-6,38 C-12,52 -34,52 -48,42 M-6,38 C-2,48 8,48 16,38", 8),
                hl(-90, -15, 28, 14, -15, 0.45)]
        if p.get("robot"): out.append(line("M-110,50 L-90,50 M-120,30 L-100,30", 5, OL, 0.5))
        return out
    if kind == "drawing":
        # puffed cheeks, lips rounded around the rope leaving at the origin
        out = [muzzle_base(d, p, 98, 66, -62, 10), ell(-8, 10, 34, 40, st(dark(c2, 0.12), 8)), ell(0, 10, 20, 27, 'fill="#7a2235"'),
               hl(-100, -18, 30, 14, -15, 0.45), line("M-60,52 C-50,60 -36,60 -28,52", 7, OL, 0.7)]
        return out
    if kind == "attack_open":
        out = [path("M-150,30 C-140,100 -40,120 10,70 L-20,40 Z", st("#7a2235")),  # throat
               path("M-140,40 C-110,90 -40,100 -10,72 C-40,70 -90,70 -140,40 Z", 'fill="#f26b7a"'),
               # lower jaw
               path("M-150,40 C-150,120 -30,140 20,82 C-10,110 -120,110 -150,40 Z", st(d.radial(c2, 0.4, 0.2, 0.9, 0.3, 0.15))),
               # upper jaw lifted
               ell(-58, -20, 96, 56, st(d.radial(c2, 0.35, 0.25, 0.85, 0.4, 0.12)), -12),
               path("M-20,30 L-10,58 L2,24 Z", st("#ffffff", 5)), path("M-90,40 L-80,64 L-70,40 Z", st("#ffffff", 5)),
               hl(-95, -45, 28, 14, -25, 0.45)]
        return out
    if kind == "attack_bite":
        out = [muzzle_base(d, p, 96, 56, -58, 10), rect(-110, 30, 112, 30, st("#ffffff", 7), 12),
               line("M-92,30 L-92,60 M-74,30 L-74,60 M-56,30 L-56,60 M-38,30 L-38,60 M-20,30 L-20,60", 5, OL, 0.8),
               line("M-112,45 L2,45", 5, OL, 0.8), hl(-90, -20, 28, 12, -15, 0.45),
               line("M-130,-35 C-118,-52 -100,-58 -84,-54", 7, OL, 0.6)]
        return out

def nose(d, p):
    return [circle(-6, 0, 46, st(d.radial(p["fur2"], 0.35, 0.25, 0.85, 0.4, 0.12))),
            ell(14, -8, 36, 28, st(d.radial(p["nose"], 0.3, 0.25, 0.9, 0.45, 0.1))), hl(4, -20, 14, 8, -20, 0.7)]

def helmet(d, p=None):
    red = "#ef3e4a"
    shell = "M-360,-110 C-370,-250 -250,-310 -160,-300 C-60,-290 0,-210 -10,-110 C-60,-140 -300,-140 -360,-110 Z"
    out = []
    out.append('<g transform="translate(0 -58)">')
    out += [path(shell, st(d.radial(red, 0.3, 0.2, 0.9, 0.35, 0.25))),
           path("M-210,-302 C-200,-250 -196,-180 -200,-128 L-160,-128 C-158,-180 -160,-250 -168,-302 Z", 'fill="#ffffff"'),
           path("M-372,-100 C-300,-150 -60,-150 0,-100 C10,-92 8,-80 -4,-82 C-80,-120 -290,-118 -366,-82 C-380,-80 -382,-94 -372,-100 Z", st(d.linear([(0, "#ffd23c"), (1, "#f0a020")]))),
           hl(-290, -240, 40, 18, -35, 0.6), hl(-250, -270, 10, 6, -35, 0.8), path(shell, st("none")), '</g>']
    return out

def pirate_hat(d):
    out = [path("M-380,-170 C-330,-230 -60,-240 -10,-165 C-60,-180 -320,-180 -380,-170 Z", st("#2d2432")),
           path("M-320,-185 C-330,-300 -100,-310 -80,-190 C-160,-205 -250,-205 -320,-185 Z", st(d.radial("#3a3044", 0.3, 0.2, 0.9))),
           ell(-200, -250, 30, 24, st("#f4f0e6", 5)), ell(-210, -255, 7, 8, 'fill="%s"' % OL), ell(-190, -255, 7, 8, 'fill="%s"' % OL),
           line("M-225,-222 L-175,-205 M-225,-205 L-175,-222", 6, "#f4f0e6"),
           path("M-320,-185 C-250,-205 -160,-205 -80,-190 L-84,-175 C-160,-190 -250,-190 -318,-170 Z", 'fill="#ffd23c"'),
           hl(-270, -270, 30, 10, -25, 0.3)]
    return out

# part table: name -> (func, box (x, y, w, h) in rig units)
PARTS = {
    "body": (body, (-565, 18, 410, 268)),
    "leg_front": (lambda d, p: leg(d, p), (-50, -28, 110, 205)),
    "leg_front_far": (lambda d, p: leg(d, p, True), (-50, -28, 110, 205)),
    "leg_back": (lambda d, p: leg(d, p), (-50, -28, 110, 205)),
    "leg_back_far": (lambda d, p: leg(d, p, True), (-50, -28, 110, 205)),
    "tail": (tail, (-670, -112, 168, 232)),
    "head": (head, (-355, -241, 340, 313)),
    "ear_front": (lambda d, p: ear(d, p, True), (-380, -350, 200, 380)),
    "ear_back": (lambda d, p: ear(d, p, False), (-140, -350, 140, 290)),
    "collar": (collar, (-330, 10, 235, 135)),
    "eyes_open": (lambda d, p: eyes(d, p, "open"), (-260, -210, 230, 170)),
    "eyes_closed": (lambda d, p: eyes(d, p, "closed"), (-260, -210, 230, 170)),
    "eyes_happy": (lambda d, p: eyes(d, p, "happy"), (-260, -210, 230, 170)),
    "eyes_sad": (lambda d, p: eyes(d, p, "sad"), (-260, -210, 230, 170)),
    "eyes_dizzy": (lambda d, p: eyes(d, p, "dizzy"), (-260, -210, 230, 170)),
    "mouth_idle": (lambda d, p: mouth(d, p, "idle"), (-160, -60, 200, 140)),
    "mouth_drawing": (lambda d, p: mouth(d, p, "drawing"), (-170, -62, 215, 145)),
    "mouth_attack_open": (lambda d, p: mouth(d, p, "attack_open"), (-170, -95, 225, 225)),
    "mouth_attack_bite": (lambda d, p: mouth(d, p, "attack_bite"), (-165, -60, 200, 135)),
    "nose": (nose, (-60, -55, 124, 110)),
}
LEG_AT = {"leg_front": J["leg_front"], "leg_front_far": J["leg_front_far"], "leg_back": J["leg_back"], "leg_back_far": J["leg_back_far"]}

# draw order, back to front, with where each part is placed in the rig
ORDER = ["ear_back", "tail", "leg_back_far", "leg_front_far", "body", "leg_back", "leg_front", "collar", "head",
         "eyes_open", "ear_front", "mouth_idle", "nose", "helmet"]
