"""Checks every SVG under content/Graphic: well-formed XML, width/height in pixels equal to the viewBox size,
a data-pivot on the root matching the manifest (and every rig part's pivot), no text, filters, scripts,
images or external references (librsvg renders them poorly or not at all here).
Exits non-zero and names each bad file. Usage: python3 tools/art/check.py"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Graphic")
BANNED = {"text", "filter", "script", "image", "foreignObject", "use", "mask", "pattern"}


def manifest_pivots():
    """resource path -> (w, h, px, py) from the manifest's sprite table (pixels, y down)."""
    out = {}
    try:
        with open(os.path.join(ROOT, "MANIFEST.md")) as fh:
            for row in fh:
                if not row.startswith("| Graphic/"):
                    continue
                cells = [c.strip() for c in row.strip().strip("|").split("|")]
                try:
                    w, h = (float(v) for v in cells[-2].split("x"))
                    px, py = (float(v) for v in cells[-1].split(","))
                except ValueError:
                    continue
                out[cells[0]] = (w, h, px, py)
    except OSError:
        pass
    return out


def check(fn, listed=None):
    errs = []
    try:
        root = ET.parse(fn).getroot()
    except ET.ParseError as e:
        return ["not well-formed XML: %s" % e]
    w, h, vb = root.get("width"), root.get("height"), root.get("viewBox")
    if not (w and h and vb):
        return ["needs width, height and viewBox"]
    try:
        vbw, vbh = (float(v) for v in vb.split()[2:4])
        if abs(float(w) - vbw) > 0.01 or abs(float(h) - vbh) > 0.01:
            errs.append("width/height %sx%s differ from the viewBox size %sx%s" % (w, h, vbw, vbh))
    except ValueError:
        errs.append("width/height must be plain pixel numbers")
    # Without a pivot the sprite store centres the sprite, which puts parts off their joints.
    pv = root.get("data-pivot")
    if pv is None:
        errs.append("needs data-pivot (fractions of the box from its lower-left corner)")
    else:
        try:
            fx, fy = (float(v) for v in pv.split())
            if not (-1 <= fx <= 2 and -1 <= fy <= 2):
                errs.append("data-pivot %s is far outside the box" % pv)
            if listed:
                mw, mh, px, py = listed
                if abs(fx - px / mw) > 1e-3 or abs(fy - (1 - py / mh)) > 1e-3:
                    errs.append("data-pivot %s differs from the manifest pivot %g, %g px in %gx%g" % (
                        pv, px, py, mw, mh))
        except ValueError:
            errs.append("data-pivot must be two numbers, got %r" % pv)
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag in BANNED:
            errs.append("uses <%s>" % tag)
        for k, v in el.attrib.items():
            if k.endswith("href") and not v.startswith("#"):
                errs.append("external reference %s" % v)
            if re.search(r"url\((?!#)", v):
                errs.append("external url() in %s" % k)
    return sorted(set(errs))


def check_rigs():
    """Each rig part's pivot must be the one its sprite carries, so a part drawn about the
    sprite's own pivot lands on its joint."""
    errs = []
    rig_dir = os.path.join(ROOT, "Rigs")
    if not os.path.isdir(rig_dir):
        return errs
    for name in sorted(os.listdir(rig_dir)):
        if not name.endswith(".json"):
            continue
        try:
            with open(os.path.join(rig_dir, name)) as fh:
                rig = json.load(fh)
        except (OSError, ValueError) as e:
            errs.append("Rigs/%s: unreadable (%s)" % (name, e))
            continue
        for part in rig.get("parts", []):
            fn = os.path.join(ROOT, "..", part.get("sprite", "") + ".svg")
            if not os.path.isfile(fn):
                errs.append("Rigs/%s: part %s names %s, which has no SVG file" % (
                    name, part.get("name"), part.get("sprite")))
                continue
            try:
                pv = ET.parse(fn).getroot().get("data-pivot") or ""
                fx, fy = (float(v) for v in pv.split())
            except (ET.ParseError, ValueError):
                continue  # the file checks above name it
            want = part.get("pivot", [0.5, 0.5])
            if abs(fx - want[0]) > 1e-4 or abs(fy - want[1]) > 1e-4:
                errs.append("Rigs/%s: part %s pivot %s differs from %s's data-pivot %s" % (
                    name, part.get("name"), want, part.get("sprite"), pv))
    return errs


def main():
    bad = 0
    n = 0
    listed = manifest_pivots()
    for d, _, files in os.walk(ROOT):
        for f in sorted(files):
            if f.endswith(".svg"):
                n += 1
                fn = os.path.join(d, f)
                res = "Graphic/" + os.path.splitext(os.path.relpath(fn, ROOT))[0].replace(os.sep, "/")
                for e in check(fn, listed.get(res)):
                    bad += 1
                    print("%s: %s" % (os.path.relpath(fn, ROOT), e))
    for e in check_rigs():
        bad += 1
        print(e)
    print("checked %d SVG files, %d problems" % (n, bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
