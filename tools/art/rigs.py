"""Rigs: how the part sprites of a character fit together. Written to content/Graphic/Rigs/<name>.json
for the scene builders, and composed from the SVG files on disk for the previews (so a wrong pivot or
joint shows up in the preview exactly as it would in the game)."""
import json
import math
import os
import re

import lib

RIGS = {}


def add(name, parts, desc, scale=None, facing="left"):
    """parts: list of dicts name, sprite, parent ('root' or a part name), joint (x, y) in SVG pixels
    (y down) relative to the parent's pivot, z (sorting order), rot (rest rotation, degrees clockwise)."""
    RIGS[name] = dict(parts=parts, desc=desc, scale=scale, facing=facing)


def emit():
    out_dir = os.path.join(lib.GRAPHIC, "Rigs")
    os.makedirs(out_dir, exist_ok=True)
    for name, rig in RIGS.items():
        parts = []
        for p in rig["parts"]:
            reg = lib.REGISTRY.get(p["sprite"])
            if reg is None:
                raise SystemExit("rig %s: sprite %s was not generated" % (name, p["sprite"]))
            w, h = reg["w"], reg["h"]
            px, py = reg["pivot"]
            parts.append({
                "name": p["name"], "sprite": p["sprite"], "parent": p["parent"],
                # engine convention: units = pixels / 100, y up
                "localPosition": [round(p["joint"][0] / 100.0, 3), round(-p["joint"][1] / 100.0, 3)],
                "sortingOrder": p["z"],
                "restRotationDeg": -p.get("rot", 0),  # counter-clockwise positive, as the engine's z angle
                "sizePx": [w, h], "pivotPx": [px, py],
                "pivot": list(lib.pivot_fraction((px, py), w, h)),
                "activeAtStart": not p.get("hidden", False),
            })
        doc = {"name": name, "description": rig["desc"], "pixelsPerUnit": 100, "artFaces": rig["facing"],
               "recommendedScale": rig["scale"], "parts": parts}
        with open(os.path.join(out_dir, name + ".json"), "w") as fh:
            json.dump(doc, fh, indent=1)
            fh.write("\n")


_SVG = re.compile(r'<svg[^>]*viewBox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)"[^>]*>(.*)</svg>', re.S)


def load(res):
    txt = open(os.path.join(lib.ROOT, "content", res + ".svg")).read()
    m = _SVG.search(txt)
    x0, y0, w, h = (float(v) for v in m.groups()[:4])
    return (x0, y0, w, h), m.group(5)


def mat_mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def load_rig(name):
    with open(os.path.join(lib.GRAPHIC, "Rigs", name + ".json")) as fh:
        return json.load(fh)


def compose(rig, pose=None, swap=None, mark=False, hide=(), show=()):
    """SVG text (rig pixel space, y down, root at 0,0) of a rig JSON drawn from the SVG files on disk.
    pose: part name -> extra rotation in degrees (clockwise); swap: part name -> other sprite."""
    pose = pose or {}
    swap = swap or {}
    by = {p["name"]: p for p in rig["parts"]}
    mats = {}

    def m_of(pn):
        if pn == "root":
            return (1, 0, 0, 1, 0, 0)
        if pn in mats:
            return mats[pn]
        p = by[pn]
        a = math.radians(-p["restRotationDeg"] + pose.get(pn, 0))
        jx, jy = p["localPosition"][0] * 100, -p["localPosition"][1] * 100
        local = (math.cos(a), math.sin(a), -math.sin(a), math.cos(a), jx, jy)
        mats[pn] = mat_mul(m_of(p["parent"]), local)
        return mats[pn]

    items = []
    for p in sorted(rig["parts"], key=lambda q: q["sortingOrder"]):
        if p["name"] in hide or (not p.get("activeAtStart", True) and p["name"] not in show):
            continue
        res = swap.get(p["name"], p["sprite"])
        (x0, y0, w, h), inner = load(res)
        px, py = p["pivotPx"] if res == p["sprite"] else (-x0, -y0)
        m = m_of(p["name"])
        ox, oy = -(x0 + px), -(y0 + py)
        items.append('<g transform="matrix(%s)"><g transform="translate(%s,%s)"><svg x="%s" y="%s" width="%s" height="%s" '
                     'viewBox="%s %s %s %s" overflow="visible">%s</svg></g></g>' % (
                         ",".join("%.4f" % v for v in m), lib.f(ox), lib.f(oy), lib.f(x0), lib.f(y0), lib.f(w), lib.f(h),
                         lib.f(x0), lib.f(y0), lib.f(w), lib.f(h), inner))
        if mark:
            items.append('<circle cx="%.1f" cy="%.1f" r="3" fill="#ff00ff"/>' % (m[4], m[5]))
    return "".join(items)


def preview_svg(name, box, poses, gap=20, bg="#dfeedd", mark=False, swaps=None, hides=None, shows=None):
    """Several poses of one rig side by side. box = (x0, y0, w, h) around the root."""
    x0, y0, w, h = box
    rig = load_rig(name)
    swaps = swaps or [None] * len(poses)
    hides = hides or [()] * len(poses)
    shows = shows or [()] * len(poses)
    cells = []
    for i, (pose, swap, hide, show) in enumerate(zip(poses, swaps, hides, shows)):
        cells.append('<g transform="translate(%s,0)">%s</g>' % (i * (w + gap) - x0, compose(rig, pose, swap, mark, hide, show)))
    W = len(poses) * (w + gap)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 %d %d %d">'
            '<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>%s</svg>' % (W, h, y0, W, h, y0, W, h, bg, "".join(cells)))
