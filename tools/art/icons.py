"""Pictograms drawn in a 100 x 100 box centred on (0, 0); used inside buttons and as plain icons."""
import math

from lib import P, INK, path, circle, ellipse, rect, poly, line, g, heart_d, star_pts, rpoly


def bolt(c=None):
    return poly([(8, -44), (-22, 4), (-2, 4), (-12, 44), (24, -10), (4, -10), (16, -44)], c or P["volt"])


def lightning_ball():
    return (circle(0, 0, 34, P["voltV"]) + circle(0, 0, 24, "#c9b8ff", None)
            + poly([(6, -30), (-14, 2), (0, 2), (-8, 30), (16, -6), (2, -6), (12, -30)], P["volt"], INK, 3))


def ice():
    return (poly([(-30, 36), (-22, -10), (-12, 36)], P["ice"]) + poly([(-12, 36), (0, -42), (14, 36)], P["iceL"])
            + poly([(12, 36), (24, -18), (34, 36)], P["ice"]) + line([(0, -30), (0, 24)], P["white"], 3)
            + line([(-38, 38), (40, 38)], INK, 4))


def tornado():
    s = ""
    for i, (w, y) in enumerate(((36, -30), (28, -14), (20, 2), (13, 17), (7, 31))):
        s += ellipse(4 - i * 3, y, w, 8, P["steelL"] if i % 2 == 0 else P["white"])
    return s


def wingboot():
    s = path("M-20,-34 L4,-34 L4,10 L30,18 Q34,34 20,34 L-24,34 Z", P["leather"])
    s += rect(-24, -40, 32, 12, 4, P["woodD"])
    s += path("M6,-20 C24,-44 40,-40 44,-34 C34,-30 38,-22 30,-16 C36,-14 30,-4 22,-6 C20,-10 12,-12 6,-10 Z", P["white"])
    return s


def shield(fill=None, trim=None):
    return (path("M0,-40 L34,-28 Q34,18 0,42 Q-34,18 -34,-28 Z", fill or P["blue"])
            + path("M0,-30 L24,-21 Q24,12 0,31 Z", trim or P["blueL"], None, op=0.6)
            + path("M0,-40 L34,-28 Q34,18 0,42 Q-34,18 -34,-28 Z", None, INK, 4))


def fire_shield():
    return (path("M0,-40 L34,-28 Q34,18 0,42 Q-34,18 -34,-28 Z", P["red"])
            + path("M0,22 C-16,14 -18,-2 -8,-14 C-6,-4 0,-4 0,-8 C0,-20 6,-28 12,-30 C10,-18 20,-10 16,6 C14,16 8,20 0,22 Z",
                   P["fireY"], INK, 3))


def flame(s=1.0):
    return (path("M0,42 C-30,36 -36,6 -20,-14 C-18,-2 -10,4 -8,0 C-12,-20 -2,-38 12,-44 C8,-28 24,-16 28,2 "
                 "C34,22 22,40 0,42 Z", P["fire"])
            + path("M0,36 C-14,30 -16,14 -6,4 C-4,12 2,12 4,8 C4,-2 8,-10 12,-12 C12,0 20,8 18,20 C16,30 8,36 0,36 Z",
                   P["fireY"], None))


def sword_icon(blade=None):
    b = blade or P["steelL"]
    return g(poly([(-5, 24), (-5, -34), (0, -44), (5, -34), (5, 24)], b)
             + line([(-1, 20), (-1, -34)], P["white"], 3)
             + rect(-20, 20, 40, 9, 4, P["gold"]) + rect(-4, 29, 8, 14, 3, P["leather"]) + circle(0, 45, 5, P["gold"]),
             t="rotate(35)")


def arrow(direction):
    pts = [(-30, 0), (4, -32), (4, -14), (32, -14), (32, 14), (4, 14), (4, 32)]
    if direction == "right":
        pts = [(-x, y) for x, y in pts]
    if direction == "up":
        pts = [(y, x) for x, y in pts]
    return poly(pts, P["white"])


def jump():
    return arrow("up") + path("M-34,24 C-44,8 -40,-4 -30,-10 C-30,2 -24,10 -16,14 Z", P["white"]) + \
        path("M34,24 C44,8 40,-4 30,-10 C30,2 24,10 16,14 Z", P["white"])


def cannon():
    return (path("M-36,-4 L20,-24 L28,-2 L-30,18 Z", P["ironD"]) + rect(18, -30, 12, 32, 4, P["ironD"], t="rotate(-20 24 -14)")
            + path("M-26,2 L16,-14", None, P["steel"], 4)
            + circle(-14, 22, 14, P["wood"]) + circle(-14, 22, 4, P["ink"], None))


def cannon_ball():
    return (circle(-4, 6, 26, P["ink"], INK) + circle(-12, -2, 7, P["steelD"], None)
            + path("M18,-14 L30,-30 M22,-8 L40,-14 M12,-20 L14,-40", None, P["fireY"], 5)
            + path("M18,-14 L30,-30 M22,-8 L40,-14 M12,-20 L14,-40", None, P["fire"], 2))


def wings():
    w = "M0,10 C-6,-14 -20,-30 -40,-34 C-38,-24 -42,-18 -36,-12 C-42,-8 -38,0 -32,2 C-36,8 -28,12 -22,12 Z"
    return (path(w, P["white"]) + g(path(w, P["white"]), t="scale(-1,1)")
            + line([(-8, 2), (-30, -24)], P["parchD"], 3) + line([(8, 2), (30, -24)], P["parchD"], 3)
            + circle(0, 10, 7, P["gold"]))


def pause():
    return rect(-22, -28, 16, 56, 4, P["white"]) + rect(6, -28, 16, 56, 4, P["white"])


def play():
    return poly([(-16, -30), (28, 0), (-16, 30)], P["white"])


def retry():
    return (path("M24,-8 A26,26 0 1 1 8,-24", None, INK, 18) + path("M24,-8 A26,26 0 1 1 8,-24", None, P["white"], 10)
            + poly([(-2, -38), (22, -30), (4, -12)], P["white"]))


def home():
    return (poly([(0, -36), (36, -4), (26, -4), (26, 30), (-26, 30), (-26, -4), (-36, -4)], P["white"])
            + rect(-8, 8, 16, 22, 3, P["wood"]))


def exit_door():
    return (rect(-26, -34, 36, 66, 4, P["wood"]) + circle(2, 0, 3, P["gold"], None)
            + poly([(14, -8), (30, -8), (30, -18), (44, 0), (30, 18), (30, 8), (14, 8)], P["white"]))


def close_x():
    return (path("M-20,-20 L20,20 M20,-20 L-20,20", None, INK, 18) + path("M-20,-20 L20,20 M20,-20 L-20,20", None, P["white"], 9))


def enter():
    return (path("M-28,34 L-28,-14 Q-28,-38 0,-38 Q28,-38 28,-14 L28,34 Z", P["woodD"])
            + path("M-18,34 L-18,-10 Q-18,-26 0,-26 Q18,-26 18,-10 L18,34 Z", P["wood"])
            + poly([(-10, 6), (8, 6), (8, -4), (22, 12), (8, 28), (8, 18), (-10, 18)], P["white"]))


def video():
    return (rect(-36, -22, 50, 44, 8, P["white"]) + poly([(14, -4), (36, -18), (36, 18), (14, 4)], P["white"])
            + poly([(-18, -10), (0, 0), (-18, 10)], P["red"], None))


def coin(c1=None, c2=None, r=30):
    a = c1 or P["gold"]
    b = c2 or P["goldD"]
    return (circle(0, 0, r, a) + circle(0, 0, r * 0.68, None, b, 4)
            + path("M%s,%s q%s,%s %s,%s" % (-r * 0.45, -r * 0.45, r * 0.2, -r * 0.25, r * 0.55, -r * 0.3), None, P["white"], 4, op=0.8))


def gem(c=None, cl=None):
    c = c or "#4fd1e8"
    cl = cl or "#c8f6ff"
    return (poly([(-30, -10), (-16, -28), (16, -28), (30, -10), (0, 32)], c)
            + poly([(-16, -28), (-6, -10), (6, -10), (16, -28)], cl, INK, 2.5)
            + line([(-30, -10), (30, -10)], INK, 2.5) + line([(-6, -10), (0, 32), (6, -10)], INK, 2.5))


def lock():
    return (path("M-16,-6 L-16,-18 A16,16 0 0 1 16,-18 L16,-6", None, INK, 14)
            + path("M-16,-6 L-16,-18 A16,16 0 0 1 16,-18 L16,-6", None, P["steel"], 7)
            + rect(-26, -8, 52, 42, 8, P["gold"]) + circle(0, 8, 6, INK, None) + rect(-2.5, 8, 5, 14, 2, INK, None))


def star(full=True, r=40):
    if full:
        return (poly(star_pts(0, 3, r, r * 0.48), P["gold"])
                + poly(star_pts(-3, -1, r * 0.55, r * 0.26), P["goldL"], None, op=0.7))
    return poly(star_pts(0, 3, r, r * 0.48), "#6b5a48", INK)


def heart(c=None):
    return path(heart_d(0, 0, 30), c or P["red"]) + path("M-22,-14 q4,-12 14,-10", None, P["white"], 5, op=0.8)


def exp():
    return (circle(0, 0, 34, P["purple"]) + poly(star_pts(0, 2, 24, 10), P["goldL"], INK, 3))


def check():
    return path("M-24,0 L-6,18 L26,-18", None, INK, 18) + path("M-24,0 L-6,18 L26,-18", None, P["greenL"], 9)


def trophy(c=None, cd=None):
    c = c or P["gold"]
    cd = cd or P["goldD"]
    return (path("M-22,-30 C-44,-30 -40,2 -14,4", None, INK, 10) + path("M22,-30 C44,-30 40,2 14,4", None, INK, 10)
            + path("M-22,-30 C-44,-30 -40,2 -14,4", None, c, 4) + path("M22,-30 C44,-30 40,2 14,4", None, c, 4)
            + path("M-26,-34 L26,-34 Q24,8 0,12 Q-24,8 -26,-34 Z", c)
            + rect(-6, 10, 12, 14, 2, cd) + rect(-20, 24, 40, 12, 3, cd)
            + path("M-14,-26 Q-14,-6 -4,2", None, P["white"], 4, op=0.7))


def paw():
    return (ellipse(0, 12, 20, 16, P["white"]) + circle(-22, -8, 8, P["white"]) + circle(-8, -22, 8, P["white"])
            + circle(8, -22, 8, P["white"]) + circle(22, -8, 8, P["white"]))


def book():
    return (path("M0,-24 Q-20,-34 -38,-26 L-38,30 Q-20,22 0,32 Z", P["purple"])
            + path("M0,-24 Q20,-34 38,-26 L38,30 Q20,22 0,32 Z", P["purpleL"])
            + poly(star_pts(-18, 0, 10, 4), P["goldL"], INK, 2))


def flag():
    return (line([(-20, 40), (-20, -40)], INK, 8) + line([(-20, 40), (-20, -40)], P["wood"], 4)
            + path("M-18,-36 L30,-24 L-18,-6 Z", P["red"]))


def speed_lines():
    return (path("M-34,-16 L18,-16 M-40,0 L26,0 M-30,16 L14,16", None, INK, 12)
            + path("M-34,-16 L18,-16 M-40,0 L26,0 M-30,16 L14,16", None, P["white"], 6)
            + poly([(20, -26), (42, 0), (20, 26)], P["white"]))


def combo(n):
    """Combo attack icons: 1 slash, 2 slash up, 3 stab, 4 triple stabs, 5 two-hands slash, 6 boom."""
    arc = lambda d: path(d, None, INK, 14) + path(d, None, P["white"], 7)
    if n == 1:
        return arc("M-30,-26 Q20,-20 28,30") + sword_icon()
    if n == 2:
        return arc("M-30,28 Q22,24 28,-30") + poly([(20, -40), (34, -22), (16, -22)], P["white"])
    if n == 3:
        return (arc("M-36,0 L26,0") + poly([(24, -14), (42, 0), (24, 14)], P["white"]))
    if n == 4:
        return "".join(arc("M-34,%d L20,%d" % (y, y)) + poly([(18, y - 10), (34, y), (18, y + 10)], P["white"])
                       for y in (-22, 0, 22))
    if n == 5:
        return arc("M-34,-30 Q34,-30 30,34") + arc("M-20,-10 Q16,-10 14,30")
    if n == 6:
        return (poly(star_pts(0, 0, 40, 20, 8), P["fire"]) + poly(star_pts(0, 0, 24, 12, 8), P["fireY"], None)
                + circle(0, 0, 8, P["white"], None))
    raise ValueError(n)


def ability(kind):
    return {"Health": lambda: heart(), "Energy": lambda: g(circle(0, 0, 36, P["blue"]) + bolt(), t="scale(0.95)"),
            "Exp": exp, "Attack": lambda: sword_icon(), "Defense": lambda: shield(), "Speed": wingboot}[kind]()


def speaker():
    return (poly([(-34, -12), (-16, -12), (6, -32), (6, 32), (-16, 12), (-34, 12)], P["white"])
            + path("M16,-16 Q28,0 16,16 M24,-28 Q44,0 24,28", None, INK, 11) + path("M16,-16 Q28,0 16,16 M24,-28 Q44,0 24,28", None, P["white"], 5))


def music():
    return (path("M-14,22 L-14,-28 L26,-38 L26,12", None, INK, 11) + path("M-14,22 L-14,-28 L26,-38 L26,12", None, P["white"], 5)
            + ellipse(-22, 24, 12, 9, P["white"]) + ellipse(18, 14, 12, 9, P["white"]))
