"""Small SVG toolkit shared by every art generator: the palette, shape helpers,
the writer that puts files under content/Graphic and remembers them for the manifest."""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GRAPHIC = os.path.join(ROOT, "content", "Graphic")

# One palette for the whole game; MANIFEST.md prints it from here.
P = {
    "ink": "#2b1d14",        # every outline
    "shadow": "#2b1d14",     # drawn at low opacity
    "white": "#fff7e6",
    "cream": "#f6e7c8",
    "skin": "#f2c79b", "skinS": "#d9a273",
    "hair": "#7a4526", "hairL": "#a0643a",
    "steel": "#b8c2cc", "steelL": "#e3e8ec", "steelD": "#7d8894",
    "iron": "#8e949a", "ironD": "#5f656b",
    "gold": "#f2b632", "goldL": "#ffe08a", "goldD": "#c98a1b",
    "red": "#c8402e", "redL": "#e86a4f", "redD": "#8e2a20",
    "blue": "#3d6fb6", "blueL": "#6c9be0", "blueD": "#294b80",
    "green": "#5fa33d", "greenL": "#8fcf5f", "greenD": "#3f7429",
    "wood": "#a8683a", "woodL": "#cf9358", "woodD": "#774524",
    "leather": "#8a5a32", "leatherL": "#b07a48",
    "stone": "#a9a196", "stoneL": "#cfc8bc", "stoneD": "#7b7368",
    "parch": "#f3e2b8", "parchD": "#d8bf86",
    "purple": "#7b4fa0", "purpleL": "#a77dd0", "purpleD": "#4f2f6e",
    "orc": "#8fb35a", "orcL": "#b2d37a", "orcD": "#5e7f34",
    "bone": "#eee3c8", "boneD": "#c2b28c",
    "fire": "#f28a2e", "fireY": "#ffd23f", "fireR": "#d9441e",
    "ice": "#9fe3f5", "iceL": "#e4fbff", "iceD": "#4fa8c9",
    "volt": "#fff06a", "voltV": "#9d7cf0",
    "pink": "#f08fb0", "pinkL": "#ffc2d6",
    "sky": "#8fd0f0", "skyL": "#d6f1fb",
    "grass": "#79b84a", "grassD": "#4f8a32",
    "dirt": "#b98b57", "dirtD": "#8a6238",
}
INK = P["ink"]
SW = 4  # outline width at the 1080p reference size

# resource path -> dict(desc, use, w, h, pivot)
REGISTRY = {}


def f(v):
    """Compact number text."""
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v)))
    return " ".join(out)


def _style(fill, stroke, sw, op, extra):
    a = {"fill": fill if fill is not None else "none"}
    if stroke:
        a["stroke"] = stroke
        a["stroke_width"] = sw
        a["stroke_linejoin"] = "round"
        a["stroke_linecap"] = "round"
    if op is not None and op != 1:
        a["opacity"] = op
    t = extra.pop("t", None)
    if t:
        a["transform"] = t
    a.update(extra)
    return attrs(**a)


def path(d, fill=None, stroke=INK, sw=SW, op=None, **extra):
    return '<path d="%s" %s/>' % (d, _style(fill, stroke, sw, op, extra))


def circle(cx, cy, r, fill=None, stroke=INK, sw=SW, op=None, **extra):
    return '<circle %s %s/>' % (attrs(cx=cx, cy=cy, r=r), _style(fill, stroke, sw, op, extra))


def ellipse(cx, cy, rx, ry, fill=None, stroke=INK, sw=SW, op=None, **extra):
    return '<ellipse %s %s/>' % (attrs(cx=cx, cy=cy, rx=rx, ry=ry), _style(fill, stroke, sw, op, extra))


def rect(x, y, w, h, rx=0, fill=None, stroke=INK, sw=SW, op=None, **extra):
    return '<rect %s %s/>' % (attrs(x=x, y=y, width=w, height=h, rx=rx or None),
                               _style(fill, stroke, sw, op, extra))


def poly(pts, fill=None, stroke=INK, sw=SW, op=None, **extra):
    s = " ".join("%s,%s" % (f(x), f(y)) for x, y in pts)
    return '<polygon points="%s" %s/>' % (s, _style(fill, stroke, sw, op, extra))


def line(pts, stroke=INK, sw=SW, op=None, **extra):
    s = " ".join("%s,%s" % (f(x), f(y)) for x, y in pts)
    return '<polyline points="%s" %s/>' % (s, _style(None, stroke, sw, op, extra))


def g(*items, t=None, op=None):
    a = ""
    if t:
        a += ' transform="%s"' % t
    if op is not None:
        a += ' opacity="%s"' % f(op)
    return "<g%s>%s</g>" % (a, "".join(items))


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rpoly(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)),
             cy + r * math.sin(math.radians(rot + i * 360 / n))) for i in range(n)]


def heart_d(cx, cy, s):
    """Heart of width about 2s centred on (cx, cy)."""
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
        cx, cy + s * 0.9,
        cx - s * 1.5, cy - s * 0.1, cx - s * 0.7, cy - s * 1.3, cx, cy - s * 0.45,
        cx + s * 0.7, cy - s * 1.3, cx + s * 1.5, cy - s * 0.1, cx, cy + s * 0.9)))


_gid = [0]


def grad(kind, stops, **kw):
    """Returns (id, defs-text). kind 'l' (x1,y1,x2,y2 as fractions) or 'r'."""
    _gid[0] += 1
    gid = "g%d" % _gid[0]
    st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None else "")
        for o, c, a in [(s + (None,))[:3] for s in stops])
    if kind == "l":
        x1, y1, x2, y2 = kw.get("v", (0, 0, 0, 1))
        d = '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
            gid, f(x1), f(y1), f(x2), f(y2), st)
    else:
        cx, cy, r = kw.get("v", (0.5, 0.5, 0.5))
        d = '<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (
            gid, f(cx), f(cy), f(r), st)
    return "url(#%s)" % gid, d


def pivot_fraction(pivot, w, h):
    """Pivot in box pixels (y down) as the sprite store reads it: fractions of the box from its
    lower-left corner, rounded as the rig JSON rounds them so both agree exactly."""
    return (round(pivot[0] / w, 4) + 0.0, round(1 - pivot[1] / h, 4) + 0.0)


def _frac(v):
    s = ("%.4f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def doc(box, body, defs="", pivot=None):
    """box = (x0, y0, w, h) in drawing coordinates; width/height equal the box.
    pivot: pixels from the box's top-left corner, written as data-pivot for the sprite store."""
    x0, y0, w, h = box
    d = "<defs>%s</defs>" % defs if defs else ""
    extra = ""
    if pivot is not None:
        fx, fy = pivot_fraction(pivot, w, h)
        extra = ' data-pivot="%s %s"' % (_frac(fx), _frac(fy))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s"%s>%s%s</svg>\n'
            % (f(w), f(h), f(x0), f(y0), f(w), f(h), extra, d, body))


def write(res, box, body, desc, use, defs="", pivot=None):
    """res: resource path without extension ("Graphic/UI/Buttons/btn-Jump").
    pivot defaults to the drawing origin (0, 0) when it lies inside the box, else the centre."""
    x0, y0, w, h = box
    if pivot is None:
        if x0 <= 0 <= x0 + w and y0 <= 0 <= y0 + h:
            pivot = (-x0, -y0)
        else:
            pivot = (w / 2, h / 2)
    pivot = (round(pivot[0], 1), round(pivot[1], 1))
    fn = os.path.join(ROOT, "content", res + ".svg")
    os.makedirs(os.path.dirname(fn), exist_ok=True)
    with open(fn, "w") as fh:
        fh.write(doc(box, body, defs, pivot))
    REGISTRY[res] = dict(desc=desc, use=use, w=w, h=h, pivot=pivot)
    return res


def write_centered(res, w, h, body, desc, use, defs=""):
    """For UI and effects: drawn in 0..w, 0..h, pivot at the centre."""
    return write(res, (0, 0, w, h), body, desc, use, defs, pivot=(w / 2, h / 2))


def shade(c, k=0.82):
    """Darker copy of a #rrggbb colour (used for the far arm and leg)."""
    if not (isinstance(c, str) and c.startswith("#") and len(c) == 7):
        return c
    r, gg, b = (int(c[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * k), int(gg * k), int(b * k))
