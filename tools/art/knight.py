"""The knight: body parts (faces left), equipment skins, swords, wings, back cannon,
boost effects, mood icons. Every part is drawn with its joint (pivot) at (0, 0)."""
from lib import P, INK, SW, path, circle, ellipse, rect, poly, line, g, write, grad, heart_d, star_pts

K = "Graphic/Characters/Knight/"
USE_SKIN = "SkinLoader"

# Rig joints, SVG y-down pixels, relative to the parent's pivot.
RIG = {
    "body": ("root", (0, 0)),
    "head": ("body", (-4, -76)),
    "upperLeftArm": ("body", (-4, -62)),
    "upperRightArm": ("body", (8, -64)),
    "lowerLeftArm": ("upperLeftArm", (0, 34)),
    "lowerRightArm": ("upperRightArm", (0, 34)),
    "leftHand": ("lowerLeftArm", (0, 30)),
    "rightHand": ("lowerRightArm", (0, 30)),
    "upperLeftLeg": ("root", (-8, 2)),
    "upperRightLeg": ("root", (8, 2)),
    "lowerLeftLeg": ("upperLeftLeg", (0, 40)),
    "lowerRightLeg": ("upperRightLeg", (0, 40)),
    "sword": ("rightHand", (-1, 10)),
    "wingFront": ("body", (14, -56)),
    "wingBack": ("body", (24, -60)),
    "backArm": ("body", (10, -64)),
    "shadow": ("root", (0, 98)),
}

BOX_HEAD = (-80, -176, 176, 188)
BOX_BODY = (-46, -92, 92, 110)
BOX_UARM = (-26, -26, 52, 72)
BOX_LARM = (-20, -12, 40, 54)
BOX_HAND = (-17, -8, 34, 34)
BOX_ULEG = (-20, -12, 40, 66)
BOX_LLEG = (-34, -14, 58, 78)
BOX_SWORD = (-34, -186, 68, 220)

# tier materials: fill, light, dark
MAT = {
    0: (P["blue"], P["blueL"], P["blueD"]),
    1: (P["leather"], P["leatherL"], P["woodD"]),
    2: (P["iron"], P["steel"], P["ironD"]),
    3: (P["steel"], P["steelL"], P["steelD"]),
    4: ("#5d7fb8", "#9bb6e0", "#3a5689"),
    5: (P["gold"], P["goldL"], P["goldD"]),
}


# ---------------------------------------------------------------- head and helmets
HC = (-4, -50)   # head centre
HR = 44


def face(eyes="open"):
    cx, cy = HC
    s = [ellipse(cx + 40, cy + 2, 9, 12, P["skin"]),  # ear at the back
         circle(cx, cy, HR, P["skin"])]
    # 3/4 view to the left: two eyes, cheek, mouth
    for ex, sz in ((cx - 18, 1.0), (cx - 36, 0.8)):
        if eyes == "open":
            s.append(ellipse(ex, cy + 2, 5 * sz, 7 * sz, INK, None))
            s.append(circle(ex - 1.5 * sz, cy - 1, 1.8 * sz, P["white"], None))
    s.append(ellipse(cx - 30, cy + 16, 7, 4, P["pink"], None, op=0.7))
    s.append(path("M%d,%d q5,5 10,0" % (cx - 34, cy + 24), None, INK, 3))
    return "".join(s)


def hair():
    cx, cy = HC
    return (path("M%d,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d %d,%d Z" % (
        cx - 44, cy - 8, cx - 46, cy - 52, cx + 20, cy - 62, cx + 46, cy - 18,
        cx + 48, cy + 6, cx + 40, cy + 24, cx + 32, cy + 30,
        cx + 28, cy + 6, cx - 10, cy - 26, cx - 44, cy - 8), P["hair"])
        + path("M%d,%d q14,-10 30,-18" % (cx - 30, cy - 20), None, P["hairL"], 4))


def dome(fill, light, dark, low=-6, brim=False):
    """Helmet shell over the top of the head down to y = cy + low."""
    cx, cy = HC
    r = HR + 5
    s = path("M%d,%d A%d,%d 0 0 1 %d,%d L%d,%d Q%d,%d %d,%d Z" % (
        cx - r, cy + low, r, r + 2, cx + r, cy + low, cx + r, cy + low + 30,
        cx + r - 10, cy + low + 40, cx + r - 22, cy + low + 26), fill)
    # front edge band
    s += path("M%d,%d A%d,%d 0 0 1 %d,%d" % (cx - r, cy + low, r, r + 2, cx + r, cy + low), None, INK, SW)
    s += path("M%d,%d Q%d,%d %d,%d" % (cx - 28, cy - 34, cx - 8, cy - 48, cx + 16, cy - 44), None, light, 6)
    s += rect(cx - r - 2, cy + low - 7, 2 * r + 4, 12, 5, dark)
    if brim:
        s += ellipse(cx, cy + low + 2, r + 16, 9, fill)
    return s


def helmet(n):
    cx, cy = HC
    if n == 0:
        return face() + hair()
    if n == 1:  # leather cap with ear flaps
        return (face() + dome(P["leather"], P["leatherL"], P["woodD"], -10)
                + path("M%d,%d l10,0 l0,30 q-5,8 -10,0 Z" % (cx + 26, cy - 6), P["leather"])
                + circle(cx + 2, cy - 58, 6, P["leatherL"]))
    if n == 2:  # iron kettle hat
        return face() + dome(P["iron"], P["steel"], P["ironD"], -12, brim=True)
    if n == 3:  # nasal helm with red plume
        return (face() + path("M%d,%d C%d,%d %d,%d %d,%d" % (cx + 10, cy - 48, cx + 40, cy - 88, cx + 70, cy - 70, cx + 66, cy - 30),
                              None, P["redD"], 16)
                + path("M%d,%d C%d,%d %d,%d %d,%d" % (cx + 10, cy - 48, cx + 40, cy - 88, cx + 70, cy - 70, cx + 66, cy - 30),
                       None, P["red"], 9)
                + dome(P["steel"], P["steelL"], P["steelD"], -2)
                + rect(cx - 46, cy - 8, 10, 34, 4, P["steelD"]))
    if n == 4:  # blue great helm with visor
        fill, light, dark = MAT[4]
        return (ellipse(cx + 40, cy + 2, 9, 12, P["skin"])
                + path("M%d,%d A%d,%d 0 0 1 %d,%d L%d,%d Q%d,%d %d,%d L%d,%d Q%d,%d %d,%d Z" % (
                    cx - 48, cy - 4, 49, 52, cx + 48, cy - 4, cx + 46, cy + 40, cx + 40, cy + 50, cx + 20, cy + 50,
                    cx - 30, cy + 50, cx - 50, cy + 48, cx - 48, cy + 30), fill)
                + path("M%d,%d Q%d,%d %d,%d" % (cx - 26, cy - 34, cx - 4, cy - 50, cx + 20, cy - 42), None, light, 6)
                + rect(cx - 52, cy - 2, 62, 14, 6, INK)
                + circle(cx - 36, cy + 5, 3, P["white"], None) + circle(cx - 18, cy + 5, 3, P["white"], None)
                + line([(cx + 0, cy - 44), (cx + 0, cy - 4)], P["gold"], 5)
                + "".join(circle(cx - 34 + 9 * i, cy + 30, 2.5, INK, None) for i in range(4))
                + rect(cx - 50, cy + 38, 96, 10, 4, dark))
    if n == 5:  # horned helm
        horn = "M%d,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d %d,%d Z"
        return (face()
                + path(horn % (cx + 14, cy - 30, cx + 30, cy - 74, cx + 60, cy - 86, cx + 74, cy - 106,
                               cx + 74, cy - 70, cx + 56, cy - 48, cx + 38, cy - 22), P["bone"])
                + path(horn % (cx - 24, cy - 34, cx - 34, cy - 74, cx - 18, cy - 96, cx - 6, cy - 112,
                               cx + 4, cy - 84, cx - 2, cy - 58, cx - 4, cy - 36), P["cream"])
                + dome(P["iron"], P["steel"], P["ironD"], -6)
                + path("M%d,%d l14,0 l-2,40 l-12,-6 Z" % (cx + 18, cy - 8), P["iron"]))
    if n == 6:  # golden winged helm
        wing = "M%d,%d C%d,%d %d,%d %d,%d L%d,%d L%d,%d L%d,%d Z"
        return (face()
                + path(wing % (cx + 30, cy - 20, cx + 50, cy - 70, cx + 80, cy - 80, cx + 86, cy - 90,
                               cx + 78, cy - 62, cx + 72, cy - 44, cx + 44, cy - 6), P["white"])
                + line([(cx + 52, cy - 58), (cx + 70, cy - 62)], P["parchD"], 3)
                + dome(P["gold"], P["goldL"], P["goldD"], -4)
                + path("M%d,%d L%d,%d L%d,%d Z" % (cx - 8, cy - 52, cx + 4, cy - 84, cx + 16, cy - 52), P["red"])
                + circle(cx - 40, cy - 6, 5, P["red"]))
    if n == 7:  # dark crown helm
        fill, light, dark = P["purpleD"], P["purple"], "#33204a"
        return (path("M%d,%d A%d,%d 0 0 1 %d,%d L%d,%d Q%d,%d %d,%d L%d,%d Q%d,%d %d,%d Z" % (
            cx - 48, cy - 4, 49, 52, cx + 48, cy - 4, cx + 46, cy + 40, cx + 40, cy + 50, cx + 20, cy + 50,
            cx - 30, cy + 50, cx - 50, cy + 48, cx - 48, cy + 30), fill)
            + path("M%d,%d Q%d,%d %d,%d" % (cx - 26, cy - 30, cx - 4, cy - 46, cx + 20, cy - 40), None, light, 6)
            + path("M%d,%d l-4,12 l18,10 l-18,4 Z" % (cx - 50, cy + 4), P["fireY"], None)
            + poly([(cx - 54, cy - 2), (cx - 8, cy - 2), (cx - 14, cy + 14), (cx - 50, cy + 14)], INK)
            + ellipse(cx - 38, cy + 6, 6, 3.5, P["fireY"], None) + ellipse(cx - 20, cy + 6, 6, 3.5, P["fireY"], None)
            + poly([(cx - 44, cy - 44), (cx - 40, cy - 80), (cx - 24, cy - 58), (cx - 4, cy - 92), (cx + 14, cy - 58),
                    (cx + 32, cy - 80), (cx + 38, cy - 42)], P["gold"])
            + circle(cx - 4, cy - 60, 7, P["red"]) + circle(cx - 6, cy - 62, 2.5, P["white"], None))
    raise ValueError(n)


# ---------------------------------------------------------------- torso and arms
TORSO = "M-28,8 L-32,-46 Q-32,-78 -6,-80 L10,-80 Q32,-78 32,-48 L28,8 Q0,16 -28,8 Z"


def armor(n):
    fill, light, dark = MAT[n]
    s = ""
    if n == 0:
        s += path(TORSO, P["blue"])
        s += path("M-22,-70 Q-8,-60 4,-76", None, P["blueL"], 5)
        s += path("M-6,-80 L-2,-56 L8,-80", P["cream"], INK, 3)
    elif n == 1:
        s += path(TORSO, P["leather"])
        s += line([(-26, -66), (20, -20)], P["woodD"], 6) + line([(22, -70), (-20, -24)], P["woodD"], 6)
        s += circle(-1, -44, 5, P["goldD"])
        s += path("M-20,-72 Q-6,-62 4,-76", None, P["leatherL"], 5)
    elif n == 2:
        s += path(TORSO, P["iron"])
        for row in range(6):
            y = -66 + row * 11
            for col in range(6):
                x = -24 + col * 10 + (5 if row % 2 else 0)
                s += path("M%d,%d q5,6 10,0" % (x - 5, y), None, P["ironD"], 2.5)
        s += path("M-20,-74 Q-6,-64 4,-78", None, P["steel"], 4)
    else:
        s += path(TORSO, fill)
        s += path("M-24,-70 Q-26,-40 -14,-20", None, light, 7)
        s += path("M-30,-30 Q0,-20 30,-30", None, dark, 3)
        if n == 4:
            s += path("M-18,-58 L18,-58 L16,4 Q0,10 -16,4 Z", P["red"])
            s += path("M0,-50 L0,-14 M-10,-36 L10,-36", None, P["gold"], 5)
        if n == 5:
            s += poly([(-2, -58), (8, -46), (-2, -34), (-12, -46)], P["red"])
            s += circle(-4, -49, 2.5, P["white"], None)
        if n == 3:
            s += circle(-2, -46, 4, light)
    # belt
    belt = P["woodD"] if n < 5 else P["goldD"]
    s += path("M-29,-6 Q0,2 29,-6 L29,4 Q0,12 -29,4 Z", belt)
    s += rect(-8, -7, 14, 12, 2, P["gold"] if n < 5 else P["goldL"], INK, 3)
    return s


def upper_arm(n):
    fill, light, dark = MAT[n]
    s = rect(-12, -8, 24, 48, 11, fill if n != 0 else P["blue"])
    if n == 1:
        s += path("M-12,4 L12,-2", None, P["woodD"], 5)
    if n == 2:
        for y in (4, 14, 24):
            s += path("M-9,%d q4.5,5 9,0 q4.5,5 9,0" % y, None, P["ironD"], 2.5)
    if n >= 3:
        # pauldron
        trim = {3: P["steelD"], 4: P["red"], 5: P["goldD"]}[n]
        s += path("M-20,6 Q-22,-20 0,-20 Q22,-20 20,6 Q0,14 -20,6 Z", fill)
        s += path("M-20,6 Q0,14 20,6", None, trim, 5)
        s += path("M-12,-8 Q-4,-16 6,-14", None, light, 5)
    else:
        s += path("M-6,-2 L-6,24", None, light if n else P["blueL"], 4)
    return s


def lower_arm(n):
    fill, light, dark = MAT[n]
    if n == 0:
        return (rect(-10, -6, 20, 40, 9, P["skin"]) + path("M-5,2 L-5,24", None, "#f8dcbc", 3)
                + rect(-12, -8, 24, 10, 5, P["blue"]))
    s = rect(-11, -6, 22, 40, 8, fill)
    s += path("M-5,2 L-5,26", None, light, 4)
    cuff = {1: P["woodD"], 2: P["ironD"], 3: P["steelD"], 4: P["gold"], 5: P["goldD"]}[n]
    s += path("M-15,22 L15,22 L13,36 L-13,36 Z", fill)
    s += line([(-14, 28), (14, 28)], cuff, 4)
    if n == 1:
        s += line([(-10, 6), (10, 14)], P["woodD"], 3) + line([(-10, 14), (10, 6)], P["woodD"], 3)
    return s


def hand(n, right):
    """Fist; the right hand grips the sword (the sword sits behind it)."""
    if n == 4:
        n = 2
    fill = P["skin"] if n == 0 else MAT[n][0]
    light = "#f8dcbc" if n == 0 else MAT[n][1]
    s = rect(-12, 0, 22, 22, 8, fill)
    if right:
        s += line([(-10, 7), (8, 7)], INK, 2.5) + line([(-10, 14), (8, 14)], INK, 2.5)
        s += ellipse(-9, 6, 6, 5, fill)  # thumb over the grip
    else:
        s += line([(-11, 11), (-2, 11)], INK, 2.5)
        s += path("M-6,3 Q0,1 5,4", None, light, 3)
    return s


# ---------------------------------------------------------------- legs
def upper_leg(n):
    if n == 0:
        return rect(-13, -8, 26, 52, 11, P["leather"]) + path("M-6,0 L-6,30", None, P["leatherL"], 4)
    fill, light, dark = MAT[n]
    return (rect(-13, -8, 26, 52, 11, fill) + path("M-6,0 L-6,30", None, light, 4)
            + ellipse(0, 40, 14, 10, dark))


def lower_leg(n):
    """Shin from the knee down; the foot points left (forward)."""
    if n == 0:
        return (rect(-11, -6, 22, 42, 9, P["leather"])
                + path("M-12,36 L12,36 L12,56 L-28,56 Q-30,44 -16,40 Z", P["woodD"]))
    fill, light, dark = MAT[n]
    top = -6 if n != 1 else -4
    s = rect(-12, top, 24, 46, 9, fill)
    s += path("M-6,%d L-6,30" % (top + 6), None, light, 4)
    s += path("M-13,34 L13,34 L13,56 L-30,56 Q-32,42 -16,38 Z", fill)
    s += path("M-24,46 L-6,46", None, light, 3)
    if n == 1:
        s += rect(-14, top - 2, 28, 10, 4, P["woodD"])
    else:
        s += ellipse(0, top + 4, 14, 8, dark)
    return s


# ---------------------------------------------------------------- swords
def sword(n):
    """Grip at (0, 0), blade up."""
    style = {
        1: dict(blade=P["steel"], edge=P["steelL"], guard=P["woodD"], grip=P["leather"], L=120, W=16, tip="point"),
        2: dict(blade=P["steel"], edge=P["steelL"], guard=P["ironD"], grip=P["woodD"], L=140, W=22, tip="point"),
        3: dict(blade="#d39a52", edge="#f0c98a", guard=P["goldD"], grip=P["redD"], L=125, W=24, tip="leaf"),
        4: dict(blade=P["steelL"], edge=P["white"], guard=P["blue"], grip=P["blueD"], L=160, W=16, tip="point"),
        5: dict(blade=P["fireR"], edge=P["fireY"], guard=P["ink"], grip=P["redD"], L=150, W=22, tip="flame"),
        6: dict(blade=P["ice"], edge=P["iceL"], guard=P["iceD"], grip=P["blueD"], L=150, W=20, tip="crystal"),
        7: dict(blade=P["goldL"], edge=P["white"], guard=P["gold"], grip=P["red"], L=165, W=22, tip="point"),
        8: dict(blade=P["purple"], edge=P["purpleL"], guard=P["ink"], grip="#33204a", L=165, W=26, tip="jag"),
    }[n]
    L, W = style["L"], style["W"]
    h = W / 2
    y0 = -14  # blade starts above the guard
    if style["tip"] == "point":
        bl = [(-h, y0), (-h, y0 - L + W), (0, y0 - L), (h, y0 - L + W), (h, y0)]
    elif style["tip"] == "leaf":
        bl = [(-h + 2, y0), (-h - 4, y0 - L * 0.6), (0, y0 - L), (h + 4, y0 - L * 0.6), (h - 2, y0)]
    elif style["tip"] == "flame":
        bl = [(-h, y0), (-h - 4, y0 - L * 0.35), (-h + 2, y0 - L * 0.55), (-h - 4, y0 - L * 0.75), (0, y0 - L),
              (h + 2, y0 - L * 0.8), (h - 2, y0 - L * 0.6), (h + 4, y0 - L * 0.4), (h, y0)]
    elif style["tip"] == "crystal":
        bl = [(-h, y0), (-h - 6, y0 - L * 0.45), (-h + 2, y0 - L * 0.7), (0, y0 - L), (h + 4, y0 - L * 0.62),
              (h - 2, y0 - L * 0.4), (h + 4, y0 - L * 0.2), (h, y0)]
    else:
        bl = [(-h, y0), (-h - 8, y0 - L * 0.3), (-h, y0 - L * 0.42), (-h - 8, y0 - L * 0.62), (-4, y0 - L),
              (h + 6, y0 - L * 0.72), (h, y0 - L * 0.55), (h + 8, y0 - L * 0.36), (h, y0)]
    s = poly(bl, style["blade"])
    s += line([(-2, y0 - 4), (-2, y0 - L + W + 6)], style["edge"], 4)
    if n == 8:
        s += line([(2, y0 - 10), (2, y0 - L + 30)], "#e070ff", 3)
    # grip, guard, pommel
    s = (rect(-6, -6, 12, 30, 4, style["grip"]) + s)
    gw = {1: 40, 2: 50, 3: 36, 4: 56, 5: 54, 6: 50, 7: 62, 8: 58}[n]
    if n in (5, 8):
        s += path("M%d,-10 Q%d,-26 0,-14 Q%d,-26 %d,-10 Q0,-4 %d,-10 Z" % (-gw / 2, -gw / 2 + 6, gw / 2 - 6, gw / 2, -gw / 2),
                  style["guard"])
    elif n == 7:
        s += path("M%d,-18 Q0,-4 %d,-18 L%d,-8 Q0,2 %d,-8 Z" % (-gw / 2, gw / 2, gw / 2 - 6, -gw / 2 + 6), style["guard"])
        s += circle(0, -12, 5, P["red"])
    else:
        s += rect(-gw / 2, -18, gw, 10, 4, style["guard"])
    s += circle(0, 26, 7, style["guard"] if n != 1 else P["ironD"])
    if n == 6:
        s += circle(0, 26, 3, P["iceL"], None)
    return s


# ---------------------------------------------------------------- extras
def wing(front):
    """Feathered wing from the attach point, spreading back (+x) and up; long feathers hang from the arm."""
    c = P["white"] if front else P["cream"]
    d = P["parchD"]
    s = ""
    # primaries: long feathers along the wing's edge, drawn back to front
    for i in range(6):
        t = i / 5.0
        x, y = 10 + 88 * t, -6 - 88 * t + 30 * t * t
        ln = 40 + 34 * t
        s += g(ellipse(0, ln / 2, 11, ln / 2 + 4, c, INK, 3.5), t="translate(%.1f,%.1f) rotate(%.1f)" % (x, y, -35 - 45 * t))
    # coverts: the rounded top of the wing
    s += path("M0,4 C6,-40 40,-92 104,-100 C110,-80 96,-56 74,-44 C56,-30 30,-12 0,4 Z", c)
    s += path("M14,-20 C34,-48 62,-70 92,-84", None, d, 3)
    for k in range(4):
        x = 26 + k * 18
        y = -30 - k * 14
        s += path("M%d,%d q8,10 18,6" % (x, y), None, d, 3)
    return s


def back_cannon():
    """Cannon carried over the shoulder, muzzle forward (left)."""
    s = rect(-8, -6, 40, 16, 6, P["leather"])  # strap/mount
    s += path("M40,-10 L-70,-34 L-74,-8 L36,12 Z", P["ironD"])
    s += path("M30,-6 L-64,-26", None, P["steel"], 5)
    s += rect(-90, -40, 22, 36, 6, P["ironD"], t=None)
    s += ellipse(-90, -22, 5, 16, INK, None)
    s += rect(-6, -18, 10, 34, 3, P["gold"])
    s += circle(44, 1, 12, P["ironD"])
    s += circle(6, 14, 10, P["woodD"])
    return s


def shadow():
    return ellipse(0, 0, 60, 12, P["shadow"], None, op=0.28)


def sword_trail():
    """Crescent swoosh around (0, 0), sweeping over the front (left)."""
    defs_id, defs = grad("l", [(0, "#ffffff", 0.0), (0.5, "#fffbe6", 0.55), (1, "#ffffff", 0.95)], v=(1, 0, 0, 0))
    s = path("M90,-120 C-60,-150 -150,-20 -90,110 C-110,0 -40,-100 90,-120 Z", defs_id, None)
    s += path("M80,-118 C-50,-140 -130,-30 -92,100", None, "#ffffff", 3, op=0.9)
    return s, defs


def vortex():
    s = ""
    for i, (rx, ry, op) in enumerate(((110, 26, 0.75), (92, 20, 0.6), (74, 15, 0.5))):
        y = 60 - i * 60
        s += path("M%d,%d A%d,%d 0 1 1 %d,%d" % (-rx, y, rx, ry, rx - 20, y + ry * 0.6), None, "#bff3ff", 10, op=op)
        s += path("M%d,%d A%d,%d 0 1 1 %d,%d" % (-rx, y, rx, ry, rx - 20, y + ry * 0.6), None, P["white"], 4, op=op)
    return s


def fire_shield():
    gid, defs = grad("r", [(0, P["fireY"], 0.0), (0.72, P["fireY"], 0.05), (0.88, P["fire"], 0.55), (1, P["fireR"], 0.85)])
    s = ellipse(0, 0, 120, 150, gid, None)
    for i in range(14):
        import math
        a = i * 2 * math.pi / 14
        x, y = 118 * math.cos(a), 148 * math.sin(a)
        s += path("M%.1f,%.1f q%.1f,%.1f %.1f,%.1f" % (x, y, 14 * math.cos(a + 1.2), 14 * math.sin(a + 1.2),
                                                     10 * math.cos(a), 10 * math.sin(a)), None, P["fireY"], 5, op=0.8)
    s += ellipse(0, 0, 120, 150, None, P["fire"], 4, op=0.9)
    return s, defs


def fire_flame():
    """Final skill flame jet: from the emitter at (0, 0) out to the left."""
    gid, defs = grad("l", [(0, P["fireR"]), (0.4, P["fire"]), (1, P["fireY"])], v=(0, 0, 1, 0))
    s = path("M0,0 C-40,-50 -120,-80 -220,-70 C-260,-100 -330,-90 -380,-60 C-420,-40 -440,-10 -420,10 "
             "C-440,40 -400,70 -340,64 C-280,90 -200,80 -150,56 C-90,60 -30,40 0,0 Z", gid)
    s += path("M-10,0 C-50,-24 -140,-40 -240,-30 C-300,-36 -350,-20 -370,0 C-340,20 -280,30 -230,24 "
              "C-150,34 -60,26 -10,0 Z", P["fireY"], None, op=0.9)
    s += path("M-30,0 C-90,-10 -160,-12 -230,-4 C-160,8 -90,10 -30,0 Z", P["white"], None, op=0.8)
    return s, defs


def emotion(name):
    """Mood bubble icon, 96 x 96, centred."""
    s = circle(0, 0, 40, P["fireY"] if name != "Dead" else P["bone"])
    if name == "Laugh":
        s += path("M-20,-8 q6,-8 12,0 M8,-8 q6,-8 12,0", None, INK, 4)
        s += path("M-22,6 Q0,34 22,6 Z", P["redD"]) + path("M-12,20 q12,8 24,0", None, P["pink"], 4)
    elif name == "Smile":
        s += ellipse(-13, -8, 4, 6, INK, None) + ellipse(13, -8, 4, 6, INK, None)
        s += path("M-18,8 Q0,26 18,8", None, INK, 4)
        s += ellipse(-24, 8, 6, 4, P["pink"], None, op=0.8) + ellipse(24, 8, 6, 4, P["pink"], None, op=0.8)
    elif name == "Anxious":
        s += ellipse(-13, -6, 4, 6, INK, None) + ellipse(13, -6, 4, 6, INK, None)
        s += path("M-22,-18 L-6,-14 M22,-18 L6,-14", None, INK, 4)
        s += path("M-16,18 q8,-6 16,0 q8,6 16,0", None, INK, 4)
        s += path("M30,-30 q6,12 0,16 q-6,-4 0,-16 Z", P["ice"], INK, 3)
    elif name == "Worry":
        s += ellipse(-13, -4, 4, 6, INK, None) + ellipse(13, -4, 4, 6, INK, None)
        s += path("M-22,-14 L-6,-20 M22,-14 L6,-20", None, INK, 4)
        s += path("M-16,22 Q0,8 16,22", None, INK, 4)
        s += path("M-22,4 q-4,14 0,18 q4,-4 0,-18 Z", P["ice"], INK, 3)
    elif name == "Dead":
        s = path("M-38,6 C-42,-40 42,-40 38,6 L30,16 L30,34 L-30,34 L-30,16 Z", P["bone"])
        s += path("M-24,-10 l12,12 M-12,-10 l-12,12 M12,-10 l12,12 M24,-10 l-12,12", None, INK, 5)
        s += line([(-12, 26), (-12, 34)], INK, 3) + line([(0, 26), (0, 34)], INK, 3) + line([(12, 26), (12, 34)], INK, 3)
        s += path("M-48,-44 q8,-10 16,0 q8,10 16,0", None, P["white"], 4, op=0.9)
    return s


def build():
    shop_pictures()
    for n in range(8):
        write(K + "Helmets/helmet%d" % n, BOX_HEAD, helmet(n),
              "head: bare head" if n == 0 else "head with helmet %d" % n, USE_SKIN + " LoadHead -> head")
    for n in range(6):
        write(K + "Armors/armor%d" % n, BOX_BODY, armor(n),
              "torso, %s" % ("cloth tunic (no armor)" if n == 0 else "armor %d" % n), USE_SKIN + " LoadBody -> body")
        write(K + "Armors/upper_arm%d" % n, BOX_UARM, upper_arm(n),
              "upper arm (sleeve / pauldron) of armor %d" % n, USE_SKIN + " LoadBody -> upperLeftArm, upperRightArm")
        write(K + "Gloves/glove%d" % n, BOX_LARM, lower_arm(n),
              "forearm, %s" % ("bare" if n == 0 else "glove %d" % n), USE_SKIN + " LoadArms -> lowerLeftArm, lowerRightArm")
        if n != 4:
            write(K + "Gloves/left_hand%d" % n, BOX_HAND, hand(n, False),
                  "left (near, free) fist, glove %d" % n + (" (also glove 4)" if n == 2 else ""), USE_SKIN + " LoadArms -> leftHand")
            write(K + "Gloves/right_hand%d" % n, BOX_HAND, hand(n, True),
                  "right (sword) fist, glove %d" % n + (" (also glove 4)" if n == 2 else ""), USE_SKIN + " LoadArms -> rightHand")
        write(K + "Boots/boot%d" % n, BOX_LLEG, lower_leg(n),
              "shin and foot, %s" % ("plain shoe" if n == 0 else "boot %d" % n), USE_SKIN + " LoadLegs -> lowerLeftLeg, lowerRightLeg")
    for n in (0, 3, 4, 5):
        write(K + "Boots/upper_leg%d" % n, BOX_ULEG, upper_leg(n),
              "thigh, " + ("trousers (boots 0-2)" if n == 0 else "cuisse of boot %d" % n),
              USE_SKIN + " LoadLegs -> upperLeftLeg, upperRightLeg")
    for n in range(1, 9):
        write(K + "Swords/sword%d" % n, BOX_SWORD, sword(n), "sword model SWORD%d, grip at pivot, blade up" % n,
              "knight `swords` child %d; shop card of SWORD%d" % (n - 1, n))
    write(K + "Wings/wing-front", (-14, -112, 200, 150), wing(True), "near wing, root at pivot, spreads back/up",
          "knight `wings` (wings mode)")
    write(K + "Wings/wing-back", (-14, -112, 200, 150), wing(False), "far wing (slightly darker)", "knight `wings`")
    write(K + "Cannon/back-cannon", (-96, -46, 156, 76), back_cannon(),
          "cannon carried over the shoulder, muzzle left; shootPos at (-94,-22) px from pivot",
          "knight `backArm` with BackCannonController")
    write(K + "shadow", (-64, -14, 128, 28), shadow(), "ground shadow ellipse (semi-transparent)", "knight `shadow`")
    s, d = sword_trail()
    write(K + "Effects/sword-trail", (-130, -130, 240, 250), s, "white swoosh crescent; centre on the shoulder",
          "knight `swordTrail`", defs=d)
    write(K + "Effects/vortex", (-124, -100, 248, 200), vortex(), "speed-boost wind rings around the knight",
          "knight `vortex`")
    s, d = fire_shield()
    write(K + "Effects/fire-shield", (-132, -162, 264, 324), s, "defence-boost fire bubble, centre on the body",
          "knight `fireShield`", defs=d)
    s, d = fire_flame()
    write(K + "Effects/fire-flame", (-444, -104, 452, 200), s, "final-skill flame jet, emitter at pivot, flame to the left",
          "knight `FireFlame` with FinalSkillController", defs=d)
    for name in ("Laugh", "Smile", "Anxious", "Worry", "Dead"):
        write(K + "Emotions/" + name, (-50, -50, 100, 100), emotion(name),
              "mood icon '%s'" % name if name != "Dead" else "rising dead icon (skull)",
              "EmotionController children" if name != "Dead" else "EmotionController `deadEmotion`")


def rig():
    import rigs
    S = {
        "body": K + "Armors/armor0", "head": K + "Helmets/helmet0",
        "upperLeftArm": K + "Armors/upper_arm0", "upperRightArm": K + "Armors/upper_arm0",
        "lowerLeftArm": K + "Gloves/glove0", "lowerRightArm": K + "Gloves/glove0",
        "leftHand": K + "Gloves/left_hand0", "rightHand": K + "Gloves/right_hand0",
        "upperLeftLeg": K + "Boots/upper_leg0", "upperRightLeg": K + "Boots/upper_leg0",
        "lowerLeftLeg": K + "Boots/boot0", "lowerRightLeg": K + "Boots/boot0",
        "sword": K + "Swords/sword1", "wingFront": K + "Wings/wing-front", "wingBack": K + "Wings/wing-back",
        "backArm": K + "Cannon/back-cannon", "shadow": K + "shadow",
    }
    # the right (sword) arm is drawn in front so the blade reads well
    Z = {"shadow": 0, "wingBack": 1, "upperLeftArm": 2, "lowerLeftArm": 3, "leftHand": 4,
         "upperRightLeg": 5, "lowerRightLeg": 6, "upperLeftLeg": 7, "lowerLeftLeg": 8,
         "body": 10, "wingFront": 11, "backArm": 12, "head": 13,
         "upperRightArm": 15, "lowerRightArm": 16, "sword": 17, "rightHand": 18}
    ROT = {"upperRightArm": 10, "lowerRightArm": 55, "sword": -95, "upperLeftArm": 15, "lowerLeftArm": 20}
    parts = []
    for name, (parent, joint) in RIG.items():
        parts.append(dict(name=name, sprite=S[name], parent=parent, joint=joint, z=Z[name], rot=ROT.get(name, 0),
                          hidden=(name == "backArm")))
    rigs.add("knight", parts, "The knight at rest, facing left. The SkinLoader part names are used as they are; "
             "`sword` stands for each child of `swords` (one per sword sprite, same joint); wingFront/wingBack "
             "are children of `wings`; backArm is the cannon arm (hidden at the start: wings mode). Facing right = x scale -0.55.",
             scale=0.55)


SHOP = "Graphic/UI/Shop/"


def _plate(r=84):
    return circle(0, 0, r, P["parch"], INK, 5) + circle(0, 0, r - 10, None, P["parchD"], 4)


def shop_pictures():
    """Pictures for the shop cards and detail panels, 180 x 180, centred."""
    box = (-90, -90, 180, 180)
    for n in range(1, 9):
        write(SHOP + "sword%d" % n, box, _plate() + g(sword(n), t="translate(4,30) rotate(40) scale(0.72)"),
              "shop picture of SWORD%d" % n, "sword shop card/detail")
    for n in range(1, 8):
        write(SHOP + "helmet%d" % n, box, _plate() + g(helmet(n), t="translate(6,54) scale(0.78)"),
              "shop picture of HELMET%d" % n, "helmet shop card/detail")
    for n in range(1, 6):
        arms = g(upper_arm(n), t="translate(-34,-52) rotate(12)") + g(upper_arm(n), t="translate(34,-52) rotate(-12)")
        write(SHOP + "armor%d" % n, box, _plate() + g(arms + armor(n), t="translate(0,40) scale(1.0)"),
              "shop picture of ARMOR%d (torso and both upper arms)" % n, "armor shop card/detail")
        ul = "upper_leg%d" % (n if n >= 3 else 0)
        legs = "".join(g(upper_leg(n if n >= 3 else 0) + g(lower_leg(n), t="translate(0,40)"), t="translate(%d,0)" % dx)
                       for dx in (16, -16))
        write(SHOP + "boot%d" % n, box, _plate() + g(legs, t="translate(6,-52) scale(1.0)"),
              "shop picture of BOOT%d (both legs, with %s)" % (n, ul), "boot shop card/detail")
        hn = 2 if n == 4 else n
        glove = g(lower_arm(n) + g(hand(hn, True), t="translate(0,30)"), t="rotate(-30)")
        write(SHOP + "glove%d" % n, box, _plate() + g(glove, t="translate(-6,-30) scale(1.5)"),
              "shop picture of GLOVE%d (forearm and fist)" % n, "glove shop card/detail")
    tabs = {"swords": g(sword(4), t="translate(4,28) rotate(40) scale(0.5)"),
            "helmets": g(helmet(3), t="translate(6,46) scale(0.62)"),
            "armors": g(armor(3), t="translate(0,34) scale(0.85)"),
            "boots": g(lower_leg(3), t="translate(6,-32) scale(1.15)"),
            "gloves": g(lower_arm(3) + g(hand(3, True), t="translate(0,30)"), t="translate(-4,-26) rotate(-30) scale(1.25)")}
    for name, s in tabs.items():
        write(SHOP + "tab-" + name, (-60, -60, 120, 120), s, "category tab picture: %s" % name,
              "imgShop%sCategory tab" % name.capitalize())
