"""Renders assembled characters from content/Graphic/Rigs/*.json and the SVG parts into PNGs."""
import os
import subprocess
import sys

import rigs

K = "Graphic/Characters/Knight/"

VIEWS = {
    "knight": dict(box=(-200, -230, 400, 360), poses=[
        {}, {"upperRightArm": 140, "lowerRightArm": -30, "sword": 20, "upperLeftLeg": 25, "upperRightLeg": -25,
             "lowerRightLeg": 20},
        {}, {}],
        swaps=[None, None,
               {"head": K + "Helmets/helmet4", "body": K + "Armors/armor4", "upperLeftArm": K + "Armors/upper_arm4",
                "upperRightArm": K + "Armors/upper_arm4", "lowerLeftArm": K + "Gloves/glove3",
                "lowerRightArm": K + "Gloves/glove3", "leftHand": K + "Gloves/left_hand3", "rightHand": K + "Gloves/right_hand3",
                "upperLeftLeg": K + "Boots/upper_leg3", "upperRightLeg": K + "Boots/upper_leg3",
                "lowerLeftLeg": K + "Boots/boot3", "lowerRightLeg": K + "Boots/boot3", "sword": K + "Swords/sword7"},
               {"head": K + "Helmets/helmet7", "body": K + "Armors/armor5", "upperLeftArm": K + "Armors/upper_arm5",
                "upperRightArm": K + "Armors/upper_arm5", "lowerLeftArm": K + "Gloves/glove5",
                "lowerRightArm": K + "Gloves/glove5", "leftHand": K + "Gloves/left_hand5", "rightHand": K + "Gloves/right_hand5",
                "upperLeftLeg": K + "Boots/upper_leg5", "upperRightLeg": K + "Boots/upper_leg5",
                "lowerLeftLeg": K + "Boots/boot5", "lowerRightLeg": K + "Boots/boot5", "sword": K + "Swords/sword8"}],
        hides=[(), ("wingFront", "wingBack"), (), ("wingFront", "wingBack")],
        shows=[(), ("backArm",), (), ("backArm",)]),
}
for _k in ("melee", "melee2", "melee3", "thrower", "patroller", "trooper", "rammer"):
    VIEWS["enemy-" + _k] = dict(box=(-200, -300, 400, 380), poses=[{}, {"armFront": -90, "legFront": 20, "legBack": -20}])
VIEWS["enemy-melee"]["shows"] = [("parachute",), ()]
VIEWS["enemy-rider"] = dict(box=(-200, -260, 400, 340), poses=[{}, {"skeletonArm": -100, "mountLegFrontFront": 30,
                                                                    "mountLegFrontRear": -30}])
VIEWS["castle"] = dict(box=(-360, -720, 720, 740), poses=[{}, {}], hides=[("stage1", "stage2", "stage3"), ()])
VIEWS["princess"] = dict(box=(-80, -140, 160, 230), poses=[{}, {"armFront": -140}])
VIEWS["pig"] = dict(box=(-120, -130, 240, 190), poses=[{}, {"legFrontFront": 30, "legFrontRear": -30}])
for _b in ("petshop", "armory", "skillhall", "trophyhall", "battlegate"):
    VIEWS["kingdom-" + _b] = dict(box=(-300, -640, 600, 660), poses=[{}])
for _p in ("hecky", "mouse", "gecko", "turty", "gori", "gorig"):
    VIEWS["pet-" + _p] = dict(box=(-130, -180, 290, 230), poses=[{}, {"legFront": 25, "legBack": -25, "armFront": -80}])
VIEWS["siege-tower"] = dict(box=(-260, -740, 520, 760), poses=[{}])


def main(out_dir, only=None):
    os.makedirs(out_dir, exist_ok=True)
    names = sorted(f[:-5] for f in os.listdir(os.path.join(rigs.lib.GRAPHIC, "Rigs")) if f.endswith(".json"))
    for name in names:
        if only and name not in only:
            continue
        v = VIEWS.get(name, {})
        box = v.get("box", (-300, -300, 600, 420))
        poses = v.get("poses", [{}])
        svg = rigs.preview_svg(name, box, poses, swaps=v.get("swaps"), hides=v.get("hides"), shows=v.get("shows"),
                              mark="--mark" in sys.argv)
        fn = os.path.join(out_dir, "rig-%s.svg" % name)
        open(fn, "w").write(svg)
        subprocess.run(["rsvg-convert", fn, "-o", fn[:-4] + ".png"], check=True)
        print(fn[:-4] + ".png")


def scene_preview(out_dir):
    """Each background theme stacked as the level shows it: sky, far, mid, ground, castle, knight."""
    import rigs as R
    cells = []
    themes = ["Kingdom", "Stage1", "Stage2", "Stage3", "Stage4", "Stage5"]
    for i, t in enumerate(themes):
        b = "Graphic/Backgrounds/%s/" % t
        parts = []
        for res, x, y in ((b + "sky", 0, 0), (b + "far", -240, 1080 - 640 - 250), (b + "mid", -240, 1080 - 520 - 200),
                          (b + "ground", -240, 1080 - 300)):
            (x0, y0, w, h), inner = R.load(res)
            parts.append('<svg x="%d" y="%d" width="%s" height="%s" viewBox="%s %s %s %s">%s</svg>' % (x, y, w, h, x0, y0, w, h, inner))
        rig = R.load_rig("castle" if t != "Kingdom" else "kingdom-armory")
        parts.append('<g transform="translate(960,%d)">%s</g>' % (1080 - 260, R.compose(rig)))
        kr = R.load_rig("knight")
        parts.append('<g transform="translate(560,%d) scale(0.9)">%s</g>' % (1080 - 260 - 98 * 0.9, R.compose(kr, hide=("backArm",))))
        cells.append('<g transform="translate(%d,%d) scale(0.5)"><svg width="1920" height="1080" viewBox="0 0 1920 1080">%s</svg></g>'
                     % ((i % 2) * 970, (i // 2) * 550, "".join(parts)))
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="1930" height="1640">%s</svg>' % "".join(cells)
    fn = os.path.join(out_dir, "scenes.svg")
    open(fn, "w").write(svg)
    subprocess.run(["rsvg-convert", fn, "-o", fn[:-4] + ".png"], check=True)
    print(fn[:-4] + ".png")


def mock_level(out_dir, width=1280):
    """A made-up level frame at phone size: scenery, castle, princess, knight, enemies, tower, pig, digits and the HUD."""
    import rigs as R
    G = "Graphic/"

    def spr(res, x, y, s=1.0, center=True):
        (x0, y0, w, h), inner = R.load(res)
        px, py = (w / 2, h / 2) if center else (-x0, -y0)
        return ('<g transform="translate(%s,%s) scale(%s)"><svg x="%s" y="%s" width="%s" height="%s" viewBox="%s %s %s %s" '
                'overflow="visible">%s</svg></g>' % (x, y, s, -px, -py, w, h, x0, y0, w, h, inner))

    def rig(name, x, y, s, flip=False, **kw):
        sx = -s if flip else s
        return '<g transform="translate(%s,%s) scale(%s,%s)">%s</g>' % (x, y, sx, s, R.compose(R.load_rig(name), **kw))

    gy = 1080 - 200  # ground line in reference pixels
    b = G + "Backgrounds/Stage1/"
    out = [spr(b + "sky", 960, 540)]
    for res, top in ((b + "far", gy - 560), (b + "mid", gy - 440)):
        (x0, y0, w, h), inner = R.load(res)
        out.append('<svg x="-240" y="%d" width="%d" height="%d" viewBox="%s %s %s %s">%s</svg>' % (top, w, h, x0, y0, w, h, inner))
    (x0, y0, w, h), inner = R.load(b + "ground")
    out.append('<svg x="-240" y="%d" width="%d" height="%d" viewBox="%s %s %s %s">%s</svg>' % (gy - 40, w, h, x0, y0, w, h, inner))
    out.append(spr(G + "Backgrounds/cloud-1", 400, 160, 0.8) + spr(G + "Backgrounds/cloud-2", 1300, 120, 0.6))
    out.append(rig("castle", 960, gy, 0.8))
    out.append(rig("princess", 1010, gy - 330 * 0.8 - 70 * 0.8, 0.8))
    out.append(rig("siege-tower", 1640, gy, 0.6, hide=("trooper1", "trooper2")))
    out.append(rig("enemy-trooper", 1640 - 36, gy - 620 * 0.6, 0.6))
    out.append(rig("enemy-trooper", 1640 + 42, gy - 620 * 0.6, 0.6))
    out.append(rig("enemy-melee", 300, gy - 64 * 0.6, 0.6, flip=True))
    out.append(rig("enemy-melee", 180, gy - 380, 0.6, flip=True, show=("parachute",)))
    out.append(rig("enemy-rammer", 1380, gy - 64 * 1.25 * 0.6, 0.75))
    out.append(rig("enemy-rider", 80, gy - 64 * 0.7, 0.7, flip=True))
    out.append(rig("pig", 700, gy - 50, 0.6))
    out.append(rig("pet-gori", 470, gy - 30 * 0.6, 0.6, flip=True))
    out.append(rig("knight", 560, gy - 98 * 0.55, 0.55, flip=True, hide=("backArm",)))
    out.append(spr(G + "Effects/hit-a", 380, gy - 120, 0.6) + spr(G + "Effects/blood", 370, gy - 110, 0.5))
    out.append(spr(G + "Effects/Numbers/Number2", 330, gy - 220, 0.5) + spr(G + "Effects/Numbers/Number5", 360, gy - 220, 0.5))
    out.append(spr(G + "Items/golden-coin", 820, gy - 14, 0.7) + spr(G + "Items/silver-coin", 860, gy - 12, 0.7))
    out.append(spr(G + "Effects/lightning-ball", 1200, gy - 90, 0.7))
    out.append(spr(G + "UI/HUD/minibar-frame", 300, gy - 150, 0.8) + spr(G + "UI/HUD/minibar-fill-red", 296, gy - 150, 0.8))
    # HUD
    U = G + "UI/"
    out.append(spr(U + "HUD/portrait", 100, 100, 0.9))
    for i, fill in enumerate(("health", "energy", "exp")):
        out.append(spr(U + "HUD/bar-frame", 400, 60 + i * 46, 0.85) + spr(U + "HUD/bar-fill-" + fill, 400 + 0.85 * 10, 60 + i * 46, 0.85))
    out.append(spr(U + "HUD/level-badge", 160, 160, 0.8) + spr(U + "HUD/wave-banner", 960, 70, 0.8))
    out.append(spr(U + "Buttons/btn-Pause", 1840, 80) + spr(U + "HUD/coin-plate", 1640, 80, 0.9))
    out.append(spr(U + "Buttons/btn-MoveLeft", 130, 960) + spr(U + "Buttons/btn-MoveRight", 320, 960))
    out.append(spr(U + "Buttons/btn-Attack", 1790, 950) + spr(U + "Buttons/btn-Jump", 1600, 990))
    out.append(spr(U + "Buttons/btn-cannon", 1820, 780))
    for i, name in enumerate(("Skill1", "SpeedBoost", "Skill2", "DefenseBoost", "Skill3", "Final")):
        x, y = 1000 + i * 125, 1000 if i % 2 == 0 else 870
        x = 1040 + (i // 2) * 150 + (i % 2) * 60
        out.append(spr(U + "Buttons/btn-" + name, x, y, 0.75))
    out.append(spr(U + "Buttons/btn-Cover-140", 1040, 1000, 0.75))
    h = int(width * 1080 / 1920)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 1920 1080">%s</svg>' % (width, h, "".join(out)))
    fn = os.path.join(out_dir, "mock-level.svg")
    open(fn, "w").write(svg)
    subprocess.run(["rsvg-convert", fn, "-o", fn[:-4] + ".png"], check=True)
    print(fn[:-4] + ".png")


def mock_shop(out_dir, width=1280):
    """The equipment shop screen over the kingdom, at phone size, to judge cards, tabs and pictures."""
    import rigs as R
    U = "Graphic/UI/"

    def spr(res, x, y, s=1.0):
        (x0, y0, w, h), inner = R.load(res)
        return ('<g transform="translate(%s,%s) scale(%s)"><svg x="%s" y="%s" width="%s" height="%s" viewBox="%s %s %s %s">%s</svg></g>'
                % (x, y, s, -w / 2, -h / 2, w, h, x0, y0, w, h, inner))

    out = [spr("Graphic/Backgrounds/Kingdom/sky", 960, 540), spr(U + "Panels/dim", 960, 540, 30)]
    out.append(spr(U + "Panels/panel-large", 960, 560))
    out.append(spr(U + "Panels/ribbon-red", 960, 130))
    for i, tab in enumerate(("swords", "helmets", "armors", "boots", "gloves")):
        s = 1.2 if i == 1 else 1.0
        out.append(spr(U + "Panels/tab", 420 + i * 180, 250, s) + spr(U + "Shop/tab-" + tab, 420 + i * 180, 250, s))
    for i in range(4):
        x = 480 + i * 320
        out.append(spr(U + "Panels/card", x, 620) + spr(U + "Shop/helmet%d" % (i + 1), x, 580))
        out.append(spr(U + "Buttons/btn-Wide-" + ("wood" if i else "green"), x, 735, 0.9))
    out.append(spr(U + "Panels/card-locked", 480 + 3 * 320, 620))
    out.append(spr(U + "Buttons/btn-Close", 1660, 150) + spr(U + "HUD/coin-plate", 300, 150))
    h = int(width * 1080 / 1920)
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 1920 1080">%s</svg>' % (width, h, "".join(out))
    fn = os.path.join(out_dir, "mock-shop.svg")
    open(fn, "w").write(svg)
    subprocess.run(["rsvg-convert", fn, "-o", fn[:-4] + ".png"], check=True)
    print(fn[:-4] + ".png")


if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    main(args[0] if args else "/tmp/art-preview", set(args[1:]) or None)
    if len(args) <= 1:
        scene_preview(args[0] if args else "/tmp/art-preview")
        mock_level(args[0] if args else "/tmp/art-preview")
        mock_shop(args[0] if args else "/tmp/art-preview")
