"""The first level's teaching hand: a gloved hand whose index fingertip marks the point
being pressed. The fingertip sits at (0, 0) of the drawing; TIP_FROM_CENTRE says where
that is from the sprite's centre, in world units (y up), for the code that places it."""
from base import *

BOX = (-150, -30, 380, 420)
HAND_VB = 320  # drawn a little larger than the kit's 400 units per world unit: 1.2 x 1.3 units
TIP_FROM_CENTRE = (-(BOX[0] + BOX[2] / 2) / HAND_VB, (BOX[1] + BOX[3] / 2) / HAND_VB)

GLOVE = "#ffffff"
CUFF = "#ff5fa2"

def hand():
    d = Doc(*BOX, vb_per_unit=HAND_VB)
    glove = d.radial(GLOVE, 0.35, 0.25, 0.9, 0.0, 0.0, [(0, "#ffffff"), (0.6, "#f4f6fb"), (1, "#c5ccd9")])
    parts = []
    # cuff behind the palm
    parts.append(path("M-6,286 L170,286 C180,286 186,294 186,304 L186,338 C186,348 180,356 170,356 L-6,356 "
                      "C-16,356 -22,348 -22,338 L-22,304 C-22,294 -16,286 -6,286 Z",
                      st(d.linear([(0, light(CUFF, 0.25)), (1, dark(CUFF, 0.15))]))))
    parts.append(line("M-2,316 L166,316", SW2, "#ffffff", 0.5))
    # palm and the curled middle, ring and little fingers
    parts.append(path("M-38,168 C-40,132 -14,112 18,114 L152,114 C186,114 200,140 196,176 L190,246 "
                      "C186,284 156,300 118,300 L22,300 C-16,300 -40,272 -40,236 Z", st(glove)))
    for cx in (66, 112, 156):
        parts.append(ell(cx, 138, 30, 34, st(d.radial(GLOVE, 0.35, 0.25, 0.9, 0.0, 0.0,
                                                        [(0, "#ffffff"), (0.7, "#f4f6fb"), (1, "#c5ccd9")]))))
    parts.append(line("M60,196 C86,206 130,206 168,192", SW2, OL, 0.35))
    # the pointing index finger, on top
    parts.append(rect(-30, -4, 62, 196, st(d.radial(GLOVE, 0.3, 0.15, 0.9, 0.0, 0.0,
                                                      [(0, "#ffffff"), (0.6, "#f4f6fb"), (1, "#c5ccd9")])), 31))
    parts.append(line("M-14,128 L16,128", SW2, OL, 0.35))
    # the thumb across the palm
    parts.append(path("M-40,210 C-70,196 -92,214 -82,240 C-72,262 -30,270 10,258 C34,250 40,226 22,216 "
                      "C4,206 -14,222 -40,210 Z", st(glove)))
    parts.append(hl(-8, 40, 10, 26, -5, 0.55))
    parts.append(hl(30, 150, 34, 14, -15, 0.4))
    d.add(g(parts, "rotate(14 0 0)"))
    return d

def dot():
    """one bead of the trail the hand leaves: where the nose will go"""
    d = Doc(-32, -32, 64, 64)
    d.add(circle(0, 0, 22, st(d.radial("#ffffff", 0.35, 0.3, 0.8, 0.0, 0.15), 8)), hl(-7, -8, 7, 4, -30, 0.7))
    return d

def save_all():
    return [hand().save("Sprites/Tutorial/hand.svg"), dot().save("Sprites/Tutorial/dot.svg")]

if __name__ == "__main__":
    print(" ".join(save_all()), "tip from centre", TIP_FROM_CENTRE)
