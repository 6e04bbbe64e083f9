"""Pooled effects, skills, projectiles of the knight, pickups effects and the damage digits."""
import math
import random

import icons as I
from lib import P, INK, path, circle, ellipse, rect, poly, line, g, write, grad, star_pts, heart_d

FX = "Graphic/Effects/"
NUM = "Graphic/Effects/Numbers/"


def splash(c, cd, seed):
    rnd = random.Random(seed)
    s = ""
    for i in range(7):
        a = i * 2 * math.pi / 7 + rnd.uniform(-0.3, 0.3)
        d = rnd.uniform(26, 44)
        r = rnd.uniform(6, 12)
        s += circle(d * math.cos(a), d * math.sin(a), r, c)
    s += path("M0,-30 C20,-34 34,-14 30,4 C40,20 16,34 0,26 C-18,36 -38,18 -30,2 C-40,-16 -18,-34 0,-30 Z", c)
    s += circle(-8, -8, 8, cd, None, op=0.5) + circle(-10, -12, 4, P["white"], None, op=0.6)
    return s


def puff(c, cl, seed, n=6, rad=34):
    rnd = random.Random(seed)
    s = ""
    for i in range(n):
        a = i * 2 * math.pi / n
        s += circle(rad * 0.6 * math.cos(a), rad * 0.45 * math.sin(a), rnd.uniform(rad * 0.45, rad * 0.65), c)
    s += circle(0, 0, rad * 0.6, c, None)
    s += circle(-rad * 0.25, -rad * 0.25, rad * 0.22, cl, None, op=0.8)
    return s


def spark(c1, c2, n=8, ro=56, ri=18):
    return poly(star_pts(0, 0, ro, ri, n), c1) + poly(star_pts(0, 0, ro * 0.55, ri * 0.6, n, -90 + 180 / n), c2, None) + \
        circle(0, 0, ri * 0.7, P["white"], None)


def hit_a():
    """Sword hit: crossed slash flash."""
    s = path("M-60,30 C-20,0 20,-20 64,-34 C24,-10 -16,12 -60,30 Z", P["white"])
    s += path("M-50,-30 C-16,-8 20,14 56,40 C14,24 -20,2 -50,-30 Z", P["fireY"])
    s += poly(star_pts(0, 0, 30, 10, 4, -45), P["white"], INK, 3)
    return s


def skull():
    s = path("M-34,0 C-36,-46 34,-46 34,0 L26,10 L26,26 L-26,26 L-26,10 Z", P["bone"])
    s += ellipse(-14, -6, 9, 10, INK, None) + ellipse(14, -6, 9, 10, INK, None)
    s += poly([(0, 4), (-5, 14), (5, 14)], INK, None)
    s += line([(-12, 18), (-12, 26)], INK, 3) + line([(0, 18), (0, 26)], INK, 3) + line([(12, 18), (12, 26)], INK, 3)
    return s


def bat(up=True):
    w = "M0,0 C-10,-%d -30,-%d -52,-%d C-46,-%d -44,-%d -38,-4 C-32,-10 -26,-10 -20,-2 C-14,-8 -8,-6 0,6 Z"
    if up:
        wing = w % (26, 34, 30, 18, 10)
    else:
        wing = "M0,0 C-10,10 -30,24 -52,30 C-46,20 -44,12 -38,8 C-32,10 -26,8 -20,6 C-14,8 -8,6 0,4 Z"
    s = path(wing, "#4a3b5e") + g(path(wing, "#4a3b5e"), t="scale(-1,1)")
    s += ellipse(0, 2, 10, 12, "#33204a") + poly([(-8, -8), (-5, -18), (-2, -9)], "#33204a", INK, 2.5) + \
        poly([(8, -8), (5, -18), (2, -9)], "#33204a", INK, 2.5)
    s += circle(-4, 0, 2.5, P["fireY"], None) + circle(4, 0, 2.5, P["fireY"], None)
    return s


def bats():
    s = ""
    for x, y, sc, up in ((-60, -20, 0.8, True), (30, -50, 1.0, False), (70, 10, 0.7, True), (-10, 30, 0.6, False)):
        s += g(bat(up), t="translate(%d,%d) scale(%s)" % (x, y, sc))
    return s


def lightning_ball():
    """Faces left: flies left at scale +1 (right at scale <= 0); trail to the right."""
    gid, d = grad("r", [(0, "#ffffff"), (0.35, "#e6dcff"), (0.7, P["voltV"]), (1, "#5a3cc0")])
    s = path("M-10,-40 C40,-46 110,-30 150,0 C110,30 40,46 -10,40 Z", P["voltV"], None, op=0.35)
    s += circle(0, 0, 46, gid)
    s += path("M-30,-20 L-6,-6 L-18,8 L12,22 M10,-34 L0,-8 L22,2 L14,28", None, P["volt"], 5)
    s += path("M40,-20 L70,-6 L96,-14 M40,18 L76,10 L110,20", None, P["volt"], 3, op=0.8)
    return s, d


def ice_spike(h, w, seed):
    """Ice spikes growing out of the ground at (0, 0)."""
    rnd = random.Random(seed)
    s = ""
    for i, (dx, hh) in enumerate(((-w * 0.55, h * 0.6), (0, h), (w * 0.5, h * 0.72), (-w * 0.2, h * 0.45))):
        ww = w * rnd.uniform(0.32, 0.42)
        s += poly([(dx - ww / 2, 0), (dx + rnd.uniform(-6, 6), -hh), (dx + ww / 2, 0)], P["ice"] if i % 2 else P["iceL"])
        s += line([(dx - ww * 0.1, -6), (dx, -hh * 0.8)], P["white"], 3, op=0.9)
    s += ellipse(0, 0, w * 0.9, 10, P["iceD"], None, op=0.5)
    return s


def tornado():
    s = ""
    rows = [(100, -200), (86, -166), (72, -132), (60, -100), (48, -70), (36, -44), (24, -22), (14, -6)]
    for i, (w, y) in enumerate(rows):
        x = 10 * math.sin(i * 1.1)
        s += ellipse(x, y, w, 16, P["steelL"] if i % 2 == 0 else P["white"], INK, 4)
        s += path("M%s,%s q%s,-8 %s,0" % (x - w * 0.6, y - 2, w * 0.4, w * 0.8), None, P["steelD"], 3, op=0.6)
    for x, y in ((-90, -120), (84, -60), (-60, -40)):
        s += rect(x, y, 14, 8, 2, P["woodD"], INK, 2, t="rotate(30 %d %d)" % (x, y))
    return s


def explosion(big=True, seed=1):
    rnd = random.Random(seed)
    r = 120 if big else 80
    s = poly(star_pts(0, 0, r, r * 0.62, 12), P["fireR"])
    s += poly(star_pts(0, 0, r * 0.78, r * 0.5, 10, -72), P["fire"], None)
    s += circle(0, 0, r * 0.45, P["fireY"], None) + circle(0, 0, r * 0.22, P["white"], None)
    for i in range(6):
        a = rnd.uniform(0, 2 * math.pi)
        d = r * rnd.uniform(0.8, 1.05)
        s += circle(d * math.cos(a), d * math.sin(a), r * 0.12, "#6b5a48")
    return s


def cannon_ball():
    return circle(0, 0, 22, "#3b3b44") + circle(-7, -7, 6, "#8e949a", None) + circle(-9, -9, 2.5, P["white"], None)


def firework_burst(c, c2, seed):
    rnd = random.Random(seed)
    s = ""
    for i in range(16):
        a = i * 2 * math.pi / 16
        r1, r2 = 30, rnd.uniform(90, 120)
        s += line([(r1 * math.cos(a), r1 * math.sin(a)), (r2 * math.cos(a), r2 * math.sin(a))], c, 6)
        s += circle(r2 * math.cos(a), r2 * math.sin(a), 6, c2, None)
    s += poly(star_pts(0, 0, 26, 10, 6), P["white"], None)
    return s


def firework_rocket():
    return (line([(0, 30), (0, 90)], INK, 7) + line([(0, 30), (0, 90)], P["woodL"], 3)
            + rect(-14, -30, 28, 64, 6, P["red"]) + poly([(-16, -30), (0, -58), (16, -30)], P["gold"])
            + rect(-14, -6, 28, 10, 0, P["white"], INK, 3))


# ---- damage digits: stroked glyphs, 64 x 88 box, centred
DIGITS = {
    "0": "M32,12 C12,12 10,40 10,44 C10,48 12,76 32,76 C52,76 54,48 54,44 C54,40 52,12 32,12 Z",
    "1": "M22,22 L34,12 L34,76 M22,76 L46,76",
    "2": "M12,26 C14,8 52,6 52,28 C52,46 14,58 12,76 L54,76",
    "3": "M12,18 C26,6 52,10 50,28 C48,40 36,42 28,42 C40,42 54,46 52,62 C50,80 22,82 10,70",
    "4": "M42,76 L42,12 L10,56 L56,56",
    "5": "M50,12 L16,12 L12,40 C26,32 52,34 52,56 C52,78 24,82 10,70",
    "6": "M48,16 C36,8 12,12 11,44 C10,70 22,78 32,78 C46,78 53,68 53,58 C53,44 42,38 32,38 C22,38 12,46 11,52",
    "7": "M10,12 L54,12 L28,76",
    "8": "M32,42 C16,42 12,32 12,26 C12,14 22,10 32,10 C42,10 52,14 52,26 C52,32 48,42 32,42 C14,42 10,52 10,60 "
         "C10,72 20,78 32,78 C44,78 54,72 54,60 C54,52 50,42 32,42 Z",
    "9": "M52,36 C52,46 42,50 32,50 C20,50 11,44 11,30 C11,18 20,10 32,10 C46,10 53,20 53,40 C53,66 40,78 26,78 C20,78 14,76 12,72",
}


def digit(ch):
    d = DIGITS[ch]
    return (path(d, None, INK, 20) + path(d, None, P["fireY"], 11)
            + path(d, None, P["white"], 4, op=0.55))


def build():
    write(FX + "blood", (-60, -60, 120, 120), splash(P["red"], P["redD"], 1), "red splash", 'pool "Blood"')
    write(FX + "knight-blood", (-60, -60, 120, 120), splash(P["redD"], P["ink"], 2), "dark red splash (knight hurt)",
          'pool "KnightBlood"')
    write(FX + "wood-dust", (-64, -50, 128, 100),
          puff(P["woodL"], P["parch"], 3) + "".join(rect(x, y, 18, 6, 2, P["woodD"], INK, 2.5, t="rotate(%d %d %d)" % (a, x, y))
                                                    for x, y, a in ((-50, -30, 30), (36, -36, -20), (40, 20, 50), (-44, 24, -40))),
          "wood puff with splinters", 'pool "WoodDust"')
    write(FX + "ice-dust", (-64, -56, 128, 112),
          puff(P["iceL"], P["white"], 4) + "".join(poly([(x, y - 10), (x + 7, y), (x, y + 10), (x - 7, y)], P["ice"], INK, 2.5)
                                                   for x, y in ((-46, -30), (44, -26), (48, 24), (-40, 30), (0, -44))),
          "icy shards puff (castle hit)", 'pool "IceDust"')
    write(FX + "hit", (-60, -60, 120, 120), spark(P["fireY"], P["white"]), "hit spark star", 'pool "Hit"')
    write(FX + "hit-a", (-68, -50, 136, 100), hit_a(), "sword hit slash flash", 'pool "Hit_A"')
    write(FX + "skull", (-40, -44, 80, 74), skull(), "skull that rises from a dead enemy", 'pool "Skull"')
    write(FX + "smoke", (-76, -58, 152, 116), puff("#d8d2c8", P["white"], 5, 8, 46), "landing dust/smoke puff",
          'pool "Smoke"')
    write(FX + "bat-1", (-56, -40, 112, 74), bat(True), "one bat, wings up (frame 1)", 'pool "Bats" template')
    write(FX + "bat-2", (-56, -40, 112, 74), bat(False), "one bat, wings down (frame 2)", 'pool "Bats" template')
    write(FX + "bats", (-110, -90, 220, 160), bats(), "small flock of bats", 'pool "Bats"')
    write(FX + "star", (-70, -70, 140, 140),
          poly(star_pts(0, 0, 46, 20), P["gold"]) + "".join(g(poly(star_pts(0, 0, 14, 5), P["goldL"]), t="translate(%d,%d)" % xy)
                                                            for xy in ((-52, -40), (50, -30), (40, 50), (-46, 44))),
          "golden sparkle burst (coin supply taken)", 'pool "Star"')
    write(FX + "heart", (-70, -70, 140, 140),
          path(heart_d(0, 6, 30), P["red"]) + "".join(path(heart_d(x, y, 12), P["pink"]) for x, y in ((-46, -36), (48, -40), (40, 44))),
          "hearts (health supply taken)", 'pool "Heart"')
    s, d = lightning_ball()
    write(FX + "lightning-ball", (-52, -52, 210, 104), s, "lightning ball, faces left (flies left at +x scale)",
          'pool "LightningBall", LightningBallController', d)
    for i, (h, w) in enumerate(((110, 90), (160, 110), (210, 130)), 1):
        write(FX + "ice-spell%d" % i, (-w - 10, -h - 10, 2 * w + 20, h + 24), ice_spike(h, w, 10 + i),
              "ice spell part %d: ice spikes, pivot on the ground" % i,
              'pool "IceSpell": part %d%s, IceSpellPartController' % (i, "" if i == 1 else " (iceSpell%d)" % i))
    write(FX + "tornado", (-110, -224, 220, 238), tornado(), "tornado, pivot on the ground", 'pool "Tornado", TornadoController')
    write(FX + "boom-explosion", (-130, -130, 260, 260), explosion(True, 7), "big explosion of the 6th combo step",
          'pool "BoomExplosion"')
    write(FX + "cannon-ball", (-26, -26, 52, 52), cannon_ball(), "cannon ball", 'pool "CannonBall"')
    write(FX + "ball-explosion", (-90, -90, 180, 180), explosion(False, 9), "cannon ball explosion", 'pool "BallExplosion"')
    for i, (c, c2) in enumerate(((P["gold"], P["goldL"]), (P["pink"], P["white"]), (P["ice"], P["white"])), 1):
        write(FX + "firework-burst%d" % i, (-130, -130, 260, 260), firework_burst(c, c2, 20 + i), "firework burst colour %d" % i,
              "EnemiesManager `fireWorks`, pig's fireworks")
    write(FX + "firework-rocket", (-20, -62, 40, 156), firework_rocket(), "firework rocket on a stick", "PigController `fireWork`")
    write(FX + "tear", (-10, -14, 20, 28), path("M0,-12 C6,-2 9,4 8,7 C6,12 -6,12 -8,7 C-9,4 -6,-2 0,-12 Z", P["ice"], INK, 2.5),
          "tear drop particle", "princess `tearsPS`")
    write(FX + "heart-small", (-18, -18, 36, 36), path(heart_d(0, 2, 12), P["pink"], INK, 3), "small heart particle",
          "princess `heartsPS`")
    write(FX + "sparkle", (-20, -20, 40, 40), poly(star_pts(0, 0, 16, 5, 4), P["white"], None), "white sparkle particle",
          "general particles")
    for ch in "0123456789":
        write(NUM + "Number" + ch, (0, 0, 64, 88), digit(ch), "damage digit %s (outlined yellow)" % ch,
              'pool "Number%s"' % ch, pivot=(32, 44))
