"""Tileable walls and platforms in three looks. Every piece is 0.5 units thick; a mid
piece is 1 unit long and repeats seamlessly; ends, corners and the single block are
0.5 x 0.5 and join the mid pieces edge to edge."""
from base import *

T = 200; L = 400; R = 60; M = 14

LOOKS = {
    "Stone": dict(base="#a39dcc", mortar="#6d6596", top=None),
    "Wood": dict(base="#dc8f4a", mortar="#9c5a2a", top=None),
    "Grass": dict(base="#bc7a42", mortar="#8a5228", top="#66cc4c"),
}

# kind -> (w, h, closed sides (t, r, b, l), direction h/v)
KINDS = {
    "h_mid": (L, T, "t.b.", "h"), "h_end_l": (T, T, "t.bl", "h"), "h_end_r": (T, T, "trb.", "h"),
    "v_mid": (T, L, ".r.l", "v"), "v_end_t": (T, T, "tr.l", "v"), "v_end_b": (T, T, ".rbl", "v"),
    "corner_tl": (T, T, "t..l", "h"), "corner_tr": (T, T, "tr..", "h"), "corner_bl": (T, T, "..bl", "h"), "corner_br": (T, T, ".rb.", "h"),
    "single": (T, T, "trbl", "h"), "fill": (L, L, "....", "h"),
}

# Open sides (where the next piece continues) are painted E units past the tile's edge:
# the picture is cut there by its own frame, so the edge pixels are fully covered and no
# sky shows through a one-pixel seam where two pieces meet.
E = 40

def shape_path(w, h, sides):
    t, r, b, l = [c != "." for c in sides]
    x0 = 0 if l else -E; x1 = w if r else w + E; y0 = 0 if t else -E; y1 = h if b else h + E
    rtl = R if (t and l) else 0; rtr = R if (t and r) else 0; rbr = R if (b and r) else 0; rbl = R if (b and l) else 0
    def arc(rr, x, y): return (" A%g,%g 0 0 1 %g,%g" % (rr, rr, x, y)) if rr else ""
    return ("M%g,%g L%g,%g" % (x0 + rtl, y0, x1 - rtr, y0) + arc(rtr, x1, y0 + rtr) + " L%g,%g" % (x1, y1 - rbr) +
            arc(rbr, x1 - rbr, y1) + " L%g,%g" % (x0 + rbl, y1) + arc(rbl, x0, y1 - rbl) + " L%g,%g" % (x0, y0 + rtl) +
            arc(rtl, x0 + rtl, y0) + " Z")

def outline_path(w, h, sides):
    """only the closed sides, with their rounded corners"""
    t, r, b, l = [c != "." for c in sides]
    segs = []
    # walk the border clockwise as (closed?, path piece from corner to corner)
    # corners: 0 tl, 1 tr, 2 br, 3 bl
    def c(i):
        return [(0, 0), (w, 0), (w, h), (0, h)][i]
    closed = [t, r, b, l]
    d = ""
    for i in range(4):
        if not closed[i]: continue
        nxt = (i + 1) % 4; prv = (i + 3) % 4
        rs = R if closed[prv] else 0; re_ = R if closed[nxt] else 0
        (x0, y0), (x1, y1) = c(i), c(nxt)
        dx, dy = (x1 - x0), (y1 - y0); n = abs(dx) + abs(dy); ux, uy = dx / n, dy / n
        # a side that runs on into an open one goes on past the edge, as the fill does
        sx, sy = x0 + ux * (rs or -E), y0 + uy * (rs or -E); ex, ey = x1 - ux * (re_ or -E), y1 - uy * (re_ or -E)
        if rs == 0 or not d: d += " M%g,%g" % (sx, sy)
        d += " L%g,%g" % (ex, ey)
        if re_:
            # arc to the start of the next side
            n2 = (nxt + 1) % 4; (a0, b0), (a1, b1) = c(nxt), c(n2)
            dx2, dy2 = a1 - a0, b1 - b0; m = abs(dx2) + abs(dy2)
            d += " A%g,%g 0 0 1 %g,%g" % (R, R, a0 + dx2 / m * R, b0 + dy2 / m * R)
    return d.strip()

def pattern(d, look, w, h, sides, direction):
    p = LOOKS[look]; out = []
    t, r, b, l = [c != "." for c in sides]
    x0 = M if l else -40; x1 = w - M if r else w + 40
    y0 = M if t else -40; y1 = h - M if b else h + 40
    def clampx(a, z): return max(a, x0), min(z, x1)
    def clampy(a, z): return max(a, y0), min(z, y1)
    if look == "Stone":
        rows = [(0, 100), (100, 200)] if direction == "h" else None
        if direction == "h":
            for ri, (ya, yb) in enumerate([(yy, yy + 100) for yy in range(0, h, 100)]):
                off = 0 if ri % 2 == 0 else 100
                for xa in range(-200 + off, w + 200, 200):
                    a, z = clampx(xa + 5, xa + 195); ya2, yb2 = clampy(ya + 5, yb - 5)
                    if z - a < 30: continue
                    out.append(rect(a, ya2, z - a, yb2 - ya2, 'fill="%s"' % d.linear([(0, light(p["base"], 0.12)), (1, dark(p["base"], 0.08))]), 18))
                    out.append(rect(a + 12, ya2 + 10, max(0, min(60, z - a - 24)), 10, 'fill="#ffffff" fill-opacity="0.35"', 5))
        else:
            for ci, xa in enumerate(range(0, w, 100)):
                off = 0 if ci % 2 == 0 else 100
                for ya in range(-200 + off, h + 200, 200):
                    a, z = clampy(ya + 5, ya + 195); xa2, xb2 = clampx(xa + 5, xa + 95)
                    if z - a < 30: continue
                    out.append(rect(xa2, a, xb2 - xa2, z - a, 'fill="%s"' % d.linear([(0, light(p["base"], 0.12)), (1, dark(p["base"], 0.08))]), 18))
                    out.append(rect(xa2 + 10, a + 12, 10, max(0, min(60, z - a - 24)), 'fill="#ffffff" fill-opacity="0.35"', 5))
    elif look == "Wood":
        if direction == "h":
            for ri, ya in enumerate(range(0, h, 100)):
                joint = 100 if ri % 2 == 0 else 300
                ya2, yb2 = clampy(ya + 3, ya + 97)
                out.append(rect(max(x0, -40), ya2, min(x1, w + 40) - max(x0, -40), yb2 - ya2, 'fill="%s"' % d.linear([(0, light(p["base"], 0.15)), (1, dark(p["base"], 0.1))]), 16))
                for jx in (joint - 400, joint, joint + 400):
                    if x0 + 30 < jx < x1 - 30: out.append(line("M%g,%g L%g,%g" % (jx, ya2 + 6, jx, yb2 - 6), 6, p["mortar"]))
                    for nx in (jx - 22, jx + 22):
                        if x0 + 20 < nx < x1 - 20: out.append(circle(nx, ya + 50, 7, 'fill="%s"' % p["mortar"]))
                for gx in (40, 220):
                    a, z = clampx(gx, gx + 110)
                    if z > a: out.append(line("M%g,%g C%g,%g %g,%g %g,%g" % (a, ya + 35 + ri * 8, a + 30, ya + 28, z - 30, ya + 44, z, ya + 36 + ri * 8), 5, p["mortar"], 0.55))
                out.append(rect(max(x0, 0) + 10, ya2 + 8, 60 if w < 300 else 120, 8, 'fill="#ffffff" fill-opacity="0.35"', 4))
        else:
            for ci, xa in enumerate(range(0, w, 100)):
                joint = 100 if ci % 2 == 0 else 300
                xa2, xb2 = clampx(xa + 3, xa + 97)
                out.append(rect(xa2, max(y0, -40), xb2 - xa2, min(y1, h + 40) - max(y0, -40), 'fill="%s"' % d.linear([(0, light(p["base"], 0.15)), (1, dark(p["base"], 0.1))], 0, 0, 1, 0), 16))
                for jy in (joint - 400, joint, joint + 400):
                    if y0 + 30 < jy < y1 - 30: out.append(line("M%g,%g L%g,%g" % (xa2 + 6, jy, xb2 - 6, jy), 6, p["mortar"]))
                for gy in (40, 220):
                    a, z = clampy(gy, gy + 110)
                    if z > a: out.append(line("M%g,%g C%g,%g %g,%g %g,%g" % (xa + 36, a, xa + 28, a + 30, xa + 44, z - 30, xa + 36, z), 5, p["mortar"], 0.55))
    else:  # Grass: dirt with pebbles, grass cap on closed tops of horizontal pieces
        for (px, py, rx, ry) in ((60, 110, 18, 12), (170, 150, 12, 9), (260, 95, 22, 14), (340, 160, 14, 10), (120, 60, 10, 8), (310, 40, 12, 8)):
            for ox in (0, 400):
                for oy in (0, 200):
                    x, y = px + ox - (400 if ox else 0), py + oy
                    if x0 + rx + 4 < x < x1 - rx - 4 and y0 + ry + 4 < y < y1 - ry - 4 and x < w and y < h:
                        out.append(ell(x, y, rx, ry, 'fill="%s"' % dark(p["base"], 0.25)))
                        out.append(ell(x - rx * 0.3, y - ry * 0.4, rx * 0.4, ry * 0.3, 'fill="#ffffff" fill-opacity="0.3"'))
        if t and direction == "h":
            gx0 = 0 if not l else 0; gx1 = w
            waves = ""
            step = 50
            xs = list(range(0, w + 1, step))
            top = "M0,0 L%g,0" % w
            # wavy lower edge of the grass cap, period 100 so it tiles
            dd = ("M0,%g A%g,%g 0 0 1 %g,0" % (R, R, R, R)) if l else "M%g,0" % -E
            dd += (" L%g,0 A%g,%g 0 0 1 %g,%g L%g,60" % (w - R, R, R, w, R, w)) if r else (" L%g,0 L%g,60 L%g,60" % (w + E, w + E, w))
            for i in range(len(xs) - 1, 0, -1):
                xa, xb = xs[i], xs[i - 1]
                dd += " Q%g,%g %g,%g" % ((xa + xb) / 2, 88 if (xb // 50) % 2 == 0 else 56, xb, 60)
            dd += (" Z" if l else " L%g,60 Z" % -E)
            out.append(path(dd, 'fill="%s"' % d.linear([(0, light(p["top"], 0.2)), (1, dark(p["top"], 0.1))])))
            out.append(rect(max(x0, 0) + 20 if l else 0, 14, (w - (40 if l else 0) - (40 if r else 0)) if True else w, 10, 'fill="#ffffff" fill-opacity="0.4"', 5))
    return out

def piece(look, kind):
    w, h, sides, direction = KINDS[kind]
    d = Doc(0, 0, w, h)
    sp = shape_path(w, h, sides)
    p = LOOKS[look]
    d.add(path(sp, 'fill="%s"' % (p["mortar"] if look == "Stone" else p["base"])))
    body = pattern(d, look, w, h, sides, direction)
    if look == "Grass" and "t" in sides and direction == "h" and (sides[1] == "r" or sides[3] == "l"):
        # the rounded cap: redraw the shape edge over the grass so nothing pokes out
        pass
    d.add(*body)
    if look == "Grass" and sides[0] == "t" and direction == "h":
        # cover what the grass band drew outside the rounded corners
        t_, r_, b_, l_ = [c != "." for c in sides]
        if l_: d.add(path("M-20,-20 L%g,-20 A%g,%g 0 0 0 -20,%g Z" % (R, R + 20, R + 20, R), 'fill="#000000" fill-opacity="0"'))
    # soft shade along the bottom
    if False: d.add(rect(R if sides[3] == "l" else 0, h - 34, w - (R if sides[3] == "l" else 0) - (R if sides[1] == "r" else 0), 20, 'fill="%s" fill-opacity="0.25"' % OL))
    op = outline_path(w, h, sides)
    if op: d.add(path(op, 'fill="none" stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="butt"' % (OL, SW * 2)))
    return d

def save_all():
    out = []
    for look in LOOKS:
        for kind in KINDS:
            out.append(piece(look, kind).save("Sprites/Walls/%s/%s.svg" % (look, kind)))
    return out

if __name__ == "__main__":
    print(" ".join(save_all()))
