"""The six pets (all face left at x scale +1). Each: body (with head), legs, gorillas also arms; plus a shop icon."""
from lib import P, INK, path, circle, ellipse, rect, poly, line, g, write, shade, star_pts
import rigs

PT = "Graphic/Pets/"
NAMES = ["Hecky", "Mouse", "Gecko", "Turty", "Gori", "GoriG"]
KEYS = ["HECKY", "MOUSE", "GECKO", "TURTY", "GORI", "GORIG"]


def eye(x, y, r=5):
    return circle(x, y, r, INK, None) + circle(x - r * 0.35, y - r * 0.35, r * 0.35, P["white"], None)


def hecky_body():
    spikes = []
    import math
    for i in range(11):
        a = math.radians(200 + i * 16)
        spikes += [(10 + 56 * math.cos(a), -26 + 44 * math.sin(a)),
                   (10 + 74 * math.cos(a + 0.14), -26 + 60 * math.sin(a + 0.14))]
    s = poly([(10 + 56 * math.cos(math.radians(196)), -26)] + spikes + [(66, -10), (60, 6)], "#6b4a2e")
    s += ellipse(10, -20, 54, 34, "#8a6238")
    s += path("M-48,-6 C-50,-40 -20,-48 -4,-30 C4,-16 0,6 -14,10 L-40,10 C-52,8 -56,0 -48,-6 Z", P["cream"])
    s += circle(-56, -8, 6, INK, None) + eye(-30, -22, 4.5) + ellipse(-22, -8, 6, 3.5, P["pink"], None, op=0.8)
    return s


def mouse_body():
    s = path("M70,-10 C110,-20 120,10 140,-6", None, INK, 8) + path("M70,-10 C110,-20 120,10 140,-6", None, P["pink"], 4)
    s += ellipse(14, -22, 56, 30, "#9c9aa4")
    s += circle(-36, -30, 28, "#9c9aa4")
    s += circle(-24, -62, 20, "#9c9aa4") + circle(-24, -62, 11, P["pinkL"], None)
    s += circle(-62, -26, 6, P["pink"]) + eye(-44, -36, 4.5)
    s += line([(-58, -20), (-80, -26)], INK, 2) + line([(-58, -16), (-80, -12)], INK, 2)
    s += ellipse(20, -12, 36, 14, "#c9c6cf", None, op=0.6)
    return s


def gecko_body():
    s = path("M40,-14 C80,-20 110,-6 120,-30 C128,-50 108,-60 100,-46 C112,-46 112,-30 96,-26 C80,-24 70,0 40,4 Z", P["green"])
    s += ellipse(4, -14, 50, 20, P["green"])
    s += path("M-40,-20 C-60,-40 -94,-34 -96,-18 C-96,-4 -70,2 -40,0 Z", P["green"])
    s += eye(-66, -26, 6) + circle(-66, -26, 8, None, INK, 3)
    s += path("M-92,-12 q12,6 26,2", None, INK, 2.5)
    for x, y in ((-10, -22), (14, -18), (34, -22), (80, -20)):
        s += circle(x, y, 5, P["fireY"], None)
    return s


def turty_body():
    s = path("M-40,-8 C-56,-16 -70,-12 -74,-2 C-76,8 -60,12 -40,8 Z", "#b2d37a")
    s += circle(-66, -14, 16, "#b2d37a") + eye(-72, -18, 4.5) + path("M-80,-8 q6,4 12,0", None, INK, 2.5)
    s += path("M-50,0 C-50,-66 60,-66 60,0 Z", P["greenD"])
    for cx, cy in ((-22, -22), (8, -36), (34, -20), (6, -12)):
        s += poly([(cx - 12, cy), (cx - 6, cy - 10), (cx + 6, cy - 10), (cx + 12, cy), (cx + 6, cy + 10), (cx - 6, cy + 10)],
                  P["green"], INK, 3)
    s += rect(-54, -6, 118, 12, 6, P["goldD"])
    s += poly([(58, -6), (74, 0), (58, 4)], "#b2d37a")
    return s


def gori_body(gold=False):
    fur = "#4a4550" if not gold else "#b07a3a"
    face = "#a09a90" if not gold else P["skin"]
    s = ""
    if gold:
        s += path("M10,-90 C60,-90 70,-20 56,10 L-10,10 Z", P["red"])
    s += path("M-34,8 C-44,-40 -30,-84 10,-86 C50,-84 58,-40 46,8 Z", fur)
    s += ellipse(4, -30, 26, 30, face if not gold else "#e8c48a", None, op=0.8)
    s += circle(-20, -98, 30, fur)
    s += path("M-46,-96 C-46,-118 4,-122 6,-96 C6,-78 -12,-70 -26,-70 C-40,-70 -48,-80 -46,-96 Z", face)
    s += eye(-34, -100, 4.5) + eye(-16, -100, 4)
    s += path("M-42,-84 q10,6 22,0", None, INK, 3) + ellipse(-30, -90, 6, 3, INK, None)
    s += path("M-40,-112 L-10,-112", None, INK, 4)
    if gold:
        s += poly([(-38, -124), (-34, -146), (-24, -132), (-16, -150), (-8, -132), (2, -144), (0, -122)], P["gold"])
        s += rect(-30, -40, 62, 12, 5, P["gold"])
    return s


def gori_arm(gold=False, back=False):
    fur = "#4a4550" if not gold else "#b07a3a"
    if back:
        fur = shade(fur)
    s = rect(-12, -8, 24, 70, 12, fur) + circle(0, 64, 14, "#a09a90" if not gold else P["skin"])
    if gold:
        s += rect(-14, 30, 28, 12, 4, P["gold"])
    return s


def small_leg(c, h=22, w=14):
    return rect(-w / 2, -4, w, h, w / 2 - 1, c) + ellipse(-3, h - 2, w / 2 + 4, 5, shade(c, 0.8))


PETS = {
    "Hecky": dict(body=hecky_body, leg=lambda b: small_leg(shade("#6b4a2e", 0.85 if b else 1)), legs=((-20, 8), (30, 8)),
                  desc="hedgehog"),
    "Mouse": dict(body=mouse_body, leg=lambda b: small_leg(shade(P["pink"], 0.85 if b else 1), 18, 12), legs=((-14, 0), (40, 0)),
                  desc="mouse"),
    "Gecko": dict(body=gecko_body, leg=lambda b: g(small_leg(shade(P["greenD"], 0.85 if b else 1), 26, 12), t="rotate(20)"),
                  legs=((-24, -4), (34, -4)), desc="gecko"),
    "Turty": dict(body=turty_body, leg=lambda b: small_leg(shade("#b2d37a", 0.85 if b else 1), 18, 18), legs=((-30, 2), (40, 2)),
                  desc="turtle"),
    "Gori": dict(body=lambda: gori_body(False), leg=lambda b: small_leg(shade("#4a4550", 0.85 if b else 1), 26, 22),
                 legs=((-12, 4), (24, 4)), arm=lambda b: gori_arm(False, b), arms=((-22, -62), (26, -66)), desc="gorilla (fighter)"),
    "GoriG": dict(body=lambda: gori_body(True), leg=lambda b: small_leg(shade("#b07a3a", 0.85 if b else 1), 26, 22),
                  legs=((-12, 4), (24, 4)), arm=lambda b: gori_arm(True, b), arms=((-22, -62), (26, -66)),
                  desc="golden king gorilla (fighter)"),
}


def build():
    for n, (name, p) in enumerate(PETS.items()):
        use = 'PetsController child %d, key "%s"' % (n, KEYS[n])
        write(PT + name + "/body", (-110, -160, 260, 180), p["body"](), "%s body with head, faces left (pivot at the hips)" % p["desc"], use)
        write(PT + name + "/leg-front", (-26, -10, 46, 46), p["leg"](False), "%s near leg (pivot at the hip)" % name, use)
        write(PT + name + "/leg-back", (-26, -10, 46, 46), p["leg"](True), "%s far leg" % name, use)
        if "arm" in p:
            write(PT + name + "/arm-front", (-18, -12, 36, 96), p["arm"](False), "%s near arm (pivot at the shoulder)" % name, use)
            write(PT + name + "/arm-back", (-18, -12, 36, 96), p["arm"](True), "%s far arm" % name, use)
        # shop icon: the pet assembled in its rest pose on a round plate
        (fx, fy), (bx, by) = p["legs"]
        icon = g(p["leg"](True), t="translate(%d,%d)" % (bx, by))
        if "arm" in p:
            icon += g(p["arm"](True), t="translate(%d,%d)" % p["arms"][1])
        icon += p["body"]() + g(p["leg"](False), t="translate(%d,%d)" % (fx, fy))
        if "arm" in p:
            icon += g(p["arm"](False), t="translate(%d,%d) rotate(10)" % p["arms"][0])
        plate = circle(0, 0, 120, P["parch"], INK, 5) + circle(0, 0, 108, None, P["parchD"], 4)
        write(PT + name + "/icon", (-125, -125, 250, 250), plate + g(icon, t="translate(0,40) scale(0.85)"),
              "%s shop picture" % name, "pet shop card and detail")


def rig():
    for n, (name, p) in enumerate(PETS.items()):
        (fx, fy), (bx, by) = p["legs"]
        parts = [dict(name="legBack", sprite=PT + name + "/leg-back", parent="root", joint=(bx, by), z=1),
                 dict(name="body", sprite=PT + name + "/body", parent="root", joint=(0, 0), z=3),
                 dict(name="legFront", sprite=PT + name + "/leg-front", parent="root", joint=(fx, fy), z=4)]
        if "arm" in p:
            parts.append(dict(name="armBack", sprite=PT + name + "/arm-back", parent="body", joint=p["arms"][1], z=2))
            parts.append(dict(name="armFront", sprite=PT + name + "/arm-front", parent="body", joint=p["arms"][0], z=5, rot=10))
        rigs.add("pet-" + name.lower(), parts, 'Pet "%s" (%s), child %d of PetsController; faces left at x scale +1. '
                 "Root at the hips; feet about %d px below." % (KEYS[n], p["desc"], n, 18 + max(fy, by)), scale=0.6)
