"""Castle and its stages, princess, supply pig, pickups, kingdom buildings and scenery, parallax backgrounds."""
import math
import random

import icons as I
import rigs
from lib import P, INK, path, circle, ellipse, rect, poly, line, g, write, grad, shade, star_pts, heart_d

C = "Graphic/Castle/"
PR = "Graphic/Characters/Princess/"
IT = "Graphic/Items/"
KG = "Graphic/Kingdom/"
BG = "Graphic/Backgrounds/"

# Wide enough for the stage-1 side towers and tall enough for the stage-3 roof flags; every castle
# layer shares it so the overlays stay registered on the base.
BOX_CASTLE = (-350, -702, 700, 722)


# ---------------------------------------------------------------- castle
def bricks(x0, y0, w, h, c):
    s = ""
    for r in range(int(h // 30)):
        y = y0 + 30 * (r + 1)
        s += line([(x0 + 6, y), (x0 + w - 6, y)], c, 2.5)
        off = 0 if r % 2 else 30
        for x in range(int(x0 + 20 + off), int(x0 + w - 10), 60):
            s += line([(x, y - 30), (x, y)], c, 2.5)
    return s


def merlons(x0, x1, y, h=30, w=30, gap=22, fill=None):
    s = ""
    x = x0
    while x + w <= x1 + 1:
        s += rect(x, y - h, w, h + 4, 3, fill or P["stone"])
        x += w + gap
    return s


def castle_base():
    s = ""
    # keep at the back
    s += rect(-120, -540, 240, 300, 4, P["stoneD"]) + bricks(-120, -540, 240, 300, shade(P["stoneD"]))
    s += merlons(-120, 120, -540, fill=P["stoneD"])
    s += path("M-26,-420 l0,-50 q26,-30 52,0 l0,50 Z", INK, None)
    s += path("M-26,-420 l0,-50 q26,-30 52,0 l0,50 Z", None, INK, 4)
    # front wall with the walkway on top (princess walks at y = -330)
    s += rect(-260, -300, 520, 300, 4, P["stone"]) + bricks(-260, -300, 520, 300, P["stoneD"])
    s += merlons(-260, 260, -300)
    s += rect(-266, -304, 532, 14, 4, P["stoneL"])
    # gate
    s += path("M-80,0 L-80,-130 Q-80,-200 0,-200 Q80,-200 80,-130 L80,0 Z", P["stoneD"])
    s += path("M-64,0 L-64,-124 Q-64,-182 0,-182 Q64,-182 64,-124 L64,0 Z", P["woodD"])
    for x in range(-48, 60, 24):
        s += line([(x, -170 + abs(x) * 0.4), (x, 0)], P["wood"], 8)
    s += line([(-62, -60), (62, -60)], P["ironD"], 8) + line([(-62, -120), (62, -120)], P["ironD"], 8)
    s += circle(0, -184, 10, P["gold"])
    # windows
    for x in (-190, 190):
        s += path("M%d,-150 l0,-50 q16,-20 32,0 l0,50 Z" % (x - 16), INK, None)
        s += path("M%d,-150 l0,-50 q16,-20 32,0 l0,50 Z" % (x - 16), P["fireY"], INK, 4, op=0.85)
    # base plinth
    s += rect(-272, -26, 544, 28, 4, P["stoneD"])
    return s


def tower(x, top, w=100, roof=P["red"], roofD=P["redD"]):
    s = rect(x - w / 2, top, w, -top, 4, P["stoneL"]) + bricks(x - w / 2, top, w, -top, P["stone"])
    s += merlons(x - w / 2 - 6, x + w / 2 + 6, top, 26, 22, 14, P["stoneL"])
    s += poly([(x - w / 2 - 14, top - 26), (x, top - 150), (x + w / 2 + 14, top - 26)], roof)
    s += path("M%s,%s L%s,%s" % (x - 10, top - 120, x - w / 2 + 6, top - 34), None, shade(roof, 1.2) if False else P["white"], 4,
              op=0.35)
    s += path("M%d,%d l0,-44 q14,-18 28,0 l0,44 Z" % (x - 14, top + 90), INK, None)
    return s


def castle_stage1():
    return tower(-280, -440) + tower(280, -440)


def castle_stage2():
    s = ""
    for x in (-150, 150):
        s += path("M%d,-290 L%d,-290 L%d,-150 L%d,-170 L%d,-150 Z" % (x - 34, x + 34, x + 34, x, x - 34), P["red"])
        s += path("M%d,-280 L%d,-280" % (x - 26, x + 26), None, P["gold"], 4)
        s += g(poly(star_pts(0, 0, 18, 8), P["goldL"], INK, 3), t="translate(%d,-225)" % x)
    for x in (-250, 250):
        s += circle(x, -250, 26, P["blue"]) + circle(x, -250, 14, None, P["goldL"], 4)
    s += rect(-280, -40, 560, 40, 4, P["stoneD"]) + bricks(-280, -40, 560, 40, shade(P["stoneD"]))
    return s


def castle_stage3():
    s = poly([(-136, -570), (0, -700 + 60), (136, -570)], P["gold"])
    s += path("M-20,-630 L-110,-580", None, P["white"], 4, op=0.5)
    for x in (-280, 280):
        s += line([(x, -590), (x, -660)], INK, 7) + line([(x, -590), (x, -660)], P["woodL"], 3)
        s += path("M%d,-658 L%d,-640 L%d,-622 Z" % (x + 2, x + 56, x + 2), P["blue"])
        s += circle(x, -662, 6, P["gold"])
    s += line([(0, -640), (0, -690)], INK, 7) + path("M2,-690 L60,-676 L2,-660 Z", P["red"]) + circle(0, -690, 6, P["gold"])
    return s


# ---------------------------------------------------------------- princess (faces right)
def pr_head():
    s = path("M-24,-10 C-46,-30 -36,-70 0,-68 C30,-66 36,-40 30,-20 L20,20 L-30,24 Z", "#f2c84b")     # back hair
    s += circle(4, -30, 26, P["skin"])
    s += path("M-22,-36 C-20,-62 24,-66 30,-40 C18,-48 4,-50 -8,-40 Z", "#f2c84b")
    s += ellipse(14, -28, 3.5, 5, INK, None) + ellipse(26, -28, 3, 4.5, INK, None)
    s += ellipse(20, -16, 5, 3, P["pink"], None, op=0.8) + path("M14,-14 q5,4 10,0", None, INK, 2.5)
    s += poly([(-14, -56), (-10, -76), (0, -62), (8, -80), (14, -62), (24, -74), (24, -52)], P["gold"])
    s += circle(8, -64, 3.5, P["red"], None)
    return s


def pr_body():
    s = path("M-12,-40 L12,-40 L16,0 L-16,0 Z", P["pink"])
    s += path("M-16,-2 L16,-2 L38,60 Q0,70 -38,60 Z", P["pink"])
    s += path("M-36,54 Q0,64 36,54", None, P["gold"], 4) + path("M-14,-2 L14,-2", None, P["gold"], 4)
    s += path("M-6,-34 L0,-24 L6,-34", None, P["pinkL"], 3)
    s += path("M-24,20 Q-26,40 -30,52", None, P["pinkL"], 4)
    return s


def pr_arm(back=False):
    c = P["skin"] if not back else P["skinS"]
    sl = P["pinkL"] if not back else P["pink"]
    return rect(-5, -4, 10, 36, 5, c) + circle(0, 32, 6, c) + ellipse(0, 2, 10, 9, sl)


def pr_foot():
    return path("M-6,-6 L8,-6 Q16,-4 16,4 L-6,4 Z", P["red"])


def pr_flag():
    return (line([(0, 20), (0, -80)], INK, 7) + line([(0, 20), (0, -80)], P["woodL"], 3)
            + path("M2,-78 Q26,-88 50,-76 Q44,-62 50,-50 Q26,-60 2,-50 Z", P["white"]))


def pr_hearts():
    return path(heart_d(0, -16, 18), P["red"]) + path("M-12,-26 q3,-8 10,-6", None, P["white"], 3, op=0.8)


# ---------------------------------------------------------------- pig and pickups (pig faces left)
def pig_body():
    s = ellipse(10, 0, 62, 40, P["pink"])
    s += circle(-48, -8, 30, P["pink"])
    s += ellipse(-76, -2, 12, 14, P["pinkL"]) + ellipse(-80, -6, 2.5, 4, INK, None) + ellipse(-73, -6, 2.5, 4, INK, None)
    s += circle(-54, -20, 4.5, INK, None) + circle(-55.5, -21.5, 1.5, P["white"], None)
    s += ellipse(-36, -2, 7, 4, "#e87098", None, op=0.7)
    s += path("M-60,12 q8,6 14,0", None, INK, 3)
    s += path("M-10,-30 Q20,-42 50,-26", None, P["pinkL"], 5)
    return s


def pig_ear():
    return path("M0,0 L-6,-26 L18,-12 Z", P["pink"])


def pig_leg(back=False):
    c = P["pink"] if not back else "#d9789a"
    return rect(-8, -6, 16, 30, 6, c) + rect(-9, 18, 18, 10, 3, P["woodD"])


def pig_tail():
    return path("M0,0 C14,-4 16,-18 8,-20 C0,-22 2,-10 12,-8 C22,-6 26,-16 24,-22", None, INK, 8) + \
        path("M0,0 C14,-4 16,-18 8,-20 C0,-22 2,-10 12,-8 C22,-6 26,-16 24,-22", None, P["pink"], 4)


def barrel():
    s = path("M-30,-40 Q-40,0 -30,40 L30,40 Q40,0 30,-40 Z", P["wood"])
    for x in (-16, 0, 16):
        s += path("M%d,-40 Q%d,0 %d,40" % (x, x * 1.25, x), None, P["woodD"], 3)
    s += rect(-37, -26, 74, 9, 3, P["ironD"]) + rect(-37, 16, 74, 9, 3, P["ironD"])
    s += ellipse(0, -40, 30, 8, P["woodL"])
    return s


def barrel_half(left):
    sg = -1 if left else 1
    s = path("M0,-40 L%d,-40 Q%d,0 %d,40 L0,40 L%d,20 L0,8 L%d,-8 L0,-22 Z" % (30 * sg, 40 * sg, 30 * sg, 8 * sg, 10 * sg),
             P["wood"])
    s += rect(min(0, 36 * sg), -26, 36, 9, 3, P["ironD"]) + rect(min(0, 36 * sg), 16, 36, 9, 3, P["ironD"])
    return s


def coin_bag():
    s = path("M-40,40 C-56,10 -40,-20 -14,-26 L-20,-40 L20,-40 L14,-26 C40,-20 56,10 40,40 Z", P["leatherL"])
    s += rect(-22, -32, 44, 10, 4, P["red"])
    s += g(I.coin(r=18), t="translate(0,10)")
    s += g(I.coin(r=10), t="translate(-18,-48)") + g(I.coin(r=10), t="translate(10,-52)")
    return s


def supply_heart():
    gid, d = grad("r", [(0, P["pinkL"], 0.9), (1, P["pink"], 0.0)])
    return circle(0, 0, 56, gid, None) + path(heart_d(0, 2, 30), P["red"]) + path("M-22,-14 q4,-12 14,-10", None, P["white"], 5, op=0.8), d


# ---------------------------------------------------------------- kingdom
BUILDINGS = {
    # key: (place, roof colour, roof dark, wall, sign icon, description)
    "PetShop": ("Pet", P["green"], P["greenD"], P["parch"], lambda: I.paw(), "pet shop"),
    "Armory": ("Shop", P["red"], P["redD"], P["parch"], lambda: I.sword_icon(), "equipment shop (swords, helmets, armors, boots, gloves)"),
    "SkillHall": ("Skill", P["purple"], P["purpleD"], P["stoneL"], lambda: I.book(), "skill hall (combo attacks, skills, abilities)"),
    "TrophyHall": ("Trophy", P["blue"], P["blueD"], P["stoneL"], lambda: I.trophy(), "trophy hall"),
}


def house(roof, roofD, wall, wide=1.0, chimney=True, seed=0):
    W = 210 * wide
    s = ""
    if chimney:
        s += rect(W * 0.45, -380, 40, 110, 3, P["stoneD"])
    s += rect(-W, -260, 2 * W, 260, 4, wall)
    for x in (-W + 10, -W / 2, W / 2, W - 10):
        s += line([(x, -256), (x, -4)], P["woodD"], 10)
    s += line([(-W + 4, -130), (W - 4, -130)], P["woodD"], 10)
    s += line([(-W / 2, -130), (-W + 10, -256)], P["woodD"], 8) + line([(W / 2, -130), (W - 10, -256)], P["woodD"], 8)
    s += path("M%s,-250 L0,%s L%s,-250 Z" % (-W - 40, -260 - 170 * wide, W + 40), roof)
    s += path("M%s,-250 L0,%s L%s,-250" % (-W - 40, -260 - 170 * wide, W + 40), None, roofD, 12)
    s += path("M%s,-250 L0,%s L%s,-250 Z" % (-W - 40, -260 - 170 * wide, W + 40), None, INK, 4)
    for x in (-W * 0.72, W * 0.72):
        s += rect(x - 30, -210, 60, 56, 4, P["fireY"]) + line([(x, -210), (x, -154)], P["woodD"], 5)
    s += rect(-W - 6, -14, 2 * W + 12, 16, 3, P["stoneD"])
    s += path("M-62,0 L-62,-150 Q-62,-190 0,-190 Q62,-190 62,-150 L62,0 Z", P["woodD"])  # door frame
    return s


def door(open_):
    if open_:
        gid, d = grad("l", [(0, "#ffd08a"), (1, "#c98a1b")])
        return path("M-52,0 L-52,-146 Q-52,-178 0,-178 Q52,-178 52,-146 L52,0 Z", gid) + \
            path("M-52,0 L-70,8 L-70,-150 L-52,-146", P["wood"], INK, 4), d
    s = path("M-52,0 L-52,-146 Q-52,-178 0,-178 Q52,-178 52,-146 L52,0 Z", P["wood"])
    for x in (-26, 0, 26):
        s += line([(x, -172 + abs(x) * 0.3), (x, -2)], P["woodD"], 4)
    s += rect(-48, -120, 96, 10, 2, P["ironD"]) + rect(-48, -50, 96, 10, 2, P["ironD"]) + circle(32, -86, 6, P["gold"])
    return s, ""


def sign(icon, on):
    # From afar the sign must still read as open for business: the same board and icon, only
    # without the sparkles the knight at the door lights up.
    board = P["parch"] if on else "#e6d3a6"
    s = line([(-50, -120), (-50, -96)], INK, 4) + line([(50, -120), (50, -96)], INK, 4)
    s += rect(-70, -126, 140, 12, 4, P["woodD"])
    s += rect(-66, -96, 132, 96, 12, P["wood"]) + rect(-56, -88, 112, 80, 8, board)
    s += g(icon, t="translate(0,-48) scale(0.62)")
    if on:
        s += "".join(g(poly(star_pts(0, 0, 9, 3, 4), P["white"], None), t="translate(%d,%d)" % xy)
                     for xy in ((-60, -100), (62, -12)))
    return s


def gate_frame():
    s = ""
    for x in (-200, 200):
        s += rect(x - 70, -460, 140, 460, 4, P["stone"]) + bricks(x - 70, -460, 140, 460, P["stoneD"])
        s += merlons(x - 76, x + 76, -460, 28, 26, 12)
        s += poly([(x - 86, -488), (x, -600), (x + 86, -488)], P["red"])
    s += rect(-130, -360, 260, 90, 4, P["stone"]) + bricks(-130, -360, 260, 90, P["stoneD"])
    s += merlons(-130, 130, -360, 26, 26, 14)
    s += path("M-130,-270 L130,-270 L130,-250 Q0,-330 -130,-250 Z", P["stoneD"])
    s += rect(-136, -20, 272, 20, 3, P["stoneD"])
    return s


def gate_door():
    """Portcullis; the open animation slides it up."""
    s = path("M-128,0 L-128,-250 Q0,-320 128,-250 L128,0 Z", INK, None, op=0.55)
    for x in range(-112, 120, 32):
        s += line([(x, -280 + abs(x) * 0.3), (x, 6)], P["ironD"], 10)
        s += poly([(x - 7, 2), (x, 18), (x + 7, 2)], P["ironD"], INK, 2)
    for y in (-200, -130, -60):
        s += line([(-126, y), (126, y)], P["ironD"], 10)
    return s


def tree(kind, seed):
    rnd = random.Random(seed)
    if kind == "oak":
        s = path("M-16,0 L-12,-120 L12,-120 L16,0 Z", P["woodD"])
        for x, y, r in ((-60, -170, 60), (60, -170, 60), (0, -230, 74), (-30, -130, 50), (36, -130, 50)):
            s += circle(x, y, r, P["grass"])
        s += circle(-20, -250, 24, P["greenL"], None, op=0.6)
        for _ in range(5):
            s += circle(rnd.randint(-80, 80), rnd.randint(-260, -110), 8, P["red"], INK, 2.5)
        return s
    s = rect(-10, -50, 20, 50, 3, P["woodD"])
    for i, (w, y) in enumerate(((90, -40), (74, -110), (56, -180), (38, -240))):
        s += poly([(-w, y), (0, y - 110), (w, y)], P["greenD"] if i % 2 else "#3f7a5a")
    return s


def bird(up):
    wing = ("M0,-2 C-8,-30 -26,-36 -40,-30 C-30,-20 -20,-8 -6,4 Z" if up else
            "M0,0 C-10,14 -28,22 -40,20 C-30,10 -18,4 -4,-2 Z")
    s = g(path(wing, P["cream"], INK, 3), t="translate(6,0) scale(-0.7,0.9) translate(-6,0)")
    s += ellipse(4, 2, 22, 11, P["white"], INK, 3) + circle(24, -4, 9, P["white"], INK, 3)
    s += poly([(32, -6), (42, -2), (32, 0)], P["gold"], INK, 2) + circle(26, -6, 2, INK, None)
    s += path(wing, P["white"], INK, 3)
    return s


# ---------------------------------------------------------------- backgrounds (tileable layers)
THEMES = {
    "Kingdom": dict(sky=("#8fd0f0", "#e6f6fc"), far="#9cc7d8", far2="#b9dbe6", mid=P["grass"], mid2=P["grassD"],
                    ground=P["grass"], dirt=P["dirt"], deco="oak"),
    "Stage1": dict(sky=("#8fd0f0", "#e6f6fc"), far="#a3c4a0", far2="#c7dcc4", mid="#79b84a", mid2="#4f8a32",
                   ground=P["grass"], dirt=P["dirt"], deco="oak"),
    "Stage2": dict(sky=("#f2b36a", "#fde9c6"), far="#c98a5a", far2="#e2b888", mid="#c9702e", mid2="#8e4a20",
                   ground="#b98a3a", dirt="#8a6238", deco="autumn"),
    "Stage3": dict(sky=("#f5d07a", "#fff4d0"), far="#e0b070", far2="#efcf98", mid="#d9a85e", mid2="#b07a3a",
                   ground="#e3c27c", dirt="#c99a56", deco="cactus"),
    "Stage4": dict(sky=("#a9c8e8", "#f2f8ff"), far="#c9d9ea", far2="#e8f0f8", mid="#e8eef5", mid2="#b9cde0",
                   ground="#f4f8fc", dirt="#a9b8c8", deco="pine"),
    "Stage5": dict(sky=("#3b2550", "#d9744a"), far="#4f2f6e", far2="#6b4a8a", mid="#33204a", mid2="#24163a",
                   ground="#4a3b2e", dirt="#33271d", deco="dead"),
}


def ridge(width, base, amp, periods, seed):
    """Tileable ridge line: integer periods over the width so both ends meet."""
    rnd = random.Random(seed)
    phases = [(p, rnd.uniform(0, 2 * math.pi), a) for p, a in zip(periods, amp)]
    pts = []
    for x in range(0, width + 1, 20):
        y = base + sum(a * math.sin(2 * math.pi * p * x / width + ph) for p, ph, a in phases)
        pts.append((x, y))
    return pts


def wrapped(x, reach, width, at):
    """at(x), plus the copy shifted by one strip width when the object crosses an edge, so the part the viewBox
    cuts off at one end shows at the other and tiled copies join without a seam."""
    s = at(x)
    if x - reach < 0:
        s += at(x + width)
    if x + reach > width:
        s += at(x - width)
    return s


def layer_far(t, seed):
    W, H = 2400, 640
    pts = ridge(W, 300, (90, 50, 20), (3, 7, 13), seed)
    s = poly([(0, H)] + pts + [(W, H)], t["far2"], None)
    pts2 = ridge(W, 400, (60, 30, 14), (4, 9, 17), seed + 1)
    s += poly([(0, H)] + pts2 + [(W, H)], t["far"], None)
    if t["deco"] == "pine":
        # a step of 8 points (160 px) divides the strip, so the caps keep their spacing across the seam
        for x, y in pts[:-1:8]:
            s += wrapped(x, 50, W, lambda cx, y=y: poly([(cx - 50, y + 45), (cx, y - 2), (cx + 50, y + 45)], P["white"], None, op=0.9))
    return s


def layer_mid(t, seed):
    W, H = 2400, 520
    rnd = random.Random(seed)
    pts = ridge(W, 300, (40, 22), (4, 10), seed)
    s = ""
    deco = t["deco"]
    for i in range(26):
        x = (i + 0.5) * W / 26 + rnd.uniform(-30, 30)
        y = min(py for px, py in pts if abs(px - x) < 20) + 20
        sc = rnd.uniform(0.55, 0.9)
        xi = int("%.0f" % x)
        at = lambda body, reach: wrapped(xi, reach * sc + 6, W, lambda cx: g(body, t="translate(%d,%.0f) scale(%.2f)" % (cx, y, sc)))
        if deco in ("oak", "autumn"):
            col = t["mid2"] if deco == "oak" else rnd.choice([P["fire"], P["redD"], P["gold"], "#c9702e"])
            s += at(path("M-10,0 L-8,-80 L8,-80 L10,0 Z", P["woodD"], INK, 3) + circle(-34, -110, 40, col, INK, 4)
                    + circle(34, -110, 40, col, INK, 4) + circle(0, -150, 48, col, INK, 4), 74)
        elif deco == "pine":
            s += at(poly([(-50, 0), (0, -150), (50, 0)], "#3f7a5a", INK, 4) + poly([(-30, -70), (0, -150), (30, -70)], P["white"], INK, 3), 50)
        elif deco == "cactus":
            if i % 2:
                s += at(path("M-14,0 L-14,-120 Q0,-136 14,-120 L14,0 Z M-14,-60 L-40,-60 L-40,-90 M14,-40 L36,-40 L36,-76",
                             "#6aa04a", INK, 4), 40)
        else:
            s += at(path("M-8,0 L-6,-110 M-6,-70 L-40,-110 M-6,-90 L30,-130 M-6,-50 L24,-70", None, "#1e140d", 9), 40)
    s += poly([(0, H)] + pts + [(W, H)], t["mid"], None)
    s += line(pts, INK, 4)
    s += poly([(0, H)] + [(x, y + 60) for x, y in pts] + [(W, H)], t["mid2"], None, op=0.35)
    return s


def layer_ground(t, seed):
    W, H = 2400, 320
    rnd = random.Random(seed)
    s = rect(0, 20, W, H - 20, 0, t["dirt"], None)
    for i in range(60):
        x, y = rnd.randint(0, W), rnd.randint(70, H - 20)
        rx, ry = rnd.randint(10, 24), rnd.randint(5, 9)
        s += wrapped(x, rx, W, lambda cx: ellipse(cx, y, rx, ry, shade(t["dirt"], 0.85), None))
    top = [(x, 30 + 6 * math.sin(2 * math.pi * 12 * x / W)) for x in range(0, W + 1, 20)]
    s += poly([(0, 0)] + [(0, 0)] + top + [(W, 0)], t["ground"], None)
    s += poly([(0, 40)] + top[::-1][::-1] + [(W, 40)], t["ground"], None)
    s += line([(x, y + 10) for x, y in top], INK, 4)
    s += rect(0, 0, W, 40, 0, t["ground"], None)
    # 66 teeth: a whole number over the strip keeps their spacing across the seam
    for i in range(66):
        x = i * W / 66
        s += poly([(x, 40), (x + 10, 56), (x + 20, 40)], t["ground"], None)
    s += line([(0, 2), (W, 2)], shade(t["ground"], 1.1) if False else P["white"], 3, op=0.3)
    return s


def sky(t):
    gid, d = grad("l", [(0, t["sky"][0]), (1, t["sky"][1])])
    s = rect(0, 0, 1920, 1080, 0, gid, None)
    if t is THEMES["Stage5"]:
        s += circle(1500, 260, 90, "#ffe6b0", None, op=0.9)
    else:
        s += circle(1500, 220, 90, "#fff2b0", None, op=0.9) + circle(1500, 220, 120, "#fff2b0", None, op=0.25)
    return s, d


def cloud(seed):
    rnd = random.Random(seed)
    s = ""
    for i in range(5):
        s += circle(-120 + i * 60, rnd.randint(-30, 0), rnd.randint(40, 64), P["white"], None)
    s += rect(-160, -10, 320, 50, 25, P["white"], None)
    return s


def build():
    # castle
    for name, body, desc, use in (
            ("castle", castle_base(), "castle: keep, front wall with gate; walkway top at y = -330 px", "CastleController root sprite"),
            ("castle-stage1", castle_stage1(), "side towers (overlay, same box)", "castle child 1, shown when level > 15"),
            ("castle-stage2", castle_stage2(), "banners, shields and a stone plinth (overlay)", "castle child 2, shown when level > 30"),
            ("castle-stage3", castle_stage3(), "golden keep roof and flags (overlay)", "castle child 3, shown when level > 45")):
        write(C + name, BOX_CASTLE, body, desc, use)
    write(C + "shadow", (-320, -20, 640, 40), ellipse(0, 0, 310, 16, P["shadow"], None, op=0.25), "castle ground shadow", "castle")
    # princess
    write(PR + "head", (-48, -86, 88, 114), pr_head(), "princess head with crown (faces right; pivot at the neck)", "PrincessController")
    write(PR + "body", (-42, -44, 84, 112), pr_body(), "dress (pivot at the waist)", "princess")
    write(PR + "arm-front", (-12, -12, 24, 52), pr_arm(), "near arm (pivot shoulder, hand at (0,32))", "princess")
    write(PR + "arm-back", (-12, -12, 24, 52), pr_arm(True), "far arm", "princess")
    write(PR + "foot", (-10, -10, 30, 18), pr_foot(), "shoe under the dress", "princess walk")
    write(PR + "flag", (-6, -94, 60, 118), pr_flag(), "white flag she brings out on defeat (pivot at the grip)", 'princess "BringOutFlag"')
    write(PR + "hearts", (-24, -40, 48, 50), pr_hearts(), "big heart she brings out on victory (pivot at the grip)", 'princess "BringOutHearts"')
    # pig and pickups
    write(IT + "pig-body", (-94, -56, 180, 100), pig_body(), "supply pig body and head, faces left (centre pivot)", "PigController")
    write(IT + "pig-ear", (-10, -30, 32, 34), pig_ear(), "pig ear (pivot at the root)", "pig")
    write(IT + "pig-leg-front", (-12, -10, 24, 42), pig_leg(), "pig near leg (pivot at the hip)", "pig")
    write(IT + "pig-leg-back", (-12, -10, 24, 42), pig_leg(True), "pig far leg", "pig")
    write(IT + "pig-tail", (-6, -28, 36, 34), pig_tail(), "curly tail (pivot at the root)", "pig")
    write(IT + "barrel", (-42, -50, 84, 96), barrel(), "barrel (centre pivot)", "pig `dummyBarrel` and `barrel`")
    write(IT + "barrel-broken-left", (-44, -46, 48, 92), barrel_half(True), "left half of a broken barrel", 'barrel "isBreaking" animation')
    write(IT + "barrel-broken-right", (-4, -46, 48, 92), barrel_half(False), "right half of a broken barrel", 'barrel "isBreaking" animation')
    write(IT + "coin-bag", (-60, -66, 120, 110), coin_bag(), "coin supply: sack of coins", 'barrel `coins` (tag "Coins")')
    s, d = supply_heart()
    write(IT + "supply-heart", (-60, -60, 120, 120), s, "health supply: glowing heart", 'barrel `health` (tag "Health")', d)
    write(IT + "silver-coin", (-24, -24, 48, 48), I.coin(P["steelL"], P["steelD"], 20), "silver coin", 'pool "SilverCoin"')
    write(IT + "golden-coin", (-26, -26, 52, 52), I.coin(P["gold"], P["goldD"], 22), "golden coin", 'pool "GoldenCoin"')
    write(IT + "diamond", (-30, -30, 60, 60), g(I.gem(), t="scale(0.8)"), "diamond", 'pool "Diamond"')
    write(IT + "coin-shadow", (-22, -6, 44, 12), ellipse(0, 0, 20, 4, P["shadow"], None, op=0.28), "coin shadow on the ground",
          "CoinController `shadow`")
    # kingdom buildings
    for key, (place, roof, roofD, wall, icon, desc) in BUILDINGS.items():
        write(KG + key + "/house", (-260, -450, 520, 470), house(roof, roofD, wall, 1.0, key != "TrophyHall"),
              "%s building; door opening at (0,0), sign hook at (0,-290)" % desc,
              'HouseController place "%s"' % place)
        for state in (True, False):
            s, d = door(state)
            write(KG + key + "/door-" + ("open" if state else "closed"), (-74, -184, 148, 194), s,
                  "door %s (pivot bottom centre)" % ("open, lit inside" if state else "closed"),
                  "HouseController door%s" % ("Open" if state else "Close"), d)
            write(KG + key + "/sign-" + ("open" if state else "closed"), (-74, -130, 148, 136), sign(icon(), state),
                  "hanging sign, %s (pivot at its bottom centre)" % ("lit" if state else "resting"),
                  "HouseController sign%s" % ("Open" if state else "Close"))
    write(KG + "BattleGate/gate", (-290, -610, 580, 630), gate_frame(), "gate to the stage map: towers and arch; portcullis at (0,0)",
          'GatesController place "Battle"')
    write(KG + "BattleGate/gate-door", (-134, -300, 268, 324), gate_door(), "portcullis (slides up while open)", 'GatesController "isOpen"')
    for state in (True, False):
        write(KG + "BattleGate/sign-" + ("open" if state else "closed"), (-74, -130, 148, 136), sign(I.flag(), state),
              "gate sign, %s" % ("lit" if state else "resting"), "GatesController sign%s" % ("Open" if state else "Close"))
    write(KG + "house-1", (-260, -450, 520, 470), house(P["redD"], "#6e2018", P["parch"], 1.0, True), "plain house", "kingdom scenery")
    write(KG + "house-2", (-216, -404, 432, 424), house("#5d7fb8", "#3a5689", P["cream"], 0.8, False), "small house", "kingdom scenery")
    write(KG + "tree-oak", (-140, -310, 280, 320), tree("oak", 1), "apple oak (pivot at the foot)", "kingdom / level scenery")
    write(KG + "tree-pine", (-96, -370, 192, 380), tree("pine", 2), "pine", "kingdom / level scenery")
    write(KG + "bush", (-90, -86, 180, 98), circle(-40, -26, 34, P["grass"]) + circle(36, -26, 34, P["grass"]) + circle(0, -40, 40, P["grass"])
          + rect(-70, -20, 140, 20, 8, P["grass"], None) + line([(-74, 0), (74, 0)], INK, 4), "bush", "scenery")
    write(KG + "fence", (-130, -80, 260, 84), "".join(rect(x, -74, 22, 74, 4, P["woodL"]) for x in (-120, -60, 0, 60, 100))
          + rect(-128, -56, 256, 14, 3, P["wood"]) + rect(-128, -26, 256, 14, 3, P["wood"]), "wooden fence", "scenery")
    write(KG + "lamp", (-30, -236, 60, 242), rect(-6, -190, 12, 190, 3, P["ink"]) + rect(-22, -226, 44, 44, 8, P["fireY"])
          + rect(-26, -232, 52, 10, 3, P["ink"]) + rect(-20, -6, 40, 8, 3, P["ink"]), "street lamp", "scenery")
    write(KG + "well", (-90, -204, 180, 210), rect(-70, -70, 140, 70, 6, P["stone"]) + bricks(-70, -70, 140, 70, P["stoneD"])
          + rect(-64, -180, 10, 110, 2, P["woodD"]) + rect(54, -180, 10, 110, 2, P["woodD"])
          + poly([(-86, -170), (0, -200), (86, -170)], P["red"]), "well", "scenery")
    write(KG + "bird-1", (-44, -40, 92, 64), bird(True), "bird, wings up (faces right)", "BirdController frame 1")
    write(KG + "bird-2", (-44, -40, 92, 64), bird(False), "bird, wings down (faces right)", "BirdController frame 2")
    write(KG + "banner-pole", (-8, -330, 90, 336), line([(0, 0), (0, -320)], INK, 9) + line([(0, 0), (0, -320)], P["woodL"], 4)
          + path("M4,-310 L80,-290 L60,-260 L80,-230 L4,-220 Z", P["blue"]) + circle(0, -322, 7, P["gold"]), "banner pole", "scenery")
    # backgrounds
    for name, t in THEMES.items():
        seed = sum(map(ord, name))
        s, d = sky(t)
        write(BG + name + "/sky", (0, 0, 1920, 1080), s, "%s sky (static, behind everything)" % name, "parallax layer 0", d,
              pivot=(960, 540))
        write(BG + name + "/far", (0, 0, 2400, 640), layer_far(t, seed), "%s far hills/mountains, tileable (pivot bottom centre)" % name,
              "ParallaxController backgrounds", pivot=(1200, 640))
        write(BG + name + "/mid", (0, 0, 2400, 520), layer_mid(t, seed), "%s near hills with trees, tileable (pivot bottom centre)" % name,
              "ParallaxController backgrounds", pivot=(1200, 520))
        write(BG + name + "/ground", (0, 0, 2400, 320), layer_ground(t, seed), "%s ground strip, tileable; walking surface at y=40 px "
                                                                              "from the top (pivot there)" % name,
              'tag "Ground" colliders sit on it', pivot=(1200, 40))
    for i in (1, 2, 3):
        write(BG + "cloud-%d" % i, (-190, -80, 380, 130), cloud(i), "cloud", "sky decoration, slow parallax")


def rig():
    parts = [
        dict(name="castle", sprite=C + "castle", parent="root", joint=(0, 0), z=0),
        dict(name="stage1", sprite=C + "castle-stage1", parent="root", joint=(0, 0), z=1),
        dict(name="stage2", sprite=C + "castle-stage2", parent="root", joint=(0, 0), z=2),
        dict(name="stage3", sprite=C + "castle-stage3", parent="root", joint=(0, 0), z=3),
        dict(name="shadow", sprite=C + "shadow", parent="root", joint=(0, 0), z=-1),
    ]
    rigs.add("castle", parts, "Castle with its three stage overlays (children 1-3 in this order after the base). Root on the "
             "ground at the centre; the wall top (the princess's walkway) is 330 px above the root: at the recommended scale 0.8 that is "
             "+2.64 units, and the wall spans x = -2.08 ... +2.08, covering her pacing range of -1.56 ... +1.56.", scale=0.8)
    parts = [
        dict(name="armBack", sprite=PR + "arm-back", parent="body", joint=(-4, -34), z=1, rot=10),
        dict(name="footBack", sprite=PR + "foot", parent="root", joint=(6, 64), z=2),
        dict(name="footFront", sprite=PR + "foot", parent="root", joint=(-6, 66), z=2),
        dict(name="body", sprite=PR + "body", parent="root", joint=(0, 0), z=3),
        dict(name="head", sprite=PR + "head", parent="body", joint=(0, -40), z=4),
        dict(name="armFront", sprite=PR + "arm-front", parent="body", joint=(6, -34), z=5, rot=-10),
        dict(name="flag", sprite=PR + "flag", parent="armFront", joint=(0, 32), z=6, hidden=True),
        dict(name="hearts", sprite=PR + "hearts", parent="armFront", joint=(0, 32), z=6, hidden=True),
    ]
    rigs.add("princess", parts, "Princess; art faces RIGHT at x scale +1 (PrincessController turns her with +1 toward the right end). "
             "flag and hearts are hidden until BringOutFlag / BringOutHearts. Root at the waist; feet 0.70 units below.", scale=0.8,
             facing="right")
    IT_ = IT
    parts = [
        dict(name="legBackRear", sprite=IT_ + "pig-leg-back", parent="root", joint=(44, 22), z=1),
        dict(name="legBackFront", sprite=IT_ + "pig-leg-back", parent="root", joint=(-24, 22), z=1),
        dict(name="tail", sprite=IT_ + "pig-tail", parent="root", joint=(70, -10), z=2),
        dict(name="body", sprite=IT_ + "pig-body", parent="root", joint=(0, 0), z=3),
        dict(name="ear", sprite=IT_ + "pig-ear", parent="body", joint=(-40, -34), z=4),
        dict(name="legFrontRear", sprite=IT_ + "pig-leg-front", parent="root", joint=(50, 26), z=5),
        dict(name="legFrontFront", sprite=IT_ + "pig-leg-front", parent="root", joint=(-30, 26), z=5),
        dict(name="dummyBarrel", sprite=IT_ + "barrel", parent="root", joint=(14, -68), z=6),
    ]
    rigs.add("pig", parts, "Supply pig, faces left at x scale +1 (as PigController expects); dummyBarrel rides on its back; "
             "the firework rocket goes at the same place on the victory run.", scale=0.6)
    for key in list(BUILDINGS) + ["BattleGate"]:
        if key == "BattleGate":
            parts = [dict(name="gate", sprite=KG + "BattleGate/gate", parent="root", joint=(0, 0), z=2),
                     dict(name="portcullis", sprite=KG + "BattleGate/gate-door", parent="root", joint=(0, 0), z=1),
                     dict(name="signOpen", sprite=KG + "BattleGate/sign-open", parent="root", joint=(0, -372), z=3, hidden=True),
                     dict(name="signClose", sprite=KG + "BattleGate/sign-closed", parent="root", joint=(0, -372), z=3)]
        else:
            parts = [dict(name="house", sprite=KG + key + "/house", parent="root", joint=(0, 0), z=0),
                     dict(name="doorOpen", sprite=KG + key + "/door-open", parent="root", joint=(0, 0), z=1, hidden=True),
                     dict(name="doorClose", sprite=KG + key + "/door-closed", parent="root", joint=(0, 0), z=1),
                     dict(name="signOpen", sprite=KG + key + "/sign-open", parent="root", joint=(0, -230), z=2, hidden=True),
                     dict(name="signClose", sprite=KG + key + "/sign-closed", parent="root", joint=(0, -230), z=2)]
        place = BUILDINGS[key][0] if key in BUILDINGS else "Battle"
        rigs.add("kingdom-" + key.lower(), parts, "Kingdom building for place \"%s\"; root on the ground at the door. Show one of "
                 "doorOpen/doorClose and one of signOpen/signClose." % place, scale=1.0)
