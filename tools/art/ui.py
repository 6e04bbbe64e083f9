"""On-screen buttons, HUD bars, panels, icons, stage map, trophies and the loading screen."""
import math

import icons as I
from lib import P, INK, path, circle, ellipse, rect, poly, line, g, grad, write, write_centered, star_pts, heart_d

B = "Graphic/UI/Buttons/"
H = "Graphic/UI/HUD/"
PN = "Graphic/UI/Panels/"
IC = "Graphic/UI/Icons/"
SM = "Graphic/UI/StageMap/"
TR = "Graphic/UI/Trophies/"
LD = "Graphic/UI/Loading/"

FACES = {
    "red": (P["redL"], P["red"], P["redD"]),
    "blue": (P["blueL"], P["blue"], P["blueD"]),
    "green": (P["greenL"], P["green"], P["greenD"]),
    "gold": (P["goldL"], P["gold"], P["goldD"]),
    "purple": (P["purpleL"], P["purple"], P["purpleD"]),
    "ice": (P["iceL"], P["iceD"], "#2f7896"),
    "teal": ("#8fe0c8", "#3aa58a", "#24705d"),
    "orange": (P["fireY"], P["fire"], P["fireR"]),
    "dark": ("#6b5a48", "#4a3b2e", "#2b1d14"),
    "wood": (P["woodL"], P["wood"], P["woodD"]),
    "grey": ("#c9c4bc", "#918a80", "#5f5850"),
}


def round_button(icon, face, size=150, rim=None):
    c = size / 2
    r = c - 6
    hi, mid, lo = FACES[face]
    gid, defs = grad("r", [(0, hi), (0.65, mid), (1, lo)], v=(0.45, 0.35, 0.75))
    rim = rim or P["gold"]
    s = circle(c, c + 3, r, P["ink"], None, op=0.35)                      # drop shadow
    s += circle(c, c, r, rim, INK, 5)
    s += circle(c, c, r - 9, gid, INK, 3)
    s += path("M%s,%s A%s,%s 0 0 1 %s,%s" % (c - r * 0.62, c - r * 0.42, r * 0.72, r * 0.72, c + r * 0.62, c - r * 0.42),
              None, P["white"], 5, op=0.35)
    s += g(icon, t="translate(%s,%s) scale(%s)" % (c, c, (size / 150.0) * 0.95))
    return s, defs


def wide_button(face, w=300, h=100, icon=None):
    hi, mid, lo = FACES[face]
    gid, defs = grad("l", [(0, hi), (0.55, mid), (1, lo)])
    s = rect(6, 9, w - 12, h - 12, h / 2 - 8, P["ink"], None, op=0.35)
    s += rect(6, 5, w - 12, h - 12, h / 2 - 8, P["gold"], INK, 5)
    s += rect(14, 12, w - 28, h - 26, h / 2 - 16, gid, INK, 3)
    s += rect(26, 16, w - 52, 10, 5, P["white"], None, op=0.3)
    if icon:
        s += g(icon, t="translate(%s,%s) scale(0.6)" % (h / 2 + 4, h / 2 - 1))
    return s, defs


def cover(size=150):
    c = size / 2
    return circle(c, c, c - 15, P["ink"], None, op=0.62)


def buttons():
    table = [
        ("btn-Jump", I.jump(), "blue", 150, "jump button in wings mode (code loads it)", "KnightController btnJump"),
        ("btn-Shoot", I.cannon_ball(), "dark", 150, "jump button in cannon mode: fires the cannon (code loads it)", "KnightController btnJump"),
        ("btn-wings", I.wings(), "gold", 120, "switch button while in cannon mode: leads back to wings (code loads it)", "KnightController btnSwitch"),
        ("btn-cannon", I.cannon(), "gold", 120, "switch button while in wings mode: leads to cannon (code loads it; shown at start)", "KnightController btnSwitch"),
        ("btn-Attack", I.sword_icon(), "red", 190, "sword attack", "OnButtonAttackPressed"),
        ("btn-Skill1", I.lightning_ball(), "purple", 140, "skill 1, lightning ball", "OnButtonSkillPressed(1); SkillsManager btnSkill1"),
        ("btn-Skill2", I.ice(), "ice", 140, "skill 2, ice spell", "OnButtonSkillPressed(2); SkillsManager btnSkill2"),
        ("btn-Skill3", I.tornado(), "teal", 140, "skill 3, tornado", "OnButtonSkillPressed(3); SkillsManager btnSkill3"),
        ("btn-SpeedBoost", I.wingboot(), "green", 140, "speed boost", "OnButtonSpeedBoostPressed; SkillsManager btnBuff"),
        ("btn-DefenseBoost", I.fire_shield(), "orange", 140, "defence boost (fire shield)", "OnButtonDefenseBoostPressed; SkillsManager btnFly"),
        ("btn-Final", I.flame(), "red", 150, "final skill (flame)", "OnButtonFinalSkillPressed; SkillsManager btnFinal"),
        ("btn-MoveLeft", I.arrow("left"), "wood", 160, "hold to run left", "OnButtonMoveLeftPressed/UnPressed"),
        ("btn-MoveRight", I.arrow("right"), "wood", 160, "hold to run right", "OnButtonMoveRightPressed/UnPressed"),
        ("btn-Pause", I.pause(), "wood", 110, "pause", "LevelManager OnButtonPausePressed"),
        ("btn-Resume", I.play(), "green", 130, "resume from pause", "OnButtonResumePressed"),
        ("btn-Exit", I.exit_door(), "red", 130, "leave the level to the kingdom", "OnButtonExitPressed"),
        ("btn-Home", I.home(), "blue", 130, "back to the kingdom (win/lose panels)", "btnToKingDom, btnToKingDomUpper/Lower"),
        ("btn-Retry", I.retry(), "green", 130, "play the level again", "btnRetry"),
        ("btn-Close", I.close_x(), "red", 90, "close a screen or detail panel", "OnButtonClosePanelPressed and detail close handlers"),
        ("btn-Enter", I.enter(), "gold", 170, "enter the building where the knight stands", "MenuManager OnButtonEnterPressed"),
        ("btn-Previous", I.arrow("left"), "blue", 120, "previous stage", "UILevelsManager OnButtonPreviousStagePressed"),
        ("btn-Next", I.arrow("right"), "blue", 120, "next stage", "UILevelsManager OnButtonNextStagePressed"),
        ("btn-Sound", I.speaker(), "wood", 110, "sound button/icon beside the sound-effect slider", "pause panel"),
        ("btn-Music", I.music(), "wood", 110, "music button/icon beside the music slider", "pause panel"),
    ]
    for name, icon, face, size, desc, use in table:
        s, d = round_button(icon, face, size)
        write_centered(B + name, size, size, s, desc, use, d)
    # the watch-ad button, wide
    s, d = wide_button("green", 340, 110, I.video())
    write_centered(B + "btn-WatchAd", 340, 110, s, "start the rewarded video (caption text on the right half)",
                   "LevelManager btnWatchAd / OnButtonWatchAdPressed", d)
    for face, use in (("green", "buy / equip captions"), ("blue", "EQUIP caption background"), ("red", "UNEQUIP caption background"),
                      ("gold", "price caption background"), ("wood", "card BUY/INFO button")):
        s, d = wide_button(face, 260, 90)
        write_centered(B + "btn-Wide-" + face, 260, 90, s, "wide text button, %s face (text drawn by the UI)" % face,
                       "shop cards and detail panels: " + use + "", d)
    for size in (90, 110, 120, 130, 140, 150, 170, 190):
        write_centered(B + "btn-Cover-%d" % size, size, size, cover(size),
                       "dark translucent disc over a %d px round button (fill = cooldown left)" % size,
                       "btnSkill1Disable ... btnShootDisable cooldown covers; btnDisable over btn-Enter "
                       "(170); btnPreviousDisable/btnNextDisable (120)")


def hud():
    # long bars: frame 440 x 52, inner fill area 400 x 28 at (30, 12)
    gid, d = grad("l", [(0, "#5a4636"), (1, "#3b2d22")])
    s = rect(4, 6, 432, 40, 18, gid, INK, 5) + rect(30, 12, 400, 28, 12, "#1e140d", None)
    write_centered(H + "bar-frame", 440, 52, s, "frame of a big bar; the fill sprite goes at (30,12) inside, 400 x 28",
                   "healthBar, energyBar, expBar back", d)
    for name, (c1, c2), use in (("bar-fill-health", (P["redL"], P["redD"]), "healthBar"),
                                ("bar-fill-energy", (P["blueL"], P["blueD"]), "energyBar"),
                                ("bar-fill-exp", (P["goldL"], P["goldD"]), "expBar"),
                                ("bar-fill-castle", (P["greenL"], P["greenD"]), "castle healthBar")):
        gid, d = grad("l", [(0, c1), (1, c2)])
        s = rect(0, 0, 400, 28, 12, gid, None) + rect(8, 4, 384, 7, 3.5, P["white"], None, op=0.35)
        write_centered(H + name, 400, 28, s, "horizontal fill of a big bar (fill amount, left to right)", use, d)
    # small world-space bars (enemy, tower, follow bar over the knight, castle)
    s = rect(2, 2, 116, 20, 8, "#1e140d", INK, 3)
    write_centered(H + "minibar-frame", 120, 24, s, "small bar frame; fill 108 x 12 at (6,6)",
                   "enemy / siege tower / followHealthBar / castle world canvases", "")
    for name, (c1, c2), use in (("minibar-fill-red", (P["redL"], P["red"]), "enemy and siege tower healthBar"),
                                ("minibar-fill-green", (P["greenL"], P["green"]), "knight followHealthBar, castle healthBar"),):
        gid, d = grad("l", [(0, c1), (1, c2)])
        write_centered(H + name, 108, 12, rect(0, 0, 108, 12, 5, gid, None), "small bar fill", use, d)
    # the castle's warnings: an arrow at the screen's edge towards the blows, and the
    # castle's own bar on the HUD with a tower icon
    for side in ("left", "right"):
        sx = 1 if side == "left" else -1
        s = poly([(sx * x + 60, y + 60) for x, y in ((-54, 0), (-10, -48), (54, -48), (54, 48), (-10, 48))],
                 P["redD"], INK, 5)
        s += g(I.arrow(side), t="translate(%d,46) scale(0.7)" % (60 + sx * 8))
        s += rect(60 + sx * 8 - 18, 72, 36, 26, 3, P["stone"], INK, 3)
        s += rect(60 + sx * 8 - 5, 82, 10, 16, 2, P["woodD"], None)
        write_centered(H + "edge-alert-" + side, 120, 120, s,
                       "edge marker pointing %s: the castle is struck from that side" % side,
                       "CastleWarnings marker" + side.title())
    s = (rect(14, 24, 52, 46, 4, P["stone"], INK, 4) + rect(8, 12, 16, 16, 2, P["stone"], INK, 3)
         + rect(32, 12, 16, 16, 2, P["stone"], INK, 3) + rect(56, 12, 16, 16, 2, P["stone"], INK, 3)
         + path("M30,70 L30,52 Q40,40 50,52 L50,70 Z", P["woodD"], INK, 3))
    write_centered(H + "castle-icon", 80, 80, s, "castle tower beside the HUD's castle bar", "CastleWarnings hudBar")
    # level badge and portrait
    s = circle(36, 36, 31, P["purple"], INK, 5) + circle(36, 36, 24, None, P["goldL"], 3)
    write_centered(H + "level-badge", 72, 72, s, "round badge behind txtLevel", "KnightController txtLevel")
    s = (circle(80, 80, 74, P["gold"], INK, 5) + circle(80, 80, 62, P["skyL"], INK, 3)
         + '<g transform="translate(86,128) scale(0.78)">%s</g>' % __import__("knight").helmet(0))
    write_centered(H + "portrait", 160, 160, s, "knight portrait frame with his bare head", "HUD top-left")
    s = rect(4, 4, 252, 60, 28, "#3b2d22", INK, 4, op=0.9) + g(I.coin(), t="translate(34,34) scale(0.8)")
    write_centered(H + "coin-plate", 260, 68, s, "coin counter plate, coin icon left, text right", "txtCoins of the shops, HUD coins")
    # wave banner
    s = (poly([(0, 30), (60, 20), (60, 100), (0, 110), (22, 70)], P["redD"])
         + poly([(520, 30), (460, 20), (460, 100), (520, 110), (498, 70)], P["redD"])
         + path("M40,14 Q260,-4 480,14 L480,96 Q260,78 40,96 Z", P["red"])
         + path("M56,26 Q260,10 464,26", None, P["goldL"], 4) + path("M56,84 Q260,68 464,84", None, P["goldL"], 4))
    write_centered(H + "wave-banner", 520, 116, s, "ribbon behind the wave text", "EnemiesManager txtWage")
    write_centered(H + "touch-zone", 160, 160, circle(80, 80, 76, P["white"], None, op=0.0),
                   "transparent hit area", "optional invisible button areas")


def panel(w, h, style="parch", title=False):
    """Wooden frame with parchment (or dark) interior."""
    inner = {"parch": (P["parch"], P["parchD"]), "dark": ("#4a3b2e", "#33271d"), "gold": (P["parch"], P["goldL"]),
             "grey": ("#c8c2b8", "#8d867c")}[style]
    gid, d = grad("l", [(0, inner[0]), (1, inner[1])])
    frame = P["wood"] if style != "gold" else P["gold"]
    frameD = P["woodD"] if style != "gold" else P["goldD"]
    s = rect(8, 14, w - 16, h - 16, 30, P["ink"], None, op=0.3)
    s += rect(6, 6, w - 12, h - 16, 30, frame, INK, 5)
    s += rect(24, 24, w - 48, h - 52, 18, gid, INK, 4)
    s += rect(14, 12, w - 28, 8, 4, P["white"], None, op=0.25)
    for cx, cy in ((22, 22), (w - 22, 22), (22, h - 28), (w - 22, h - 28)):
        s += circle(cx, cy, 9, frameD, INK, 3) + circle(cx - 2, cy - 2, 3, P["white"], None, op=0.5)
    return s, d


def ribbon(w=700, h=130, c=None, cd=None):
    c = c or P["red"]
    cd = cd or P["redD"]
    s = (poly([(0, 34), (80, 24), (80, h - 14), (0, h - 4), (30, h / 2 + 14)], cd)
         + poly([(w, 34), (w - 80, 24), (w - 80, h - 14), (w, h - 4), (w - 30, h / 2 + 14)], cd)
         + path("M50,10 Q%s,-6 %s,10 L%s,%s Q%s,%s 50,%s Z" % (w / 2, w - 50, w - 50, h - 26, w / 2, h - 42, h - 26), c)
         + path("M66,24 Q%s,8 %s,24" % (w / 2, w - 66), None, P["goldL"], 4))
    return s


def panels():
    for name, w, h, style, desc, use in (
            ("panel-large", 1500, 900, "parch", "big screen panel (shop, pets, skills, trophies, stage map)",
             "imgShop, imgPet, imgSkill, imgTrophy, imgLevel"),
            ("panel-detail", 900, 620, "parch", "item detail panel", "img...Detail panels"),
            ("panel-notify", 640, 340, "parch", "message panel", "imgNotifyPanel of every shop"),
            ("panel-pause", 800, 640, "dark", "pause panel (sound sliders, resume, exit)", "LevelManager pauseBackground"),
            ("panel-win", 1000, 760, "gold", "win panel (stars above, buttons below)", "LevelManager imgWin"),
            ("panel-lose", 1000, 760, "grey", "lose panel", "LevelManager imgLose"),
            ("panel-watchad", 760, 300, "parch", "revive offer beside btn-WatchAd", "LevelManager imgWatchAd"),
            ("panel-start", 900, 240, "dark", "level start panel (level name text)", "LevelManager startBackground"),
            ("card", 280, 340, "parch", "item card on a shop page (picture, name, button)", "shop pages"),
            ("tab", 150, 150, "parch", "category tab (150 normal, shown at 180 when chosen)", "imgShop*Category, imgSkillsCategory, imgAbilitiesCategory"),
    ):
        s, d = panel(w, h, style)
        write_centered(PN + name, w, h, s, desc, use, d)
    write_centered(PN + "ribbon-red", 700, 130, ribbon(), "title ribbon (text by the UI)", "panel titles, STAGE title (txtStage)")
    write_centered(PN + "ribbon-gold", 700, 130, ribbon(c=P["gold"], cd=P["goldD"]), "victory title ribbon", "win panel title")
    write_centered(PN + "ribbon-grey", 700, 130, ribbon(c="#8d867c", cd="#5f5850"), "defeat title ribbon", "lose panel title")
    rays = "".join(poly([(0, 0), (450 * math.cos(math.radians(a - 7)), 450 * math.sin(math.radians(a - 7))),
                         (450 * math.cos(math.radians(a + 7)), 450 * math.sin(math.radians(a + 7)))], P["goldL"], None, op=0.45)
                   for a in range(0, 360, 30))
    write_centered(PN + "win-rays", 900, 900, g(rays, t="translate(450,450)"), "golden sunburst behind the win panel (may spin)",
                   "win panel decoration")
    write_centered(PN + "dim", 64, 64, rect(0, 0, 64, 64, 0, P["ink"], None, op=0.55),
                   "translucent dark cover, stretch over the screen", "behind pause/win/lose panels")
    s = rect(0, 0, 280, 340, 22, P["ink"], None, op=0.6) + g(I.lock(), t="translate(140,170) scale(1.4)")
    write_centered(PN + "card-locked", 280, 340, s, "locked overlay over a card",
                   "AttackShopManager btnDisableAttack3..6, btnDisableSpeedBoost ... btnDisableFinal")
    # slider
    write_centered(PN + "slider-track", 400, 30, rect(3, 5, 394, 20, 10, "#1e140d", INK, 3), "slider background", "sound sliders")
    write_centered(PN + "slider-fill", 390, 16, rect(0, 0, 390, 16, 8, P["gold"], None), "slider fill", "sound sliders")
    write_centered(PN + "slider-knob", 56, 56, circle(28, 28, 23, P["goldL"], INK, 4) + circle(28, 28, 9, P["goldD"], None),
                   "slider handle", "sound sliders")


def icons_set():
    items = [
        ("coin", I.coin(), "coin icon"), ("gem", I.gem(), "diamond icon"), ("lock", I.lock(), "lock"),
        ("star-full", I.star(True), "star, earned"), ("star-empty", I.star(False), "star slot, not earned"),
        ("heart", I.heart(), "health"), ("energy", I.ability("Energy"), "energy"), ("exp", I.exp(), "experience"),
        ("attack", I.sword_icon(), "attack"), ("defense", I.shield(), "defence"), ("speed", I.wingboot(), "speed"),
        ("check", I.check(), "owned / equipped tick"), ("video", g(circle(0, 0, 44, P["green"]) + g(I.video(), t="scale(0.8)")), "rewarded video"),
        ("trophy", I.trophy(), "trophy"), ("paw", g(circle(0, 0, 44, P["wood"]) + g(I.paw(), t="scale(0.8)")), "pet shop sign"),
        ("skillbook", I.book(), "skills"), ("flag", I.flag(), "battle / stage map"), ("swords-tab", I.sword_icon(), "swords tab"),
        ("lightning", I.lightning_ball(), "skill 1"), ("icespell", I.ice(), "skill 2"), ("tornado", I.tornado(), "skill 3"),
        ("speedboost", I.speed_lines(), "speed boost"), ("defenseboost", I.fire_shield(), "defence boost"),
        ("final", I.flame(), "final skill"),
        ("sound", g(circle(0, 0, 44, P["wood"]) + g(I.speaker(), t="scale(0.8)")), "sound effects volume"),
        ("music", g(circle(0, 0, 44, P["wood"]) + g(I.music(), t="scale(0.8)")), "music volume"),
    ]
    for n in range(1, 7):
        items.append(("combo%d" % n, g(circle(0, 0, 46, P["redD"]) + g(I.combo(n), t="scale(0.85)")),
                      "combo attack ATTACK%d icon (%s)" % (n, ["Slash", "Slash Up", "Stab", "Triple Stabs", "2 Hands Slash", "Boom"][n - 1])))
    for name, s, desc in items:
        write_centered(IC + name, 100, 100, g(s, t="translate(50,50)"), desc + " (100 px)", "menus, shops, HUD")


def stage_map():
    themes = [  # sky top, sky bottom, far hills, near hills, path
        ("#8fd0f0", "#d6f1fb", "#8cc46a", "#5fa33d", P["dirt"], "meadows"),
        ("#f2b36a", "#fbe3b8", "#c9894a", "#a8683a", "#e3c58c", "autumn woods"),
        ("#f5d07a", "#fff1c4", "#e0b870", "#c9964e", "#f3e2b8", "desert"),
        ("#a9c8e8", "#eef6ff", "#dfe9f2", "#b9cde0", "#ffffff", "snow mountains"),
        ("#5a3d6e", "#d9744a", "#4f2f6e", "#33204a", "#a77dd0", "dark lands"),
    ]
    import random
    for i, (st, sb, fh, nh, pc, name) in enumerate(themes, 1):
        rnd = random.Random(i)
        gid, d = grad("l", [(0, st), (1, sb)])
        s = rect(0, 0, 1920, 1080, 0, gid, None)
        # far range
        pts = [(0, 560)] + [(x, 520 - rnd.randint(0, 160)) for x in range(0, 2001, 160)] + [(1920, 1080), (0, 1080)]
        s += poly(pts, fh, INK, 4)
        if i == 4:
            for x, y in pts[1:-2]:
                s += poly([(x - 40, y + 50), (x, y), (x + 40, y + 50)], P["white"], None)
        s += path("M0,760 C300,640 600,700 900,680 C1250,650 1500,740 1920,690 L1920,1080 L0,1080 Z", nh)
        s += path("M0,760 C300,640 600,700 900,680 C1250,650 1500,740 1920,690", None, INK, 4)
        # winding path through 15 level spots
        s += path("M120,980 C400,900 300,760 600,780 C900,800 800,620 1100,640 C1400,660 1300,880 1600,860 "
                  "C1800,850 1820,720 1800,640", None, INK, 44)
        s += path("M120,980 C400,900 300,760 600,780 C900,800 800,620 1100,640 C1400,660 1300,880 1600,860 "
                  "C1800,850 1820,720 1800,640", None, pc, 34)
        s += path("M120,980 C400,900 300,760 600,780 C900,800 800,620 1100,640 C1400,660 1300,880 1600,860 "
                  "C1800,850 1820,720 1800,640", None, P["white"], 4, op=0.5, stroke_dasharray="16 22")
        # decoration: trees / cacti / rocks / spires
        for k in range(14):
            x = rnd.randint(40, 1880)
            y = rnd.randint(800, 1060)
            if i in (1, 2):
                col = P["greenD"] if i == 1 else rnd.choice([P["fire"], P["redD"], P["gold"]])
                s += rect(x - 5, y - 10, 10, 30, 3, P["woodD"], INK, 3) + circle(x, y - 26, 26, col, INK, 4)
            elif i == 3:
                s += path("M%d,%d l0,-60 q10,-10 20,0 l0,60 Z M%d,%d l-14,0 l0,-20" % (x - 10, y + 10, x - 10, y - 20),
                          "#6aa04a", INK, 3)
            elif i == 4:
                s += poly([(x, y - 70), (x + 30, y + 10), (x - 30, y + 10)], "#3f7a5a", INK, 3) + \
                    poly([(x, y - 70), (x + 14, y - 34), (x - 14, y - 34)], P["white"], None)
            else:
                s += poly([(x, y - 80), (x + 18, y + 10), (x - 18, y + 10)], "#2a1838", INK, 3)
        # stage castle at the end of the road
        cx, cy = 1800, 620
        s += rect(cx - 70, cy - 90, 140, 100, 4, P["stone"], INK, 4)
        for dx in (-70, 30):
            s += rect(cx + dx, cy - 140, 40, 150, 3, P["stoneL"], INK, 4)
            s += poly([(cx + dx - 8, cy - 140), (cx + dx + 20, cy - 190), (cx + dx + 48, cy - 140)], P["red"], INK, 4)
        s += path("M%d,%d l0,-40 q20,-20 40,0 l0,40 Z" % (cx - 20, cy + 10), P["woodD"], INK, 4)
        write(SM + "bg-stage%d" % i, (0, 0, 1920, 1080), s, "stage %d map background (%s), road for 15 level buttons" % (i, name),
              "UILevelsManager imgStage%d background" % i, d, pivot=(960, 540))
    s = (circle(65, 68, 56, P["ink"], None, op=0.3) + circle(65, 62, 56, P["gold"], INK, 5)
         + circle(65, 62, 44, P["red"], INK, 3) + path("M35,44 Q65,26 95,44", None, P["white"], 5, op=0.35))
    write_centered(SM + "level-button", 130, 130, s, "level button disc (number text by the UI)",
                   "stage panel children")
    s = circle(65, 62, 56, "#3b2d22", INK, 5, op=0.92) + g(I.lock(), t="translate(65,62) scale(0.9)")
    write_centered(SM + "level-lock", 130, 130, s, "lock cover over a level button", "level button child 1")
    write_centered(SM + "level-star", 44, 44, g(I.star(True), t="translate(22,22) scale(0.5)"), "small star of a level's star row",
                   "level button child 2, its children 0-2")
    write_centered(SM + "level-star-empty", 44, 44, g(I.star(False), t="translate(22,22) scale(0.5)"),
                   "empty star slot behind the star row", "level button")
    write_centered(SM + "stage-title", 700, 130, ribbon(), "ribbon behind txtStage", "UILevelsManager txtStage")
    # win panel stars (big)
    write_centered(SM + "win-star", 200, 200, g(I.star(True), t="translate(100,104) scale(2.2)"), "big star of the win panel",
                   "StarsController animation")
    write_centered(SM + "win-star-empty", 200, 200, g(I.star(False), t="translate(100,104) scale(2.2)"),
                   "big empty star slot of the win panel", "StarsController")


def trophies():
    colors = [("#d08a4a", "#9a5e2a"), (P["steel"], P["steelD"]), ("#6bc0e0", "#3a8aaa"), (P["purpleL"], P["purple"]),
              (P["redL"], P["red"])]
    for s_i, (c, cd) in enumerate(colors, 1):
        for kind in ("normal", "hard"):
            body = ""
            if kind == "hard":
                body += poly(star_pts(0, -6, 100, 70, 12), P["goldL"], None, op=0.55)
                cc, ccd = P["gold"], P["goldD"]
            else:
                cc, ccd = c, cd
            body += g(I.trophy(cc, ccd), t="scale(2.4)")
            body += circle(0, -38, 20, c if kind == "hard" else P["white"], INK, 4)
            body += g(I.star(True, 12), t="translate(0,-38)") if kind == "hard" else g(
                poly([(0, -12), (10, 6), (-10, 6)], cd, INK, 3), t="translate(0,-38)")
            write_centered(TR + "trophy%d-%s" % (s_i, kind), 240, 260, g(body, t="translate(120,140)"),
                           "stage %d %s trophy" % (s_i, kind),
                           "trophy screen")
    s = g(g(I.trophy("#3b2d22", "#2b1d14"), t="scale(2.4)") + g(I.lock(), t="translate(0,20) scale(1)"), t="translate(120,140)")
    write_centered(TR + "trophy-locked", 240, 260, g(rect(0, 0, 240, 260, 30, P["ink"], None, op=0.55)) + s,
                   "overlay: trophy not won yet", "imgTrophy<s>NormalDisable / HardDisable")


def loading():
    gid, d = grad("l", [(0, "#3b2550"), (0.55, "#d9744a"), (1, "#ffd08a")])
    s = rect(0, 0, 1920, 1080, 0, gid, None)
    s += circle(1400, 720, 160, P["fireY"], None, op=0.9)
    s += path("M0,820 C400,740 700,800 1000,760 C1300,720 1600,800 1920,770 L1920,1080 L0,1080 Z", "#4f2f6e", None)
    # castle silhouette
    cs = "#2b1d14"
    s += rect(760, 560, 400, 280, 0, cs, None)
    for x in (700, 880, 1100):
        s += rect(x, 460 if x != 880 else 380, 120 if x != 880 else 160, 400, 0, cs, None)
        s += poly([(x - 14, 460 if x != 880 else 380), (x + (60 if x != 880 else 80), 360 if x != 880 else 260),
                   (x + (134 if x != 880 else 174), 460 if x != 880 else 380)], cs, None)
    for x in range(760, 1160, 40):
        s += rect(x, 540, 24, 24, 0, cs, None)
    s += path("M0,900 C500,860 1400,880 1920,860 L1920,1080 L0,1080 Z", "#1e140d", None)
    write(LD + "loading-bg", (0, 0, 1920, 1080), s, "loading screen background: castle at sunset",
          "LoadingScreen / UILevelsManager imgLoadBG", d, pivot=(960, 540))
    gid, d2 = grad("l", [(0, "#5a4636"), (1, "#3b2d22")])
    s = rect(4, 4, 952, 60, 28, gid, INK, 5) + rect(24, 16, 912, 36, 16, "#1e140d", None)
    write_centered(LD + "loadbar-frame", 960, 68, s, "loading bar frame; fill 912 x 36 at (24,16)", "imgLoadBar back", d2)
    gid, d3 = grad("l", [(0, P["goldL"]), (1, P["goldD"])])
    write_centered(LD + "loadbar-fill", 912, 36, rect(0, 0, 912, 36, 16, gid, None) + rect(12, 5, 888, 9, 4, P["white"], None, op=0.4),
                   "loading bar fill (fill amount, left to right)", "imgLoadBar", d3)
    # emblem: shield with a castle and crossed swords
    s = g(g(I.sword_icon(), t="rotate(-70) scale(2.4)") + g(I.sword_icon(), t="scale(-1,1) rotate(-70) scale(2.4)")
          + g(I.shield(P["red"], P["redL"]), t="scale(3)")
          + rect(-40, -10, 80, 60, 2, P["stoneL"], INK, 4) + rect(-52, -40, 30, 90, 2, P["stoneL"], INK, 4)
          + rect(22, -40, 30, 90, 2, P["stoneL"], INK, 4) + path("M-12,50 l0,-26 q12,-14 24,0 l0,26 Z", P["woodD"], INK, 4)
          + poly(star_pts(0, -62, 22, 10), P["goldL"], INK, 3), t="translate(200,200)")
    write_centered(LD + "emblem", 400, 400, s, "game emblem (no text)", "loading screen, kingdom title")


def build():
    buttons()
    hud()
    panels()
    icons_set()
    stage_map()
    trophies()
    loading()
