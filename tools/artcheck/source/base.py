"""Shared helpers for the art kit: one scale, one outline, one way to shade."""
import os, re, colorsys

ROOT = os.environ.get("ART_ROOT", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets"))
VB = 400          # viewBox units per world unit (every sprite except backgrounds)
PX = 100          # width/height attribute pixels per world unit (sprite pixelsPerUnit 100)
OL = "#2a1d35"    # the outline colour: a warm near-black aubergine
SW = 10           # outline width in viewBox units (0.025 world units)
SW2 = 7           # inner detail lines

def hx(c):
    c = c.lstrip('#'); return tuple(int(c[i:i+2], 16) / 255 for i in (0, 2, 4))
def tohex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v * 255))) for v in (r, g, b))
def mix(a, b, t):
    a, b = hx(a), hx(b); return tohex(*[x + (y - x) * t for x, y in zip(a, b)])
def light(c, t=0.3): return mix(c, "#ffffff", t)
def dark(c, t=0.2):
    r, g, b = hx(c); h, l, s = colorsys.rgb_to_hls(r, g, b)
    # shade toward a cooler, more saturated dark, as painted shadows do
    return tohex(*colorsys.hls_to_rgb(h, max(0, l * (1 - t)), min(1, s * (1 + t * 0.4))))

class Doc:
    """One SVG document: defs (gradients) plus body, sized in world units."""
    def __init__(self, x, y, w, h, px_per_unit=PX, vb_per_unit=VB):
        self.box = (x, y, w, h); self.defs = []; self.grads = {}; self.body = []; self.n = 0
        self.ppu = px_per_unit; self.vpu = vb_per_unit
    def gid(self, p="g"):
        # ids unique across the whole run, so previews can merge documents
        global _GID
        _GID += 1; self.n += 1; return "%s%d" % (p, _GID)
    # Gradients are given in fractions of the shape's box, as objectBoundingBox would;
    # text() turns them into userSpaceOnUse coordinates from the box of the shape that
    # uses them, because the game's SVG rasteriser ignores objectBoundingBox units.
    def radial(self, base, cx=0.35, cy=0.3, r=0.8, lt=0.32, dk=0.2, stops=None):
        i = self.gid("r")
        st = stops or [(0, light(base, lt)), (0.5, base), (1, dark(base, dk))]
        self.grads[i] = ("radial", (cx, cy, r), st)
        return "url(#%s)" % i
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        i = self.gid("l")
        self.grads[i] = ("linear", (x1, y1, x2, y2), stops)
        return "url(#%s)" % i
    def grad_defs(self, body):
        boxes = {}
        for m in re.finditer(r'<(circle|ellipse|rect|path)\b([^>]*)/>', body):
            for gid in re.findall(r'url\(#([A-Za-z0-9_]+)\)', m.group(2)):
                if gid not in boxes: boxes[gid] = bbox(m.group(1), m.group(2))
        out = []
        for gid, (kind, geo, stops) in self.grads.items():
            x, y, w, h = boxes.get(gid, (0, 0, 1, 1))
            ss = "".join('<stop offset="%g" stop-color="%s"%s/>' % (s[0], s[1], (' stop-opacity="%g"' % s[2]) if len(s) > 2 else '') for s in stops)
            if kind == "radial":
                cx, cy, r = geo
                out.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%.1f" cy="%.1f" r="%.1f">%s</radialGradient>' % (
                    gid, x + cx * w, y + cy * h, r * (w + h) / 2, ss))
            else:
                x1, y1, x2, y2 = geo
                out.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f">%s</linearGradient>' % (
                    gid, x + x1 * w, y + y1 * h, x + x2 * w, y + y2 * h, ss))
        return out
    def add(self, *s): self.body.extend(s); return self
    def text(self):
        x, y, w, h = self.box
        W = w / self.vpu * self.ppu; H = h / self.vpu * self.ppu
        body = "\n".join(self.body)
        defs = self.defs + self.grad_defs(body)
        d = ('<defs>%s</defs>\n' % "".join(defs)) if defs else ''
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%s" height="%s" viewBox="%g %g %g %g">\n%s%s\n</svg>\n'
                % (fmt(W), fmt(H), x, y, w, h, d, body))
    def save(self, rel):
        p = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w") as f: f.write(self.text())
        INDEX.append((rel, self))
        return p

INDEX = []
_GID = 0
def fmt(v):
    s = "%.2f" % v; return s.rstrip('0').rstrip('.')

def st(fill, sw=SW, stroke=OL, extra=""):
    """fill + outline attributes"""
    s = 'fill="%s"' % fill
    if sw: s += ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw)
    return s + ((" " + extra) if extra else "")
def circle(cx, cy, r, a): return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, a)
def ell(cx, cy, rx, ry, a, rot=0):
    t = ' transform="rotate(%g %g %g)"' % (rot, cx, cy) if rot else ''
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s%s/>' % (cx, cy, rx, ry, a, t)
def rect(x, y, w, h, a, rx=0):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" %s/>' % (x, y, w, h, rx, rx, a)
def path(d, a): return '<path d="%s" %s/>' % (d, a)
def g(items, tr=None, op=None):
    at = (' transform="%s"' % tr if tr else '') + (' opacity="%g"' % op if op is not None else '')
    return '<g%s>%s</g>' % (at, "".join(items))
def hl(cx, cy, rx, ry, rot=-30, op=0.45):
    """the soft top-left highlight"""
    return ell(cx, cy, rx, ry, 'fill="#ffffff" fill-opacity="%g"' % op, rot)
def line(d, w=SW2, c=OL, op=None):
    o = ' stroke-opacity="%g"' % op if op else ''
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"%s/>' % (d, c, w, o)

def _attr(a, k, dflt=0.0):
    m = re.search(r'(?<![-\w])%s="([-0-9.]+)"' % k, a)
    return float(m.group(1)) if m else dflt
def bbox(tag, a):
    if tag == "circle":
        cx, cy, r = _attr(a, "cx"), _attr(a, "cy"), _attr(a, "r"); return (cx - r, cy - r, 2 * r, 2 * r)
    if tag == "ellipse":
        cx, cy, rx, ry = _attr(a, "cx"), _attr(a, "cy"), _attr(a, "rx"), _attr(a, "ry"); return (cx - rx, cy - ry, 2 * rx, 2 * ry)
    if tag == "rect":
        return (_attr(a, "x"), _attr(a, "y"), _attr(a, "width"), _attr(a, "height"))
    m = re.search(r'\bd="([^"]*)"', a)
    nums = [float(v) for v in re.findall(r'-?[0-9]*\.?[0-9]+', m.group(1))] if m else [0, 0]
    xs, ys = nums[0::2], nums[1::2]
    return (min(xs), min(ys), max(1e-3, max(xs) - min(xs)), max(1e-3, max(ys) - min(ys)))
