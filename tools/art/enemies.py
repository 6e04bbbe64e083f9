"""Enemies (all face left): melee orc (+ parachute), axe thrower, bomber (patroller), archer (siege trooper),
rammer brute, rider (monster mount + skeleton warrior); their weapons and projectiles; the siege tower."""
from lib import P, INK, path, circle, ellipse, rect, poly, line, g, write, shade, grad
import rigs

E = "Graphic/Enemies/"

KINDS = {
    "Melee": dict(skin=P["orc"], cloth=P["red"], cloth2=P["redD"], pants=P["leather"], boot=P["woodD"],
                  hat="helmet", desc="melee orc with sword and helmet", ctrl="MeleeController"),
    "Melee2": dict(skin=P["orcD"], cloth=P["blue"], cloth2=P["blueD"], pants="#4a3b2e", boot=P["ink"],
                   hat="helmet", helm=P["steel"], helmD=P["steelD"], plate=P["steel"],
                   desc="armoured melee orc (tougher look for harder waves)", ctrl="MeleeController"),
    "Melee3": dict(skin="#6f8f4a", cloth=P["purpleD"], cloth2="#33204a", pants="#33271d", boot=P["ink"],
                   hat="helmet", helm="#4a4550", helmD="#2b1d14", plate="#4a4550", eyes=P["fireY"],
                   desc="black-armoured orc champion", ctrl="MeleeController"),
    "Thrower": dict(skin=P["orc"], cloth=P["leather"], cloth2=P["woodD"], pants="#6b5a48", boot=P["woodD"],
                    hat="hood", hood="#6b4a2e", desc="axe-throwing goblin (hunter)", ctrl="ThrowerController"),
    "Patroller": dict(skin=P["orcL"], cloth=P["purple"], cloth2=P["purpleD"], pants="#5f656b", boot=P["ink"],
                   hat="bandana", desc="bomb-throwing goblin (patroller)", ctrl="PatrollerController"),
    "Trooper": dict(skin=P["orc"], cloth=P["greenD"], cloth2="#2f5a1f", pants=P["leather"], boot=P["woodD"],
                   hat="archer", hood=P["green"], desc="goblin archer, rides the siege tower or walks",
                   ctrl="TrooperController"),
    "Rammer": dict(skin="#7f9a56", cloth="#6b5a48", cloth2=P["woodD"], pants="#4a3b2e", boot=P["ink"],
                   hat="skull", desc="ogre brute carrying a battering ram", ctrl="RammerController"),
}

# humanoid rig, y down, joints relative to the parent's pivot
HRIG = {
    "legBack": ("root", (8, 2), 1), "armBack": ("body", (8, -52), 2), "weaponBack": ("armBack", (0, 50), 3),
    "legFront": ("root", (-6, 2), 4), "body": ("root", (0, 0), 5), "head": ("body", (-2, -60), 6),
    "armFront": ("body", (-2, -52), 8), "weapon": ("armFront", (0, 50), 7),
}
# Tall enough for the helmet horns (up to y=-110 with the outline) and the archer's headband tails
# (to x=70, y=-114); pivot stays at the neck, the drawing origin.
BOX_H_HEAD = (-62, -118, 140, 132)
# The archer's quiver pokes out above the shoulders (to y=-98) and behind the back (to x=45).
BOX_H_BODY = (-40, -102, 90, 116)
BOX_H_ARM = (-16, -14, 32, 80)
BOX_H_LEG = (-30, -12, 50, 82)


def head(k, dead=False):
    c = KINDS[k]
    sk = c["skin"]
    cx, cy, r = -4, -36, 32
    s = poly([(18, -44), (50, -62), (26, -24)], sk)                       # pointed ear
    s += circle(cx, cy, r, sk)
    s += ellipse(cx - 33, cy + 4, 8, 7, shade(sk, 0.9))                     # nose
    if dead:
        s += path("M%d,%d l10,10 M%d,%d l-10,10" % (cx - 22, cy - 9, cx - 12, cy - 9), None, INK, 4)
    else:
        s += ellipse(cx - 16, cy - 4, 6, 7, c.get("eyes", P["white"]), INK, 3) + circle(cx - 18, cy - 3, 3, INK, None)
    s += path("M%d,%d L%d,%d" % (cx - 26, cy - 16, cx - 8, cy - 10), None, INK, 5)   # angry brow
    s += path("M%d,%d Q%d,%d %d,%d" % (cx - 30, cy + 16, cx - 18, cy + 20, cx - 4, cy + 16), None, INK, 3)
    s += poly([(cx - 26, cy + 17), (cx - 23, cy + 8), (cx - 20, cy + 18)], P["white"], INK, 2.5)
    hat = c["hat"]
    if hat == "helmet":
        s += path("M%d,%d A%d,%d 0 0 1 %d,%d Z" % (cx - r - 4, cy - 15, r + 4, r + 4, cx + r + 4, cy - 15), c.get("helm", P["iron"]))
        s += rect(cx - r - 6, cy - 21, 2 * r + 12, 10, 4, c.get("helmD", P["ironD"]))
        s += poly([(cx + 14, cy - 40), (cx + 34, cy - 72), (cx + 28, cy - 32)], P["bone"])
        s += poly([(cx - 22, cy - 40), (cx - 34, cy - 72), (cx - 10, cy - 44)], P["bone"])
        s += path("M%d,%d Q%d,%d %d,%d" % (cx - 18, cy - 32, cx - 4, cy - 42, cx + 12, cy - 38), None, P["steelL"], 4)
    elif hat in ("hood", "archer"):
        hc = c["hood"]
        s += path("M%d,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d %d,%d L%d,%d C%d,%d %d,%d %d,%d Z" % (
            cx - 30, cy - 4, cx - 36, cy - 50, cx + 10, cy - 60, cx + 30, cy - 34,
            cx + 46, cy - 14, cx + 48, cy + 18, cx + 40, cy + 32, cx + 24, cy + 30,
            cx + 20, cy + 4, cx + 0, cy - 22, cx - 30, cy - 4), hc)
        if hat == "archer":
            s += path("M%d,%d C%d,%d %d,%d %d,%d" % (cx + 18, cy - 40, cx + 40, cy - 70, cx + 60, cy - 70, cx + 70, cy - 74),
                      None, P["red"], 7)
    elif hat == "bandana":
        s += path("M%d,%d A%d,%d 0 0 1 %d,%d Z" % (cx - r - 2, cy - 10, r + 2, r + 4, cx + r + 2, cy - 10), P["red"])
        s += poly([(cx + 28, cy - 14), (cx + 52, cy - 6), (cx + 44, cy + 8)], P["red"])
        s += circle(cx - 10, cy - 32, 4, P["white"], None) + circle(cx + 8, cy - 26, 4, P["white"], None)
        s += path("M%d,%d L%d,%d" % (cx - 28, cy - 12, cx + 20, cy + 2), None, INK, 4)
        s += ellipse(cx - 16, cy - 4, 8, 8, INK, None)                       # eye patch
    elif hat == "skull":
        s += path("M%d,%d A%d,%d 0 0 1 %d,%d L%d,%d L%d,%d Z" % (cx - r - 6, cy - 4, r + 6, r + 8, cx + r + 6, cy - 4,
                                                              cx + r, cy + 2, cx - r, cy + 2), P["bone"])
        s += ellipse(cx - 14, cy - 18, 7, 8, INK, None) + ellipse(cx + 8, cy - 18, 7, 8, INK, None)
        s += poly([(cx - 32, cy - 6), (cx - 44, cy - 30), (cx - 24, cy - 14)], P["bone"])
        s += poly([(cx + 24, cy - 14), (cx + 44, cy - 44), (cx + 34, cy - 6)], P["bone"])
    return s


def body(k):
    c = KINDS[k]
    s = ""
    if k == "Trooper":  # quiver on the back
        s += g(rect(14, -70, 18, 56, 5, P["leather"]) + line([(18, -72), (16, -90)], P["woodD"], 3)
               + line([(26, -72), (30, -88)], P["woodD"], 3) + poly([(12, -96), (20, -88), (14, -84)], P["white"], INK, 2)
               + poly([(26, -94), (34, -86), (28, -82)], P["white"], INK, 2), t="rotate(12 22 -40)")
    wide = 1.25 if k == "Rammer" else 1.0
    torso = "M%s,8 L%s,-44 Q%s,-66 -4,-66 L6,-66 Q%s,-66 %s,-44 L%s,8 Q0,14 %s,8 Z" % tuple(
        v * wide for v in (-22, -26, -26, 26, 26, 22, -22))
    if k == "Rammer":
        s += path(torso, c["skin"])
        s += line([(-24, -56), (22, -8)], P["woodD"], 7)
        s += path("M-28,-8 L28,-8 L30,10 L20,4 L10,12 L0,4 L-10,12 L-20,4 L-30,10 Z", P["hairL"])
        s += path("M-14,-44 Q-6,-38 0,-44", None, shade(c["skin"], 0.8), 3)
    else:
        s += path(torso, c["cloth"])
        if k.startswith("Melee"):
            s += path("M-20,-58 L16,-58 L18,-20 Q0,-14 -20,-20 Z", c.get("plate", P["iron"])) + path("M-14,-50 L8,-50", None, P["steelL"], 4)
        if k == "Patroller":
            s += circle(12, -12, 9, P["ink"]) + line([(14, -20), (18, -28)], P["fire"], 3)
        s += path("M-22,-8 Q0,-2 22,-8 L22,0 Q0,6 -22,0 Z", c["cloth2"])
        s += rect(-6, -8, 10, 9, 2, P["gold"], INK, 2.5)
    return s


def arm(k, back=False):
    c = KINDS[k]
    sk = c["skin"] if not back else shade(c["skin"])
    cl = c["cloth"] if not back else shade(c["cloth"])
    w = 20 if k == "Rammer" else 16
    s = rect(-w / 2, -8, w, 56, w / 2, sk)
    if k != "Rammer":
        s += rect(-w / 2 - 2, -10, w + 4, 26, w / 2, cl)
    else:
        s += rect(-w / 2 - 1, 30, w + 2, 10, 3, P["leather"])
    s += circle(0, 50, 11 if k == "Rammer" else 9, sk)
    return s


def leg(k, back=False):
    c = KINDS[k]
    pa = c["pants"] if not back else shade(c["pants"])
    bo = c["boot"] if not back else shade(c["boot"])
    s = rect(-10, -8, 20, 52, 8, pa)
    s += path("M-11,38 L11,38 L11,62 L-26,62 Q-28,48 -14,44 Z", bo)
    return s


# ---------------------------------------------------------------- weapons and projectiles
def enemy_sword():
    return (path("M-4,-12 C-10,-60 -2,-100 14,-124 C14,-90 12,-50 6,-12 Z", P["steel"])
            + path("M2,-20 C0,-60 4,-90 10,-110", None, P["steelL"], 3)
            + rect(-16, -16, 30, 8, 3, P["woodD"]) + rect(-4, -8, 8, 22, 3, P["leather"]) + circle(0, 16, 5, P["ironD"]))


def ram():
    """Battering log held at (0, 0), pointing forward (left)."""
    return (rect(-150, -14, 190, 28, 12, P["wood"]) + path("M-140,-4 L30,-4", None, P["woodL"], 4)
            + path("M-150,-20 L-178,-12 L-184,0 L-178,12 L-150,20 Z", P["ironD"])
            + rect(-120, -17, 12, 34, 3, P["ironD"]) + rect(-20, -17, 12, 34, 3, P["ironD"]) + circle(40, 0, 13, P["woodD"]))


def bow():
    return (path("M6,-62 Q-30,0 6,62", None, INK, 11) + path("M6,-62 Q-30,0 6,62", None, P["wood"], 6)
            + line([(6, -62), (6, 62)], P["white"], 2) + rect(-12, -10, 10, 20, 3, P["leather"]))


def axe():
    """Thrown axe, facing right at scale 1 (blade to +x)."""
    return (rect(-40, -5, 70, 10, 4, P["wood"]) + path("M14,-8 C30,-34 50,-28 52,-22 C40,-6 40,8 52,22 C50,28 30,34 14,8 Z",
                                                         P["steel"]) + path("M40,-20 C34,-6 34,6 40,20", None, P["steelL"], 3))


def bomb():
    return (circle(0, 4, 22, P["ink"]) + circle(-8, -4, 6, P["steelD"], None) + rect(-7, -24, 14, 10, 3, P["ironD"])
            + path("M0,-24 q6,-10 14,-10", None, P["woodL"], 3) + circle(16, -34, 6, P["fireY"], P["fire"], 3))


def arrow():
    """Arrow facing right at scale 1, tip at +x."""
    return (line([(-46, 0), (36, 0)], INK, 8) + line([(-46, 0), (36, 0)], P["woodL"], 4)
            + poly([(34, -8), (52, 0), (34, 8)], P["steel"], INK, 3)
            + poly([(-48, 0), (-58, -10), (-38, -10), (-30, 0), (-38, 10), (-58, 10)], P["red"], INK, 3))


def skeleton_sword():
    return (poly([(-5, -12), (-6, -110), (0, -126), (6, -110), (5, -12)], "#a9a196")
            + path("M-6,-60 l4,-6 l4,6 M-6,-90 l5,-4", None, P["stoneD"], 3)
            + rect(-18, -18, 36, 8, 3, P["ironD"]) + rect(-4, -10, 8, 22, 3, P["ink"]) + circle(0, 16, 5, P["ironD"]))


def parachute():
    """Canopy above, lines down to the harness at (0, 0)."""
    s = ""
    for x in (-96, -40, 40, 96):
        s += line([(0, 0), (x, -180)], INK, 2.5)
    s += path("M-110,-176 C-110,-300 110,-300 110,-176 Q82,-194 55,-176 Q28,-194 0,-176 Q-28,-194 -55,-176 Q-82,-194 -110,-176 Z",
              P["white"])
    s += path("M-55,-176 C-58,-250 -20,-278 0,-280 C-30,-260 -30,-210 -28,-182", P["red"], INK, 3)
    s += path("M55,-176 C58,-250 20,-278 0,-280 C30,-260 30,-210 28,-182", P["red"], INK, 3)
    return s


def shadow():
    return ellipse(0, 0, 46, 10, P["shadow"], None, op=0.28)


# ---------------------------------------------------------------- rider: monster mount + skeleton
def mount_body():
    s = path("M-70,-20 C-70,-60 40,-70 70,-40 C90,-24 84,6 60,14 L-50,14 C-70,10 -74,0 -70,-20 Z", P["purple"])
    s += path("M-50,-44 C-10,-60 30,-58 60,-40", None, P["purpleL"], 6)
    for x in (-40, -10, 20, 50):
        s += poly([(x - 10, -50 + abs(x) * 0.1), (x, -74 + abs(x) * 0.2), (x + 10, -50 + abs(x) * 0.1)], P["red"])
    s += rect(-30, -58, 54, 18, 8, P["leather"])                                # saddle
    return s


def mount_head():
    s = path("M0,0 C-10,-40 -70,-50 -96,-26 C-110,-14 -100,10 -80,12 L-30,14 C-10,14 4,10 0,0 Z", P["purple"])
    s += poly([(-70, 8), (-64, 22), (-58, 8)], P["white"], INK, 2.5) + poly([(-90, 6), (-84, 20), (-78, 6)], P["white"], INK, 2.5)
    s += circle(-60, -24, 9, P["fireY"]) + circle(-63, -24, 4, INK, None)
    s += poly([(-36, -34), (-30, -66), (-20, -32)], P["bone"]) + poly([(-14, -30), (-2, -58), (-2, -24)], P["bone"])
    return s


def mount_leg(back=False):
    c = P["purple"] if not back else shade(P["purple"])
    return (rect(-12, -8, 24, 64, 10, c) + path("M-16,50 L14,50 L14,64 L-24,64 Z", P["ink"])
            + path("M-22,64 l4,-6 M-12,64 l4,-6", None, P["bone"], 3))


def mount_tail():
    return path("M0,0 C40,-10 60,-40 90,-36 C80,-20 60,4 0,10 Z", P["purple"]) + poly([(84, -40), (104, -44), (92, -26)], P["red"])


def skel_head():
    s = path("M-30,-30 C-32,-70 26,-72 26,-34 L22,-18 L14,-10 L-22,-10 L-30,-18 Z", P["bone"])
    s += ellipse(-14, -36, 7, 8, INK, None) + ellipse(6, -36, 5, 7, INK, None) + circle(-14, -36, 2.5, P["red"], None)
    # (the skeleton's eyes glow red; its death animation may hide the glow)
    s += line([(-24, -14), (4, -14)], INK, 3) + line([(-18, -18), (-18, -10)], INK, 2) + line([(-8, -18), (-8, -10)], INK, 2)
    s += path("M-30,-52 C-20,-80 30,-76 28,-46 L-30,-46 Z", P["ironD"])              # rusty helm
    s += poly([(-4, -74), (6, -96), (12, -72)], P["red"])
    return s


def skel_body():
    s = rect(-4, -60, 8, 64, 3, P["bone"])
    for y in (-52, -40, -28):
        s += path("M-18,%d Q0,%d 18,%d" % (y + 4, y - 6, y + 4), None, INK, 9) + path("M-18,%d Q0,%d 18,%d" % (y + 4, y - 6, y + 4),
                                                                                         None, P["bone"], 4)
    s += ellipse(0, 2, 18, 8, P["bone"])
    return s


def skel_bone(length=48, back=False):
    c = P["bone"] if not back else P["boneD"]
    return (rect(-5, 0, 10, length, 4, c) + circle(0, 0, 7, c) + circle(0, length, 7, c))


# ---------------------------------------------------------------- siege tower
def post():
    return rect(-14, -260, 28, 520, 6, P["woodD"]) + line([(-5, -250), (-5, 250)], P["wood"], 4)


def plank():
    s = rect(-130, -18, 260, 36, 5, P["wood"]) + line([(-120, -6), (120, -6)], P["woodL"], 3)
    s += circle(-116, 0, 4, P["ironD"], None) + circle(116, 0, 4, P["ironD"], None)
    return s


def brace():
    return g(rect(-150, -12, 300, 24, 5, P["wood"]) + line([(-140, -3), (140, -3)], P["woodL"], 3), t="rotate(-55)")


def platform():
    return (rect(-170, -16, 340, 32, 5, P["woodD"]) + line([(-160, -6), (160, -6)], P["wood"], 3)
            + "".join(rect(-166 + i * 48, 10, 12, 22, 3, P["woodD"]) for i in range(8)))


def battlement():
    s = path("M-170,40 L-170,-20 L-130,-20 L-130,0 L-90,0 L-90,-20 L-50,-20 L-50,0 L-10,0 L-10,-20 L30,-20 L30,0 L70,0 "
             "L70,-20 L110,-20 L110,0 L150,0 L150,-20 L170,-20 L170,40 Z", P["wood"])
    s += line([(-160, 24), (160, 24)], P["woodD"], 4)
    return s


def back_wall():
    return rect(-140, -210, 280, 420, 8, "#5e3a22", INK, 4) + "".join(
        line([(-140, -210 + i * 52), (140, -210 + i * 52)], "#4a2c18", 3) for i in range(1, 8))


def wheel():
    s = circle(0, 0, 52, P["woodD"]) + circle(0, 0, 40, P["wood"])
    for a in range(0, 180, 45):
        s += g(rect(-40, -5, 80, 10, 3, P["woodD"], INK, 3), t="rotate(%d)" % a)
    s += circle(0, 0, 12, P["ironD"]) + circle(0, 0, 52, None, INK, 5)
    s += "".join(g(rect(-5, -55, 10, 8, 2, P["ironD"], INK, 2), t="rotate(%d)" % a) for a in range(0, 360, 45))
    return s


def spike():
    return "".join(poly([(0, y - 14), (-70, y), (0, y + 14)], P["steel"]) + line([(-60, y - 1), (-6, y - 6)], P["steelL"], 3)
                   for y in (-40, 0, 40)) + rect(-6, -60, 24, 120, 5, P["woodD"])


def circle_shield():
    return (circle(0, 0, 40, P["red"]) + circle(0, 0, 28, None, P["goldL"], 5) + circle(0, 0, 9, P["steel"])
            + path("M-26,-20 Q-10,-34 10,-32", None, P["white"], 4, op=0.5))


def flag():
    return line([(0, 0), (0, -120)], INK, 8) + line([(0, 0), (0, -120)], P["woodL"], 4) + path(
        "M2,-118 L70,-104 Q56,-92 70,-80 L2,-70 Z", P["red"]) + circle(0, -122, 6, P["gold"])


def build():
    for k, c in KINDS.items():
        use = c["ctrl"]
        write(E + k + "/head", BOX_H_HEAD, head(k), "%s: head (pivot at neck)" % c["desc"], use)
        write(E + k + "/head-dead", BOX_H_HEAD, head(k, True), "%s: head with X eyes, swap in for the death animation" % k, use)
        write(E + k + "/body", BOX_H_BODY, body(k), "%s: torso (pivot at hips)" % c["desc"], use)
        write(E + k + "/arm-front", BOX_H_ARM, arm(k), "%s: near arm with hand (pivot at shoulder, hand at (0,50))" % k, use)
        write(E + k + "/arm-back", BOX_H_ARM, arm(k, True), "%s: far arm, darker" % k, use)
        write(E + k + "/leg-front", BOX_H_LEG, leg(k), "%s: near leg with boot (pivot at hip)" % k, use)
        write(E + k + "/leg-back", BOX_H_LEG, leg(k, True), "%s: far leg, darker" % k, use)
    write(E + "Melee/parachute", (-116, -290, 232, 294), parachute(), "parachute, lines meet at pivot (attach at the shoulders)",
          "MeleeController `parachute`")
    write(E + "shadow", (-50, -12, 100, 24), shadow(), "enemy ground shadow", "enemies' `shadow`")
    W = E + "Weapons/"
    write(W + "sword", (-20, -130, 40, 152), enemy_sword(), "orc scimitar, grip at pivot, blade up",
          "melee enemy sword child with SwordController")
    write(W + "ram", (-188, -24, 246, 48), ram(), "battering ram log held at pivot, head to the left",
          "rammer weapon with RamController")
    write(W + "bow", (-24, -68, 40, 136), bow(), "bow, grip at pivot", "archer's hand")
    write(W + "axe", (-44, -36, 100, 72), axe(), "thrown axe, faces right at scale 1", "thrower `weapon` pool, ProjectileController")
    write(W + "bomb", (-26, -44, 52, 72), bomb(), "thrown bomb/rock", "bomber `weapon` pool, ProjectileController")
    write(W + "arrow", (-62, -12, 118, 24), arrow(), "arrow, faces right at scale 1", "archer `weapon` pool, ArrowController")
    write(W + "projectile-shadow", (-30, -7, 60, 14), ellipse(0, 0, 28, 5, P["shadow"], None, op=0.25),
          "small shadow under arrows and projectiles", "ArrowController/ProjectileController `shadow`")
    write(W + "skeleton-sword", (-22, -130, 44, 152), skeleton_sword(), "skeleton rider's sword, grip at pivot",
          "rider skeleton with SwordController")
    R = E + "Rider/"
    write(R + "mount-body", (-80, -80, 170, 100), mount_body(), "monster mount body (pivot at its centre, saddle on top)",
          "RiderController `alienMonster`")
    write(R + "mount-head", (-114, -72, 122, 98), mount_head(), "mount head, pivot at the neck", "alienMonster")
    write(R + "mount-leg-front", (-28, -12, 46, 80), mount_leg(), "mount near leg (pivot at hip/shoulder)", "alienMonster")
    write(R + "mount-leg-back", (-28, -12, 46, 80), mount_leg(True), "mount far leg", "alienMonster")
    write(R + "mount-tail", (-6, -50, 114, 64), mount_tail(), "mount tail, pivot at the root", "alienMonster")
    write(R + "skeleton-head", (-36, -102, 70, 98), skel_head(), "skeleton warrior skull with helm (pivot at neck)",
          "RiderController `skeletonWarrior`")
    write(R + "skeleton-body", (-24, -66, 48, 80), skel_body(), "skeleton ribcage and spine (pivot at the pelvis)", "skeletonWarrior")
    write(R + "skeleton-arm", (-10, -10, 20, 66), skel_bone(46), "skeleton arm bone (pivot shoulder, hand at (0,46))", "skeletonWarrior")
    write(R + "skeleton-arm-back", (-10, -10, 20, 66), skel_bone(46, True), "far arm bone", "skeletonWarrior")
    write(R + "skeleton-leg", (-10, -10, 20, 72), skel_bone(52), "skeleton leg bone (pivot hip)", "skeletonWarrior")
    S = E + "SiegeTower/"
    use = "SiegeTowerController `woods` child with WoodController"
    write(S + "post", (-18, -264, 36, 528), post(), "vertical main beam (centre pivot)", use)
    write(S + "plank", (-134, -22, 268, 44), plank(), "wall plank (centre pivot)", use)
    write(S + "brace", (-100, -132, 200, 264), brace(), "diagonal brace (centre pivot)", use)
    write(S + "platform", (-174, -20, 362, 56), platform(), "top floor where the troopers stand (pivot at floor centre)", use)
    write(S + "battlement", (-174, -24, 348, 68), battlement(), "crenellated parapet on the top (centre pivot)", use)
    write(S + "back-wall", (-144, -214, 288, 428), back_wall(), "dark back boarding (centre pivot)", use)
    write(S + "wheel", (-58, -58, 116, 116), wheel(), "wheel (centre pivot; spins with Rotate)",
          "`wheels` children with Rotate and SiegeObjectController")
    write(S + "spike", (-74, -64, 96, 128), spike(), "front spikes (pivot on the mounting beam)", "`spikes` children with SiegeObjectController")
    write(S + "circle-shield", (-44, -44, 88, 88), circle_shield(), "round shield decoration", "`circles` (hidden at destruction)")
    write(S + "flag", (-10, -130, 84, 134), flag(), "banner pole on the top, pivot at the foot", "`circles` (hidden at destruction)")
    write(S + "shadow", (-200, -16, 400, 32), ellipse(0, 0, 196, 14, P["shadow"], None, op=0.28), "tower ground shadow", "`shadow`")


def rig():
    for k, c in KINDS.items():
        wpn = {"Melee": "Weapons/sword", "Melee2": "Weapons/sword", "Melee3": "Weapons/sword", "Thrower": "Weapons/axe", "Patroller": "Weapons/bomb", "Trooper": "Weapons/bow",
               "Rammer": "Weapons/ram"}[k]
        parts = []
        for name, (parent, joint, z) in HRIG.items():
            if name == "weaponBack":
                continue
            spr = {"legBack": "leg-back", "legFront": "leg-front", "armBack": "arm-back", "armFront": "arm-front",
                   "body": "body", "head": "head"}.get(name)
            sprite = E + k + "/" + spr if spr else E + wpn
            rot = 0
            if name == "armFront":
                rot = -30 if k != "Rammer" else -70
            if name == "weapon":
                rot = {"Melee": 60, "Melee2": 60, "Melee3": 60, "Thrower": -60, "Patroller": 0, "Trooper": 30, "Rammer": 70}[k]
            parts.append(dict(name=name, sprite=sprite, parent=parent, joint=joint, z=z, rot=rot))
        parts.append(dict(name="shadow", sprite=E + "shadow", parent="root", joint=(0, 64), z=0))
        if k.startswith("Melee"):
            parts.append(dict(name="parachute", sprite=E + "Melee/parachute", parent="body", joint=(0, -56), z=0, hidden=True))
        scale = 0.75 if k == "Rammer" else 0.6
        rigs.add("enemy-" + k.lower(), parts, "%s (%s). Art faces left: isOriginalRight = false. The weapon child "
                 "carries the weapon's collider/trigger." % (c["desc"], c["ctrl"]), scale=scale)
    # rider: mount with the skeleton on its saddle
    R = E + "Rider/"
    parts = [
        dict(name="mountLegBackRear", sprite=R + "mount-leg-back", parent="root", joint=(50, 0), z=1),
        dict(name="mountLegBackFront", sprite=R + "mount-leg-back", parent="root", joint=(-40, 0), z=1),
        dict(name="mountTail", sprite=R + "mount-tail", parent="root", joint=(72, -30), z=2),
        dict(name="mountBody", sprite=R + "mount-body", parent="root", joint=(0, 0), z=3),
        dict(name="mountHead", sprite=R + "mount-head", parent="mountBody", joint=(-60, -30), z=4),
        dict(name="mountLegFrontRear", sprite=R + "mount-leg-front", parent="root", joint=(56, 4), z=5),
        dict(name="mountLegFrontFront", sprite=R + "mount-leg-front", parent="root", joint=(-46, 4), z=5),
        dict(name="skeletonArmBack", sprite=R + "skeleton-arm-back", parent="skeletonBody", joint=(6, -52), z=6, rot=-20),
        dict(name="skeletonLeg", sprite=R + "skeleton-leg", parent="skeletonBody", joint=(-4, 0), z=8, rot=30),
        dict(name="skeletonBody", sprite=R + "skeleton-body", parent="root", joint=(-4, -62), z=7),
        dict(name="skeletonHead", sprite=R + "skeleton-head", parent="skeletonBody", joint=(0, -58), z=9),
        dict(name="skeletonSword", sprite=E + "Weapons/skeleton-sword", parent="skeletonArm", joint=(0, 46), z=10, rot=-10),
        dict(name="skeletonArm", sprite=R + "skeleton-arm", parent="skeletonBody", joint=(-4, -52), z=11, rot=-40),
        dict(name="shadow", sprite=E + "shadow", parent="root", joint=(0, 64), z=0),
    ]
    rigs.add("enemy-rider", parts, "Rider (RiderController): `alienMonster` = the mount* parts, `skeletonWarrior` = the "
             "skeleton* parts (own animators). Faces left.", scale=0.7)
    S = E + "SiegeTower/"
    parts = [
        dict(name="backWall", sprite=S + "back-wall", parent="root", joint=(0, -300), z=1),
        dict(name="postLeft", sprite=S + "post", parent="root", joint=(-130, -290), z=2),
        dict(name="postRight", sprite=S + "post", parent="root", joint=(130, -290), z=2),
        dict(name="brace", sprite=S + "brace", parent="root", joint=(0, -300), z=3),
        dict(name="plank1", sprite=S + "plank", parent="root", joint=(0, -110), z=4),
        dict(name="plank2", sprite=S + "plank", parent="root", joint=(0, -250), z=4),
        dict(name="plank3", sprite=S + "plank", parent="root", joint=(0, -390), z=4),
        dict(name="platform", sprite=S + "platform", parent="root", joint=(0, -540), z=5),
        dict(name="battlement", sprite=S + "battlement", parent="root", joint=(0, -580), z=12),
        dict(name="circle1", sprite=S + "circle-shield", parent="root", joint=(-60, -180), z=6),
        dict(name="circle2", sprite=S + "circle-shield", parent="root", joint=(60, -320), z=6),
        dict(name="flag", sprite=S + "flag", parent="root", joint=(150, -600), z=4),
        dict(name="spike1", sprite=S + "spike", parent="root", joint=(-150, -120), z=7),
        dict(name="spike2", sprite=S + "spike", parent="root", joint=(-150, -330), z=7),
        dict(name="wheel1", sprite=S + "wheel", parent="root", joint=(-100, -52), z=8),
        dict(name="wheel2", sprite=S + "wheel", parent="root", joint=(100, -52), z=8),
        dict(name="shadow", sprite=S + "shadow", parent="root", joint=(0, 0), z=0),
        dict(name="trooper1", sprite=E + "Trooper/body", parent="root", joint=(-60, -620), z=10),
        dict(name="trooper2", sprite=E + "Trooper/body", parent="root", joint=(70, -620), z=9),
    ]
    rigs.add("siege-tower", parts, "Siege tower, root on the ground at its centre, front (spikes) to the left. woods = backWall, "
             "posts, brace, planks, platform, battlement; wheels = wheel1/2; spikes = spike1/2; circles = circle1/2 and flag. "
             "trooper1/2 mark where the two archers' roots stand (use the enemy-trooper rig there, not the body sprite).",
             scale=0.6)
