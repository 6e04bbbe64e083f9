"""Checks every SVG under content/Graphic: well-formed XML, width/height in pixels equal to the viewBox size,
no text, filters, scripts, images or external references (librsvg renders them poorly or not at all here).
Exits non-zero and names each bad file. Usage: python3 tools/art/check.py"""
import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Graphic")
BANNED = {"text", "filter", "script", "image", "foreignObject", "use", "mask", "pattern"}


def check(fn):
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


def main():
    bad = 0
    n = 0
    for d, _, files in os.walk(ROOT):
        for f in sorted(files):
            if f.endswith(".svg"):
                n += 1
                fn = os.path.join(d, f)
                for e in check(fn):
                    bad += 1
                    print("%s: %s" % (os.path.relpath(fn, ROOT), e))
    print("checked %d SVG files, %d problems" % (n, bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
