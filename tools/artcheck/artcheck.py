#!/usr/bin/env python3
"""Checks the game's SVG art against what the game's rasteriser draws.

The sprites are rasterised by SDL2_image's small SVG renderer: paths, basic shapes,
user-space linear and radial gradients, fill/stroke, opacity and transforms. It ignores
filters, masks, clip-paths, patterns, text, <use> and CSS, and in the version we ship it
draws objectBoundingBox gradients as a flat last stop. A file that leans on any of these
looks wrong in the game while it looks right in a browser, so this check fails on them.

Usage: artcheck.py [ASSETS_DIR]   (default: the assets folder next to tools/)
Prints one line per broken file and a closing 'N passed, N failed' line; exit 1 on any failure.
"""
import os, re, sys
import xml.etree.ElementTree as ET

ALLOWED = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop", "title", "desc"}
ART_DIRS = ["Sprites", "BG", "Candy", "Toilet", os.path.join("Icons", "Decor")]

# resource paths the game loads by name (without .svg)
REQUIRED = (["BG/%d" % i for i in range(4)] + ["Candy/%d" % i for i in range(3)] +
            ["Toilet/Male/%d" % i for i in range(4)] + ["Toilet/Female/%d" % i for i in range(4)] +
            ["Sprites/Clouds/cloud_%d" % i for i in range(3)])
DOG_PARTS = ["body", "head", "ear_front", "ear_back", "collar", "tail", "nose", "leg_front", "leg_front_far",
             "leg_back", "leg_back_far", "eyes_open", "eyes_closed", "mouth_idle", "mouth_drawing",
             "mouth_attack_open", "mouth_attack_bite"]

def local(tag):
    return tag.split("}", 1)[-1]

def check_file(path):
    errs = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return ["not well-formed XML: %s" % e]
    if local(root.tag) != "svg":
        return ["root element is <%s>, not <svg>" % local(root.tag)]
    for a in ("width", "height", "viewBox"):
        if a not in root.attrib:
            errs.append("<svg> has no %s (the game sizes sprites from width/height, 100 px per world unit)" % a)
    ids, refs = set(), set()
    for el in root.iter():
        t = local(el.tag)
        if t not in ALLOWED:
            errs.append("<%s> is not drawn by the game's rasteriser" % t)
        for k, v in el.attrib.items():
            lk = local(k)
            if lk == "id": ids.add(v)
            if lk == "href": errs.append("<%s> has an href (no references or embedded images)" % t)
            if lk in ("style", "class", "filter", "mask", "clip-path"):
                errs.append("<%s> uses %s (not supported)" % (t, lk))
            for r in re.findall(r"url\(#([^)]+)\)", v): refs.add(r)
            if "url(" in v and not v.strip().startswith("url(#"):
                errs.append("<%s> %s points outside the file" % (t, lk))
        if t in ("linearGradient", "radialGradient") and el.get("gradientUnits") != "userSpaceOnUse":
            errs.append("gradient %s is not userSpaceOnUse (drawn flat by the game)" % el.get("id"))
    for r in sorted(refs - ids):
        errs.append("url(#%s) names no element of the file" % r)
    return errs

def decor_missing(assets):
    """Every item of the decor catalogue, and the bare variant of each type, needs its
    card icon, its room object "Decor/Room<item + 1>/<type>" and the sprite that names."""
    cat = os.path.join(assets, "Catalogues", "ItemDecorCatalogue.json")
    if not os.path.isfile(cat): return []
    import json
    out = []
    for t, row in enumerate(json.load(open(cat)).get("dataRoomObjs", [])):
        for i in range(-1, len(row.get("infoItemObjs", []))):
            if i >= 0 and not os.path.isfile(os.path.join(assets, "Icons", "Decor", str(i + 1), "%d.svg" % t)):
                out.append("Icons/Decor/%d/%d" % (i + 1, t))
            obj = "Decor/Room%d/%d.json" % (i + 1, t)
            if not os.path.isfile(os.path.join(assets, obj)):
                out.append(obj); continue
            for m in re.finditer(r'"sprite":\s*"([^"]+)"', open(os.path.join(assets, obj)).read()):
                if not os.path.isfile(os.path.join(assets, m.group(1) + ".svg")): out.append(m.group(1))
    return out

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    passed = failed = 0
    files = []
    for d in ART_DIRS:
        for dp, _, fs in os.walk(os.path.join(assets, d)):
            files += [os.path.join(dp, f) for f in fs if f.lower().endswith(".svg")]
    for f in sorted(files):
        name = os.path.relpath(f, assets)
        if " " in name:
            print("FAIL %s: file name has a space" % name); failed += 1; continue
        errs = check_file(f)
        if errs:
            failed += 1
            for e in errs: print("FAIL %s: %s" % (name, e))
        else:
            passed += 1
    missing = [p for p in REQUIRED if not os.path.isfile(os.path.join(assets, p + ".svg"))]
    skins = [s for s in os.listdir(os.path.join(assets, "Sprites", "Dog")) if os.path.isdir(os.path.join(assets, "Sprites", "Dog", s)) and s != "Rope"] \
        if os.path.isdir(os.path.join(assets, "Sprites", "Dog")) else []
    for s in skins:
        missing += ["Sprites/Dog/%s/%s" % (s, p) for p in DOG_PARTS if not os.path.isfile(os.path.join(assets, "Sprites", "Dog", s, p + ".svg"))]
        if not os.path.isfile(os.path.join(assets, "Sprites", "Dog", "Rope", "rope_%s.svg" % s)):
            missing.append("Sprites/Dog/Rope/rope_%s" % s)
    missing += decor_missing(assets)
    for m in missing:
        print("FAIL %s: missing" % (m if m.endswith(".json") else m + ".svg")); failed += 1
    if len(skins) < 8:
        print("FAIL Sprites/Dog: %d skins, at least 8 expected" % len(skins)); failed += 1
    print("artcheck: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0

if __name__ == "__main__":
    sys.exit(main())
