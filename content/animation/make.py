#!/usr/bin/env python3
"""Writes the animator controllers of every character (content/animation/*.controller.json).

Poses are written as changes from the rig's rest pose (content/Graphic/Rigs/*.json) or, for arms
that swing weapons, as directions in the body's frame, so the files stay right if the art moves a
joint. Run: python3 content/animation/make.py
Angles: degrees counter-clockwise; the characters face left, so "forward" is -x (180 deg) and a
hanging limb swings forward with a negative rotation.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)

# Group objects the rig builder adds (game/scenes/RigBuilder.cpp keeps the same table).
GROUPS = {
    "knight": [("wings", ["wingFront", "wingBack"])],
    "siege-tower": [
        ("woods", ["backWall", "postLeft", "postRight", "brace", "plank1", "plank2", "plank3", "platform", "battlement"]),
        ("circles", ["circle1", "circle2", "flag"]),
        ("spikes", ["spike1", "spike2"]),
        ("wheels", ["wheel1", "wheel2"]),
        ("troopers", ["trooper1", "trooper2"]),
    ],
    "enemy-rider": [
        ("alienMonster", ["mountLegBackRear", "mountLegBackFront", "mountTail", "mountBody", "mountLegFrontRear",
                          "mountLegFrontFront"]),
        ("skeletonWarrior", ["skeletonBody"]),
    ],
}

# Where the knight scene puts the swoosh picture in the body's frame (in front of the shoulder).
SWOOSH_AT = (-0.3, 0.7)


class Rig:
    def __init__(self, name, path=None, empty=False):
        """A rig file's parts; `empty` for a single object that animates itself (bird, mood icon)."""
        path = path or os.path.join(CONTENT, "Graphic", "Rigs", name + ".json")
        data = {"parts": []}
        if not empty:
            with open(path) as f:
                data = json.load(f)
        self.name = name
        self.parts = {}
        for p in data["parts"]:
            self.parts[p["name"]] = dict(parent=p["parent"], pos=tuple(p["localPosition"]),
                                         rot=p.get("restRotationDeg", 0), sprite=p["sprite"])
        if name == "knight":
            sword = self.parts.pop("sword")
            self.parts["swords"] = dict(sword, sprite="")
            for n in range(1, 9):
                self.parts["sword%d" % n] = dict(parent="swords", pos=(0, 0), rot=0,
                                                 sprite=sword["sprite"][:-1] + str(n))
        if name == "knight":
            # Added by the knight's scene builder (game/scenes/SceneCommon.cpp), not the art.
            self.parts["swordTrail"] = dict(parent="body", pos=(0, 0), rot=0, sprite="")
            self.parts["swoosh"] = dict(parent="swordTrail", pos=SWOOSH_AT, rot=0, sprite="")
        for group, members in GROUPS.get(name, []):
            first = self.parts[members[0]]
            self.parts[group] = dict(parent=first["parent"], pos=(0, 0), rot=0, sprite="")
            for m in members:
                self.parts[m]["parent"] = group

    def path(self, part):
        if part == "":
            return ""
        names = [part]
        while self.parts[names[-1]]["parent"] != "root":
            names.append(self.parts[names[-1]]["parent"])
        return "/".join(reversed(names))

    def rel(self, part, base):
        """Path of `part` from the object that carries the animator (`base`, "" = the rig root)."""
        p = self.path(part)
        if base == "":
            return p
        b = self.path(base)
        if p == b:
            return ""
        assert p.startswith(b + "/"), (part, base)
        return p[len(b) + 1:]


def r3(v):
    v = round(v, 3)
    return 0.0 if v == 0 else v


class Clip:
    def __init__(self, rig, length, loop, base=""):
        self.rig, self.length, self.loop, self.base = rig, length, loop, base
        self.tracks = []

    def _keys(self, keys, fn):
        out = []
        for t, v in sorted(keys, key=lambda k: k[0]):
            assert 0 <= t <= self.length + 1e-9, (t, self.length)
            out.append({"t": r3(t), "value": fn(v)})
        return out

    def _add(self, part, prop, keys, interp=None):
        tr = {"path": self.rig.rel(part, self.base) if part != "" else "", "property": prop, "keys": keys}
        if interp:
            tr["interpolation"] = interp
        self.tracks.append(tr)
        return self

    def rot(self, part, keys):
        """Rotation as a change from the rest rotation."""
        rest = self.rig.parts[part]["rot"] if part else 0
        return self._add(part, "rotation", self._keys(keys, lambda d: r3(rest + d)))

    def rot_abs(self, part, keys):
        return self._add(part, "rotation", self._keys(keys, lambda d: r3(d)))

    def pos(self, part, keys):
        """Position as an offset from the rest position."""
        rest = self.rig.parts[part]["pos"] if part else (0, 0)
        return self._add(part, "position", self._keys(keys, lambda d: [r3(rest[0] + d[0]), r3(rest[1] + d[1])]))

    def scale(self, part, keys):
        return self._add(part, "scale", self._keys(keys, lambda s: [r3(s[0]), r3(s[1])]))

    def active(self, part, keys):
        return self._add(part, "active", self._keys(keys, bool))

    def sprite(self, part, keys):
        return self._add(part, "sprite", self._keys(keys, str))

    def collider(self, part, keys):
        return self._add(part, "colliderEnabled", self._keys(keys, bool))

    def wave(self, part, prop, amp, period_frac=1.0, phase=0.0, offset=0.0, n=8, axis=None):
        """A sampled sine over the clip (closed for loops): rotation change, or position offset along axis."""
        keys = []
        for i in range(n + 1):
            t = self.length * i / n
            v = offset + amp * math.sin(2 * math.pi * (i / n) / period_frac + phase)
            keys.append((t, v))
        if prop == "rot":
            return self.rot(part, keys)
        if prop == "pos":
            ax = axis or (0, 1)
            return self.pos(part, [(t, (ax[0] * v, ax[1] * v)) for t, v in keys])
        raise ValueError(prop)

    def json(self):
        return {"length": r3(self.length), "loop": self.loop, "tracks": self.tracks}


def arm(clip, upper, lower, times, dir_upper, dir_lower, blade=None, weapon=None, weapon_up=90):
    """Keys a two-bone arm by the directions (degrees, body frame, unwrapped) its bones point
    to; with `weapon`, also the held weapon by the direction its blade points."""
    ku, kl, kw = [], [], []
    for i, t in enumerate(times):
        du, dl = dir_upper[i], dir_lower[i]
        ku.append((t, du + 90))
        kl.append((t, dl - du))
        if weapon:
            kw.append((t, blade[i] - weapon_up - (dl + 90)))
    clip.rot_abs(upper, ku)
    if lower:
        clip.rot_abs(lower, kl)
    if weapon:
        clip.rot_abs(weapon, kw)


def one_arm(clip, part, times, dirs, weapon=None, blades=None, weapon_up=90):
    """A one-bone arm (the enemies') by direction, with an optional held weapon."""
    clip.rot_abs(part, [(t, d + 90) for t, d in zip(times, dirs)])
    if weapon:
        clip.rot_abs(weapon, [(t, b - weapon_up - (d + 90)) for t, d, b in zip(times, dirs, blades)])


def rotate_about(point, vec, deg):
    a = math.radians(deg)
    x, y = vec[0] - point[0], vec[1] - point[1]
    return (point[0] + x * math.cos(a) - y * math.sin(a), point[1] + x * math.sin(a) + y * math.cos(a))


def fall_over(clip, rig, parts, times, angles, drop, pivot=(0, 0), shift_x=0.0):
    """Tips a set of root-level parts over as one body about `pivot` (root frame) while the
    whole falls by `drop`; angles and drops per time."""
    for part in parts:
        rest = rig.parts[part]["pos"]
        kp, kr = [], []
        for t, a, d in zip(times, angles, drop):
            p = rotate_about(pivot, rest, a)
            kp.append((t, (p[0] - rest[0] + shift_x * (a / angles[-1] if angles[-1] else 0), p[1] - rest[1] - d)))
            kr.append((t, a))
        clip.pos(part, kp)
        clip.rot(part, kr)


# ---------------------------------------------------------------------------------------------
# Controllers


class Controller:
    def __init__(self, name, params, default):
        self.name = name
        self.params = params  # list of (name, type)
        self.default = default
        self.states = []
        self.transitions = []

    def state(self, name, clip=None, length=None, loop=False, speed=None):
        s = {"name": name}
        if clip is not None:
            s["clip"] = clip.json()
        else:
            s["length"] = length
            s["loop"] = loop
        if speed:
            s["speed"] = speed
        self.states.append(s)

    def tr(self, frm, to, conds=(), duration=0.0, exit_time=None, self_ok=False):
        t = {"from": frm, "to": to}
        if conds:
            t["conditions"] = [self._cond(c) for c in conds]
        if exit_time is not None:
            t["exitTime"] = exit_time
        if duration:
            t["duration"] = duration
        if self_ok:
            t["canTransitionToSelf"] = True
        self.transitions.append(t)

    def _cond(self, c):
        # "isX" / "!isX" for bools, ("param", "op", value) otherwise
        if isinstance(c, str):
            if c.startswith("!"):
                return {"param": c[1:], "value": False}
            return {"param": c}
        p, op, v = c
        return {"param": p, "op": op, "value": v}

    def json(self):
        types = {"bool": "bool", "int": "int", "float": "float", "trigger": "trigger"}
        return {
            "parameters": [{"name": n, "type": types[t]} for n, t in self.params],
            "defaultState": self.default,
            "states": self.states,
            "transitions": self.transitions,
        }

    def write(self):
        path = os.path.join(HERE, self.name + ".controller.json")
        with open(path, "w") as f:
            json.dump(self.json(), f, indent=1)
            f.write("\n")


# ---------------------------------------------------------------------------------------------
# The knight

KNIGHT_SWORD_ARM = ("upperRightArm", "lowerRightArm", "swords")
# Rest directions of the sword arm in the body frame (upper, fore, blade).
K_REST = (-100, -155, 120)


def knight_sword_pose(clip, times, poses):
    """poses: list of (upperDir, foreDir, bladeDir)."""
    u, l, w = KNIGHT_SWORD_ARM
    arm(clip, u, l, times, [p[0] for p in poses], [p[1] for p in poses], weapon=w,
        blade=[p[2] for p in poses])


def knight_free_arm(clip, times, dirs_upper, dirs_lower):
    arm(clip, "upperLeftArm", "lowerLeftArm", times, dirs_upper, dirs_lower)


def knight_legs_stance(clip, times, left, right):
    """left/right: list of (thighChange, kneeChange)."""
    clip.rot("upperLeftLeg", [(t, v[0]) for t, v in zip(times, left)])
    clip.rot("lowerLeftLeg", [(t, v[1]) for t, v in zip(times, left)])
    clip.rot("upperRightLeg", [(t, v[0]) for t, v in zip(times, right)])
    clip.rot("lowerRightLeg", [(t, v[1]) for t, v in zip(times, right)])


def sword_trigger(clip, on, off):
    keys = [(0, False)]
    if on > 0:
        keys.append((on, True))
    else:
        keys[0] = (0, True)
    keys.append((off, False))
    clip.collider("swords", keys)


# The swoosh picture's crescent runs from its tail (53 deg from its centre, faded) over the
# front to its bright head (231 deg); mirrored upside down the head is at 129 deg.
SWOOSH_HEAD, SWOOSH_HEAD_MIRRORED = 231, 129


def swoosh(clip, times, poses, on, off, size=1.35, squash=1.0, turn=None, shift=None):
    """Shows the sword trail's swoosh from `on` to `off` only (late in the sweep, lingering a
    little after it), turned so its head follows the blade; a falling blade angle shows it
    mirrored. `size` reaches it out along the blade; `squash`, a fixed `turn` and `shift` keys
    (position offsets) shape it for a stroke without an arc."""
    clip.active("swoosh", [(0, False), (on, True), (off, False)])
    blade = [p[2] for p in poses]

    def at(t):
        for i in range(len(times) - 1):
            if times[i] <= t <= times[i + 1]:
                f = (t - times[i]) / (times[i + 1] - times[i])
                return blade[i] + f * (blade[i + 1] - blade[i])
        return blade[-1]

    # The sweep the trail belongs to: the pose segment running at `on`.
    i = max(k for k in range(len(times) - 1) if times[k] <= on)
    falling = blade[i + 1] < blade[i]
    head = SWOOSH_HEAD_MIRRORED if falling else SWOOSH_HEAD
    keys = [(on, at(on) - head)]
    if times[i + 1] < off:
        keys.append((times[i + 1], blade[i + 1] - head))
    if turn is not None:
        keys = [(on, turn)]
    clip.rot("swoosh", keys)
    clip.scale("swoosh", [(on, (size, (-size if falling else size) * squash))])
    if shift:
        clip.pos("swoosh", shift)


def knight():
    rig = Rig("knight")
    c = Controller("knight", [
        ("verticalSpeed", "float"), ("isRunning", "bool"), ("isJumping", "bool"), ("isAttacking", "bool"),
        ("comboCount", "int"), ("isUsingSkill", "bool"), ("isUsingBuff", "bool"), ("isUsingFinalSkill", "bool"),
        ("isDead", "bool")], "Idle")

    # Idle: breathing, the sword held up in front.
    idle = Clip(rig, 1.6, True)
    idle.wave("body", "pos", 0.018, phase=math.pi / 2, offset=-0.018)
    idle.wave("head", "rot", 2.0)
    idle.wave("upperRightArm", "rot", 3.0, phase=math.pi)
    idle.wave("upperLeftArm", "rot", 4.0)
    idle.collider("swords", [(0, False)])
    c.state("Idle", idle)

    # Run: thighs swing in opposite phase, knees bend on the back swing, arms counter-swing.
    run = Clip(rig, 0.5, True)
    n = 8
    times = [run.length * i / n for i in range(n + 1)]
    lt, lk, rt, rk, la, ra, bob = [], [], [], [], [], [], []
    for i in range(n + 1):
        ph = 2 * math.pi * i / n
        thl = -34 * math.cos(ph)          # forward (negative) at 0
        thr = 34 * math.cos(ph)
        lt.append(thl)
        rt.append(thr)
        lk.append(8 + 55 * max(0.0, math.sin(ph)))           # lifting behind
        rk.append(8 + 55 * max(0.0, math.sin(ph + math.pi)))
        la.append(-0.9 * thl)
        ra.append(-0.25 * thr)
        bob.append(0.045 * math.cos(2 * ph) - 0.02)
    run.rot("upperLeftLeg", list(zip(times, lt)))
    run.rot("lowerLeftLeg", list(zip(times, lk)))
    run.rot("upperRightLeg", list(zip(times, rt)))
    run.rot("lowerRightLeg", list(zip(times, rk)))
    run.rot("upperLeftArm", list(zip(times, la)))
    run.rot("lowerLeftArm", [(t, -25) for t in (0, run.length)])
    run.rot("upperRightArm", list(zip(times, ra)))
    run.pos("body", [(t, (0, b)) for t, b in zip(times, bob)])
    run.rot("body", [(0, 7), (run.length, 7)])
    run.wave("head", "rot", 2.5, period_frac=0.5)
    run.collider("swords", [(0, False)])
    c.state("Run", run)

    # Jump: the take-off crouch (the lift-off comes 0.215 s after the press), then tucked legs.
    jump = Clip(rig, 0.5, False)
    jt = [0, 0.12, 0.215, 0.32, 0.5]
    jump.pos("body", [(0, (0, 0)), (0.12, (0, -0.14)), (0.215, (0, -0.1)), (0.32, (0, 0.04)), (0.5, (0, 0.02))])
    jump.rot("body", [(0, 0), (0.12, 12), (0.32, -4), (0.5, 0)])
    knight_legs_stance(jump, jt, [(0, 0), (-45, 70), (-30, 40), (-55, 85), (-40, 70)],
                       [(0, 0), (-25, 55), (-10, 25), (-20, 60), (-15, 50)])
    knight_free_arm(jump, jt, [-105, -80, -120, -215, -200], [-125, -100, -150, -220, -215])
    jump.rot("upperRightArm", [(0, 0), (0.12, 15), (0.32, -35), (0.5, -25)])
    jump.collider("swords", [(0, False)])
    c.state("Jump", jump)

    # Fall: a slow glide, legs hanging apart, free arm out.
    fall = Clip(rig, 0.8, True)
    fall.wave("upperLeftLeg", "rot", 5, offset=-22)
    fall.wave("lowerLeftLeg", "rot", 5, phase=1, offset=30)
    fall.wave("upperRightLeg", "rot", 5, phase=math.pi, offset=14)
    fall.wave("lowerRightLeg", "rot", 5, phase=math.pi + 1, offset=35)
    fall.wave("upperLeftArm", "rot", 6, offset=-70)
    fall.rot("lowerLeftArm", [(0, -20), (fall.length, -20)])
    fall.wave("upperRightArm", "rot", 4, phase=math.pi, offset=-20)
    fall.rot("body", [(0, 4), (fall.length, 4)])
    fall.collider("swords", [(0, False)])
    c.state("Fall", fall)

    # The combo steps: the sword arm by (upper, fore, blade) directions; the trigger is on
    # during the cutting part of each swing only.
    def step(name, length, times, poses, trigger, body=None, body_pos=None, free=None, legs=None, trail=None):
        cl = Clip(rig, length, False)
        knight_sword_pose(cl, times, poses)
        sword_trigger(cl, *trigger)
        if trail:
            swoosh(cl, times, poses, *trail)
        if body:
            cl.rot("body", body)
        if body_pos:
            cl.pos("body", body_pos)
        if free:
            knight_free_arm(cl, free[0], free[1], free[2])
        if legs:
            knight_legs_stance(cl, legs[0], legs[1], legs[2])
        c.state(name, cl)

    R = K_REST
    # A thrust sweeps no arc: its trail is the crescent flattened into a streak along the blade,
    # carried forward with the hand (offsets from the swoosh's place, body frame).
    THRUST_TRAIL = (0.15, 0.28, 0.8, 0.45, 0, [(0.15, (-0.35, -0.62)), (0.22, (-1.08, 0.02))])
    # 1: overhead chop: the sword rises over the head and falls forward.
    step("Sword-Attack1", 0.4, [0, 0.13, 0.22, 0.4],
         [R, (-290, -300, -30), (-165, -172, 205), R], (0.14, 0.26), trail=(0.2, 0.28),
         body=[(0, 0), (0.13, -8), (0.22, 12), (0.4, 0)],
         free=([0, 0.13, 0.22, 0.4], [-105, -130, -70, -105], [-125, -150, -80, -125]),
         legs=([0, 0.22, 0.4], [(0, 0), (-20, 15), (0, 0)], [(0, 0), (18, 5), (0, 0)]))
    # 2: rising slash from low in front to high behind.
    step("Sword-Attack2", 0.4, [0, 0.1, 0.24, 0.4],
         [R, (-120, -130, 200), (-250, -250, 70), R], (0.1, 0.26), trail=(0.17, 0.3),
         body=[(0, 0), (0.1, 10), (0.24, -10), (0.4, 0)],
         body_pos=[(0, (0, 0)), (0.1, (0, -0.05)), (0.24, (0, 0.03)), (0.4, (0, 0))],
         free=([0, 0.1, 0.24, 0.4], [-105, -60, -140, -105], [-125, -70, -170, -125]),
         legs=([0, 0.1, 0.4], [(0, 0), (-25, 30), (0, 0)], [(0, 0), (15, 20), (0, 0)]))
    # 3: thrust straight ahead with a step in.
    step("Sword-Attack3", 0.4, [0, 0.14, 0.22, 0.4],
         [R, (-40, -110, 180), (-180, -180, 180), R], (0.15, 0.3), trail=THRUST_TRAIL,
         body=[(0, 0), (0.14, -6), (0.22, 14), (0.4, 0)],
         body_pos=[(0, (0, 0)), (0.14, (0.06, 0)), (0.22, (-0.12, -0.03)), (0.4, (0, 0))],
         free=([0, 0.14, 0.22, 0.4], [-105, -150, -40, -105], [-125, -160, -50, -125]),
         legs=([0, 0.22, 0.4], [(0, 0), (-30, 20), (0, 0)], [(0, 0), (25, 10), (0, 0)]))
    # 4: wide horizontal sweep, back to front at chest height.
    step("Sword-Attack4", 0.45, [0, 0.15, 0.27, 0.45],
         [R, (-20, -10, 40), (-190, -200, 230), R], (0.16, 0.3), trail=(0.23, 0.34),
         body=[(0, 0), (0.15, -12), (0.27, 14), (0.45, 0)],
         free=([0, 0.15, 0.27, 0.45], [-105, -170, -30, -105], [-125, -185, -40, -125]),
         legs=([0, 0.27, 0.45], [(0, 0), (-28, 25), (0, 0)], [(0, 0), (22, 12), (0, 0)]))
    # 5: leaping chop: up on the toes, the blade high behind, then down hard.
    step("Sword-Attack5", 0.5, [0, 0.18, 0.3, 0.5],
         [R, (-300, -310, -60), (-150, -160, 215), R], (0.2, 0.34), trail=(0.27, 0.37),
         body=[(0, 0), (0.18, -10), (0.3, 16), (0.5, 0)],
         body_pos=[(0, (0, 0)), (0.18, (0, 0.16)), (0.3, (-0.05, -0.08)), (0.5, (0, 0))],
         free=([0, 0.18, 0.3, 0.5], [-105, -240, -60, -105], [-125, -250, -70, -125]),
         legs=([0, 0.18, 0.3, 0.5], [(0, 0), (-35, 60), (-30, 35), (0, 0)], [(0, 0), (-10, 50), (20, 20), (0, 0)]))
    # 6: the great slam; the blade hits the ground at 0.42 s, when the explosion comes.
    step("Sword-Attack6", 0.75, [0, 0.25, 0.35, 0.42, 0.6, 0.75],
         [R, (-280, -290, -20), (-280, -292, -25), (-140, -150, 230), (-140, -150, 230), R], (0.34, 0.5),
         trail=(0.4, 0.5),
         body=[(0, 0), (0.25, -14), (0.35, -14), (0.42, 22), (0.6, 20), (0.75, 0)],
         body_pos=[(0, (0, 0)), (0.25, (0.03, 0.06)), (0.42, (-0.08, -0.16)), (0.6, (-0.08, -0.15)),
                   (0.75, (0, 0))],
         free=([0, 0.25, 0.42, 0.75], [-105, -260, -70, -105], [-125, -270, -80, -125]),
         legs=([0, 0.25, 0.42, 0.6, 0.75], [(0, 0), (-10, 10), (-40, 70), (-40, 70), (0, 0)],
               [(0, 0), (10, 5), (30, 60), (30, 60), (0, 0)]))

    # Skill cast: sword raised straight up, then pointed at the enemy; the free hand points too.
    skill = Clip(rig, 0.6, False)
    st = [0, 0.15, 0.3, 0.42, 0.6]
    knight_sword_pose(skill, st, [R, (-250, -260, 90), (-250, -262, 92), (-185, -180, 180), R])
    knight_free_arm(skill, st, [-105, -150, -170, -185, -105], [-125, -170, -185, -190, -125])
    skill.rot("body", [(0, 0), (0.15, -6), (0.42, 8), (0.6, 0)])
    skill.collider("swords", [(0, False)])
    c.state("SwordSkill-Attack", skill)

    # Boost: sword held high, both fists up, a small rise.
    buff = Clip(rig, 0.8, False)
    bt = [0, 0.2, 0.6, 0.8]
    knight_sword_pose(buff, bt, [R, (-260, -265, 92), (-262, -268, 90), R])
    knight_free_arm(buff, bt, [-105, -230, -232, -105], [-125, -250, -252, -125])
    buff.pos("body", [(0, (0, 0)), (0.2, (0, 0.06)), (0.6, (0, 0.06)), (0.8, (0, 0))])
    buff.pos("head", [(0, (0, 0)), (0.2, (0, 0.02)), (0.6, (0, 0.02)), (0.8, (0, 0))])
    buff.collider("swords", [(0, False)])
    knight_legs_stance(buff, bt, [(0, 0), (-12, 0), (-12, 0), (0, 0)], [(0, 0), (12, 0), (12, 0), (0, 0)])
    c.state("SwordSkill-Buff", buff)

    # Final skill: braced, both arms thrust forward while the flame pours out; loops until it stops.
    final = Clip(rig, 0.4, True)
    ft = [0, 0.1, 0.2, 0.3, 0.4]
    knight_sword_pose(final, ft, [(-175, -180, 100)] * 5)
    knight_free_arm(final, ft, [-172, -176, -172, -176, -172], [-180, -182, -180, -182, -180])
    final.pos("body", [(t, (0.015 * (1 if i % 2 else -1), -0.04)) for i, t in enumerate(ft)])
    knight_legs_stance(final, [0, 0.4], [(-30, 25), (-30, 25)], [(25, 10), (25, 10)])
    final.rot("body", [(0, 6), (0.4, 6)])
    final.collider("swords", [(0, False)])
    c.state("SwordSkill-Final", final)

    # Dead: falls on his back and lies still.
    dead = Clip(rig, 0.9, False)
    dt = [0, 0.15, 0.5, 0.6, 0.9]
    ang = [0, -10, -78, -90, -90]
    drop = [0, 0.02, 0.6, 0.72, 0.72]
    fall_over(dead, rig, ["body", "upperLeftLeg", "upperRightLeg"], dt, ang, drop, shift_x=0.25)
    dead.rot("lowerLeftLeg", [(0, 0), (0.5, 10), (0.9, 5)])
    dead.rot("lowerRightLeg", [(0, 0), (0.5, 20), (0.9, 10)])
    knight_sword_pose(dead, [0, 0.5, 0.9], [R, (-60, -40, 60), (-80, -60, 40)])
    knight_free_arm(dead, [0, 0.5, 0.9], [-105, -30, -10], [-125, -20, -5])
    dead.rot("head", [(0, 0), (0.5, 12), (0.9, 8)])
    dead.collider("swords", [(0, False)])
    c.state("Dead", dead)

    d = 0.08
    c.tr("Any State", "Dead", ["isDead"], 0.05)
    for s in ("Idle", "Run", "Fall"):
        c.tr(s, "Sword-Attack1", ["isAttacking"], 0.04)
        c.tr(s, "SwordSkill-Attack", ["isUsingSkill"], 0.05)
        c.tr(s, "SwordSkill-Buff", ["isUsingBuff"], 0.05)
        c.tr(s, "SwordSkill-Final", ["isUsingFinalSkill"], 0.05)
    for s in ("Idle", "Run"):
        c.tr(s, "Jump", ["isJumping"], 0.04)
        c.tr(s, "Fall", [("verticalSpeed", "less", -0.3)], 0.1)
    c.tr("Idle", "Run", ["isRunning"], 0.1)
    c.tr("Run", "Idle", ["!isRunning"], 0.1)
    c.tr("Jump", "Fall", ["!isJumping", ("verticalSpeed", "less", -0.3)], 0.2)
    c.tr("Jump", "Idle", ["!isJumping", ("verticalSpeed", "greater", -0.005), ("verticalSpeed", "less", 0.005)], d)
    # Fall is entered below -0.3, so coming back near 0 means the ground stopped him.
    c.tr("Fall", "Run", [("verticalSpeed", "greater", -0.05), "isRunning"], d)
    c.tr("Fall", "Idle", [("verticalSpeed", "greater", -0.05)], d)
    for n in range(1, 7):
        s = "Sword-Attack%d" % n
        if n < 6:
            c.tr(s, "Sword-Attack%d" % (n + 1), [("comboCount", "equals", n + 1)], 0.03)
        c.tr(s, "Run", ["!isAttacking", "isRunning"], d)
        c.tr(s, "Idle", ["!isAttacking"], d)
    for s, p in (("SwordSkill-Attack", "isUsingSkill"), ("SwordSkill-Buff", "isUsingBuff"),
                 ("SwordSkill-Final", "isUsingFinalSkill")):
        c.tr(s, "Run", ["!" + p, "isRunning"], d)
        c.tr(s, "Idle", ["!" + p], d)
    c.tr("Dead", "Idle", ["!isDead"], 0.1)
    c.write()

    # Wings (animator on `wings`): folded on the ground, flapping in the air.
    w = Controller("knight-wings", [("isGrounded", "bool"), ("isFlying", "bool")], "Grounded")
    g = Clip(rig, 1.6, True, base="wings")
    g.wave("wingFront", "rot", 3, offset=-12)
    g.wave("wingBack", "rot", 3, phase=0.4, offset=-8)
    w.state("Grounded", g)
    f = Clip(rig, 0.36, True, base="wings")
    ft = [0, 0.09, 0.18, 0.27, 0.36]
    f.rot("wingFront", list(zip(ft, [-20, 10, 38, 5, -20])))
    f.rot("wingBack", list(zip(ft, [-10, 18, 42, 12, -10])))
    f.scale("wingFront", list(zip(ft, [(1, 0.85), (1, 1), (1, 1.08), (1, 1), (1, 0.85)])))
    w.state("Flying", f)
    w.tr("Grounded", "Flying", ["isFlying"], 0.05)
    w.tr("Flying", "Grounded", ["isGrounded"], 0.15)
    w.tr("Flying", "Grounded", ["!isFlying"], 0.15)
    w.write()

    # Cannon arm (animator on `backArm`): recoil on each shot (the ball leaves at 0.15 s).
    b = Controller("knight-cannon", [("isShooting", "bool")], "Idle")
    i = Clip(rig, 1.6, True, base="backArm")
    i.wave("backArm", "rot", 1.5)
    b.state("Idle", i)
    s = Clip(rig, 0.4, False, base="backArm")
    s.pos("backArm", [(0, (0, 0)), (0.12, (-0.03, 0.01)), (0.15, (0.14, 0.02)), (0.24, (0.08, 0.01)), (0.4, (0, 0))])
    s.rot("backArm", [(0, 0), (0.12, -3), (0.15, -16), (0.26, -8), (0.4, 0)])
    s.scale("backArm", [(0, (1, 1)), (0.12, (0.94, 1.08)), (0.15, (1.1, 0.92)), (0.3, (1, 1))])
    b.state("Shoot", s)
    b.tr("Idle", "Shoot", ["isShooting"])
    b.tr("Shoot", "Idle", ["!isShooting"], 0.05)
    b.write()


# ---------------------------------------------------------------------------------------------
# Enemies (one-bone limbs: body, head, armFront with the weapon, armBack, legFront, legBack)

def enemy_walk(rig, length=0.6, stride=28, arm_swing=22, bob=0.03, lean=5, weapon_arm=True):
    cl = Clip(rig, length, True)
    n = 8
    ts = [length * i / n for i in range(n + 1)]
    cl.rot("legFront", [(t, -stride * math.cos(2 * math.pi * i / n)) for i, t in enumerate(ts)])
    cl.rot("legBack", [(t, stride * math.cos(2 * math.pi * i / n)) for i, t in enumerate(ts)])
    cl.rot("armBack", [(t, -arm_swing * math.cos(2 * math.pi * i / n)) for i, t in enumerate(ts)])
    if weapon_arm:
        cl.rot("armFront", [(t, arm_swing * 0.35 * math.cos(2 * math.pi * i / n)) for i, t in enumerate(ts)])
    cl.pos("body", [(t, (0, bob * math.cos(4 * math.pi * i / n) - bob * 0.5)) for i, t in enumerate(ts)])
    cl.rot("body", [(0, lean), (length, lean)])
    cl.wave("head", "rot", 2, period_frac=0.5)
    return cl


def enemy_idle(rig, length=1.2):
    cl = Clip(rig, length, True)
    cl.wave("body", "pos", 0.015, phase=math.pi / 2, offset=-0.015)
    cl.wave("head", "rot", 2.5)
    cl.wave("armBack", "rot", 3, phase=math.pi)
    cl.wave("armFront", "rot", 2)
    return cl


def enemy_hurt(rig, length=0.35):
    cl = Clip(rig, length, False)
    cl.rot("body", [(0, 0), (0.06, -14), (0.2, -8), (length, 0)])
    cl.pos("body", [(0, (0, 0)), (0.06, (0.06, -0.02)), (length, (0, 0))])
    cl.rot("head", [(0, 0), (0.06, -16), (0.22, -6), (length, 0)])
    cl.rot("armBack", [(0, 0), (0.06, 35), (length, 0)])
    cl.rot("armFront", [(0, 0), (0.06, 25), (length, 0)])
    cl.rot("legFront", [(0, 0), (0.06, 12), (length, 0)])
    cl.rot("legBack", [(0, 0), (0.06, 18), (length, 0)])
    return cl


def enemy_dead(rig, head_dead, length=0.9, blade=True):
    cl = Clip(rig, length, False)
    ts = [0, 0.12, 0.45, 0.55, length]
    fall_over(cl, rig, ["body", "legFront", "legBack"], ts, [0, -12, -80, -90, -90],
              [0, 0.02, 0.42, 0.5, 0.5], shift_x=0.2)
    cl.rot("armFront", [(0, 0), (0.45, 40), (length, 30)])
    cl.rot("armBack", [(0, 0), (0.45, 60), (length, 50)])
    cl.rot("head", [(0, 0), (0.45, 15), (length, 10)])
    if head_dead:
        cl.sprite("head", [(0, head_dead)])
    if blade:
        cl.collider("weapon", [(0, False)])
    # Shadows and the parachute are the code's to show and hide: no clip keys them.
    return cl


def melee(name):
    rig = Rig(name)
    folder = os.path.dirname(rig.parts["head"]["sprite"])
    c = Controller(name, [("isRunning", "bool"), ("isFalling", "bool"), ("isAttacking", "bool"),
                          ("canAttack", "bool"), ("isHurt", "bool"), ("isDead", "bool")], "Idle")
    idle = enemy_idle(rig)
    idle.collider("weapon", [(0, False)])
    c.state("Idle", idle)
    run = enemy_walk(rig)
    run.collider("weapon", [(0, False)])
    c.state("Run", run)
    fall = Clip(rig, 1.2, True)
    fall.wave("legFront", "rot", 10, offset=-8)
    fall.wave("legBack", "rot", 10, phase=math.pi, offset=8)
    fall.wave("armBack", "rot", 5, offset=-150)
    fall.wave("armFront", "rot", 5, phase=1, offset=-175)
    fall.wave("body", "rot", 3)
    fall.collider("weapon", [(0, False)])
    c.state("Fall", fall)
    # Attack: the blade goes up behind the head, then cuts down in front; the trigger is on
    # only while it cuts.
    at = Clip(rig, 0.7, False)
    ts = [0, 0.28, 0.36, 0.44, 0.7]
    rest_arm = -90 + rig.parts["armFront"]["rot"]
    rest_blade = 90 + rig.parts["armFront"]["rot"] + rig.parts["weapon"]["rot"]
    one_arm(at, "armFront", ts, [rest_arm, -290, -200, -160, rest_arm + 0], weapon="weapon",
            blades=[rest_blade, -30, 150, 210, rest_blade])
    at.rot("body", [(0, 0), (0.28, -10), (0.38, 14), (0.5, 10), (0.7, 0)])
    at.rot("head", [(0, 0), (0.28, -6), (0.4, 8), (0.7, 0)])
    at.rot("armBack", [(0, 0), (0.28, 30), (0.4, -30), (0.7, 0)])
    at.rot("legFront", [(0, 0), (0.36, -22), (0.55, -22), (0.7, 0)])
    at.rot("legBack", [(0, 0), (0.36, 18), (0.55, 18), (0.7, 0)])
    at.collider("weapon", [(0, False), (0.33, True), (0.48, False)])
    c.state("Attack", at)
    hurt = enemy_hurt(rig)
    hurt.collider("weapon", [(0, False)])
    c.state("Hurt", hurt)
    c.state("Dead", enemy_dead(rig, folder + "/head-dead"))
    enemy_transitions(c, falling=True)
    c.write()


def enemy_transitions(c, falling=False, attack_param="isAttacking", attack_state="Attack"):
    d = 0.08
    c.tr("Any State", "Dead", ["isDead"], 0.05)
    c.tr("Any State", "Hurt", ["isHurt", "!isDead"], 0.03)
    if falling:
        c.tr("Idle", "Fall", ["isFalling"])
        c.tr("Run", "Fall", ["isFalling"])
        c.tr("Fall", "Run", ["!isFalling", "isRunning"], 0.1)
        c.tr("Fall", "Idle", ["!isFalling", "!isRunning"], 0.1)
    c.tr("Idle", attack_state, [attack_param], 0.05)
    c.tr("Run", attack_state, [attack_param], 0.05)
    c.tr("Idle", "Run", ["isRunning"], 0.1)
    c.tr("Run", "Idle", ["!isRunning"], 0.1)
    c.tr(attack_state, "Run", ["!" + attack_param, "isRunning"], d)
    c.tr(attack_state, "Idle", ["!" + attack_param], d)
    c.tr("Hurt", attack_state, ["!isHurt", attack_param], d)
    c.tr("Hurt", "Run", ["!isHurt", "isRunning"], d)
    c.tr("Hurt", "Idle", ["!isHurt"], d)


def thrower(name, weapon_hide=(0.34, 0.62)):
    """Variants 2 and 3: an overhand throw; the weapon in the hand vanishes when it leaves."""
    rig = Rig(name)
    folder = os.path.dirname(rig.parts["head"]["sprite"])
    c = Controller(name, [("isRunning", "bool"), ("isAttacking", "bool"), ("canAttack", "bool"),
                          ("isHurt", "bool"), ("isDead", "bool")], "Idle")
    c.state("Idle", enemy_idle(rig))
    c.state("Run", enemy_walk(rig))
    at = Clip(rig, 0.7, False)
    ts = [0, 0.26, 0.34, 0.42, 0.7]
    rest_arm = -90 + rig.parts["armFront"]["rot"]
    rest_blade = 90 + rig.parts["armFront"]["rot"] + rig.parts["weapon"]["rot"]
    one_arm(at, "armFront", ts, [rest_arm, 40, -150, -200, rest_arm], weapon="weapon",
            blades=[rest_blade, -20, 180, 200, rest_blade])
    at.active("weapon", [(0, True), (weapon_hide[0], False), (weapon_hide[1], True)])
    at.rot("body", [(0, 0), (0.26, -12), (0.38, 14), (0.7, 0)])
    at.rot("armBack", [(0, 0), (0.26, -40), (0.38, 30), (0.7, 0)])
    at.rot("legFront", [(0, 0), (0.34, -20), (0.55, -20), (0.7, 0)])
    at.rot("legBack", [(0, 0), (0.34, 15), (0.55, 15), (0.7, 0)])
    c.state("Attack", at)
    c.state("Hurt", enemy_hurt(rig))
    c.state("Dead", enemy_dead(rig, folder + "/head-dead", blade=False))
    enemy_transitions(c)
    c.write()


def trooper():
    """Variant 4. Its scene values: attackCondition "isSiegeAttacking", attackName "SiegeAttack":
    one shot animation serves the tower and the ground, so a shot cut short by the tower's fall
    still ends (and clears its parameter) after the landing."""
    rig = Rig("enemy-trooper")
    folder = os.path.dirname(rig.parts["head"]["sprite"])
    c = Controller("enemy-trooper", [("isRunning", "bool"), ("isSiegeAttacking", "bool"), ("isSiegeFalling", "bool"),
                                    ("canAttack", "bool"), ("isHurt", "bool"), ("isDead", "bool")], "Idle")
    c.state("Idle", enemy_idle(rig))
    c.state("Run", enemy_walk(rig))
    # Shot: raise the bow forward, draw, loose (the arrow leaves at the scene's throwTime), lower.
    at = Clip(rig, 0.8, False)
    ts = [0, 0.2, 0.45, 0.5, 0.8]
    rest_arm = -90 + rig.parts["armFront"]["rot"]
    rest_bow = rig.parts["armFront"]["rot"] + rig.parts["weapon"]["rot"]  # bow's own up
    one_arm(at, "armFront", ts, [rest_arm, -175, -178, -172, rest_arm], weapon="weapon",
            blades=[90 + rest_bow, 90, 90, 96, 90 + rest_bow])
    at.rot("armBack", [(0, 0), (0.2, -95), (0.45, -70), (0.5, -100), (0.8, 0)])
    at.pos("armBack", [(0, (0, 0)), (0.2, (-0.1, 0)), (0.45, (0.06, 0)), (0.5, (-0.08, 0)), (0.8, (0, 0))])
    at.rot("body", [(0, 0), (0.2, -4), (0.45, -6), (0.5, 2), (0.8, 0)])
    at.rot("legFront", [(0, 0), (0.2, -15), (0.6, -15), (0.8, 0)])
    at.rot("legBack", [(0, 0), (0.2, 12), (0.6, 12), (0.8, 0)])
    c.state("SiegeAttack", at)
    sf = Clip(rig, 0.5, True)
    sf.wave("armFront", "rot", 25, offset=-150)
    sf.wave("armBack", "rot", 25, phase=math.pi, offset=-160)
    sf.wave("legFront", "rot", 15, offset=-15)
    sf.wave("legBack", "rot", 15, phase=math.pi, offset=15)
    sf.pos("body", [(0, (0, 0.05)), (0.5, (0, 0.05))])
    c.state("SiegeFall", sf)
    c.state("Hurt", enemy_hurt(rig))
    c.state("Dead", enemy_dead(rig, folder + "/head-dead", blade=False))
    d = 0.08
    c.tr("Any State", "Dead", ["isDead"], 0.05)
    c.tr("Any State", "Hurt", ["isHurt", "!isDead"], 0.03)
    # The fall of the tower does not cut a hurt short (its end frees the trooper).
    c.tr("Idle", "SiegeFall", ["isSiegeFalling"])
    c.tr("SiegeAttack", "SiegeFall", ["isSiegeFalling"])
    c.tr("Run", "SiegeFall", ["isSiegeFalling"])
    c.tr("SiegeFall", "Idle", ["!isSiegeFalling"], 0.05)
    c.tr("Idle", "SiegeAttack", ["isSiegeAttacking"], 0.05)
    c.tr("Run", "SiegeAttack", ["isSiegeAttacking"], 0.05)
    c.tr("Idle", "Run", ["isRunning"], 0.1)
    c.tr("Run", "Idle", ["!isRunning"], 0.1)
    c.tr("SiegeAttack", "Run", ["!isSiegeAttacking", "isRunning"], d)
    c.tr("SiegeAttack", "Idle", ["!isSiegeAttacking"], d)
    c.tr("Hurt", "SiegeFall", ["!isHurt", "isSiegeFalling"], d)
    c.tr("Hurt", "SiegeAttack", ["!isHurt", "isSiegeAttacking"], d)
    c.tr("Hurt", "Run", ["!isHurt", "isRunning"], d)
    c.tr("Hurt", "Idle", ["!isHurt"], d)
    c.write()


def rammer():
    rig = Rig("enemy-rammer")
    folder = os.path.dirname(rig.parts["head"]["sprite"])
    c = Controller("enemy-rammer", [("isRunning", "bool"), ("isAttacking", "bool"), ("canAttack", "bool"),
                                    ("isHurt", "bool"), ("isDead", "bool")], "Idle")
    idle = enemy_idle(rig, 1.4)
    idle.collider("weapon", [(0, False)])
    c.state("Idle", idle)
    run = enemy_walk(rig, length=0.7, stride=22, arm_swing=0, bob=0.04, lean=10, weapon_arm=False)
    run.collider("weapon", [(0, False)])
    c.state("Run", run)
    # Ram: pull the log back, then drive it forward; the trigger is on at the front of the drive.
    at = Clip(rig, 0.8, False)
    at.pos("armFront", [(0, (0, 0)), (0.3, (0.16, 0.02)), (0.42, (-0.22, 0)), (0.55, (-0.2, 0)), (0.8, (0, 0))])
    at.pos("body", [(0, (0, 0)), (0.3, (0.08, 0)), (0.42, (-0.1, -0.02)), (0.55, (-0.1, -0.02)), (0.8, (0, 0))])
    at.rot("body", [(0, 0), (0.3, -8), (0.42, 14), (0.55, 12), (0.8, 0)])
    at.rot("legFront", [(0, 0), (0.3, 10), (0.42, -26), (0.6, -26), (0.8, 0)])
    at.rot("legBack", [(0, 0), (0.3, -8), (0.42, 24), (0.6, 24), (0.8, 0)])
    at.collider("weapon", [(0, False), (0.38, True), (0.52, False)])
    c.state("Attack", at)
    hurt = enemy_hurt(rig)
    hurt.collider("weapon", [(0, False)])
    c.state("Hurt", hurt)
    c.state("Dead", enemy_dead(rig, folder + "/head-dead"))
    enemy_transitions(c)
    c.write()


def rider():
    rig = Rig("enemy-rider")
    m = Controller("enemy-rider-mount", [("isRunning", "bool")], "Idle")
    i = Clip(rig, 1.2, True, base="alienMonster")
    i.wave("mountBody", "pos", 0.015, phase=math.pi / 2)
    i.wave("mountTail", "rot", 6)
    i.wave("mountHead", "rot", 3, phase=1)
    m.state("Idle", i)
    g = Clip(rig, 0.5, True, base="alienMonster")
    n = 8
    ts = [g.length * k / n for k in range(n + 1)]
    for part, ph, amp in (("mountLegFrontFront", 0, 30), ("mountLegBackFront", math.pi, 30),
                          ("mountLegFrontRear", 0.6, 28), ("mountLegBackRear", math.pi + 0.6, 28)):
        g.rot(part, [(t, -amp * math.cos(2 * math.pi * k / n + ph)) for k, t in enumerate(ts)])
    g.pos("mountBody", [(t, (0, 0.04 * math.sin(2 * math.pi * k / n))) for k, t in enumerate(ts)])
    g.rot("mountBody", [(t, 3 * math.sin(2 * math.pi * k / n)) for k, t in enumerate(ts)])
    g.wave("mountTail", "rot", 12, phase=1)
    g.wave("mountHead", "rot", 5, phase=2)
    m.state("Run", g)
    m.tr("Idle", "Run", ["isRunning"], 0.1)
    m.tr("Run", "Idle", ["!isRunning"], 0.2)
    m.write()

    s = Controller("enemy-rider-skeleton", [("isAttacking", "bool"), ("isHurt", "bool"), ("isDead", "bool")],
                   "Idle")
    base = "skeletonWarrior"
    si = Clip(rig, 0.5, True, base=base)
    si.wave("skeletonBody", "pos", 0.03, phase=0.3)
    si.wave("skeletonHead", "rot", 3)
    si.wave("skeletonArm", "rot", 4)
    si.collider("skeletonSword", [(0, False)])
    s.state("Idle", si)
    at = Clip(rig, 0.6, False, base=base)
    ts = [0, 0.22, 0.3, 0.38, 0.6]
    rest_arm = -90 + rig.parts["skeletonArm"]["rot"]
    rest_blade = 90 + rig.parts["skeletonArm"]["rot"] + rig.parts["skeletonSword"]["rot"]
    one_arm(at, "skeletonArm", ts, [rest_arm, -290, -200, -150, rest_arm], weapon="skeletonSword",
            blades=[rest_blade, -30, 150, 215, rest_blade])
    at.rot("skeletonBody", [(0, 0), (0.22, -10), (0.34, 14), (0.6, 0)])
    at.collider("skeletonSword", [(0, False), (0.26, True), (0.42, False)])
    s.state("Attack", at)
    h = Clip(rig, 0.35, False, base=base)
    h.rot("skeletonBody", [(0, 0), (0.06, -16), (0.35, 0)])
    h.rot("skeletonHead", [(0, 0), (0.06, -18), (0.35, 0)])
    h.collider("skeletonSword", [(0, False)])
    s.state("Hurt", h)
    dd = Clip(rig, 0.9, False, base=base)
    dd.pos("skeletonBody", [(0, (0, 0)), (0.2, (0.25, 0.2)), (0.6, (0.7, -0.9)), (0.9, (0.7, -0.95))])
    dd.rot("skeletonBody", [(0, 0), (0.2, -30), (0.6, -95), (0.9, -90)])
    dd.rot("skeletonArm", [(0, 0), (0.6, 60)])
    dd.collider("skeletonSword", [(0, False)])
    s.state("Dead", dd)
    c = s
    c.tr("Any State", "Dead", ["isDead"], 0.05)
    c.tr("Any State", "Hurt", ["isHurt", "!isDead"], 0.03)
    c.tr("Idle", "Attack", ["isAttacking"], 0.04)
    c.tr("Attack", "Idle", ["!isAttacking"], 0.08)
    c.tr("Hurt", "Attack", ["!isHurt", "isAttacking"], 0.08)
    c.tr("Hurt", "Idle", ["!isHurt"], 0.08)
    c.write()


def siege():
    rig = Rig("siege-tower")
    # Spikes: tear off and drop, spinning, then gone. Both rest at 0 degrees, so their own
    # rotation and scale can be keyed; position is left to where each hangs.
    c = Controller("siege-spike", [("isDead", "bool")], "Idle")
    c.state("Idle", length=1, loop=True)
    d = Clip(rig, 1.2, False, base="spike1")
    d.rot("spike1", [(0, 0), (0.15, 25), (0.6, 140), (1.0, 200)])
    d.scale("spike1", [(0, (1, 1)), (0.15, (1.1, 1.1)), (0.8, (0.7, 0.7)), (1.0, (0, 0))])
    c.state("Dead", d)
    c.tr("Idle", "Dead", ["isDead"])
    c.write()
    # Wheels: wobble, buckle and break up (their spinner is stopped by then).
    c = Controller("siege-wheel", [("isDead", "bool")], "Idle")
    c.state("Idle", length=1, loop=True)
    d = Clip(rig, 1.0, False, base="wheel1")
    d.scale("wheel1", [(0, (1, 1)), (0.12, (1.15, 0.8)), (0.3, (0.85, 1.1)), (0.55, (1.2, 0.5)), (0.8, (1.3, 0.2)),
                       (1.0, (0, 0))])
    c.state("Dead", d)
    c.tr("Idle", "Dead", ["isDead"])
    c.write()
    # Planks: physics throws them; they shrink away before they are hidden at 1.75 s.
    c = Controller("siege-wood", [("isDead", "bool")], "Idle")
    c.state("Idle", length=1, loop=True)
    d = Clip(rig, 1.75, False, base="plank1")
    d.scale("plank1", [(0, (1, 1)), (0.2, (1.05, 1.05)), (1.2, (0.8, 0.8)), (1.75, (0.3, 0.3))])
    c.state("Dead", d)
    c.tr("Idle", "Dead", ["isDead"])
    c.write()


def princess():
    rig = Rig("princess")
    c = Controller("princess", [("isRunning", "bool"), ("isBringOutHearts", "bool"), ("isBringOutFlag", "bool")],
                   "Idle")
    i = Clip(rig, 2.0, True)
    i.wave("body", "pos", 0.01, phase=math.pi / 2)
    i.wave("head", "rot", 3)
    i.wave("armFront", "rot", 4)
    i.wave("armBack", "rot", 4, phase=math.pi)
    c.state("Idle", i)
    w = Clip(rig, 0.6, True)
    n = 8
    ts = [w.length * k / n for k in range(n + 1)]
    # She faces right: forward is +x.
    w.pos("footFront", [(t, (0.08 * math.cos(2 * math.pi * k / n), 0.03 * max(0, math.sin(2 * math.pi * k / n))))
                        for k, t in enumerate(ts)])
    w.pos("footBack", [(t, (-0.08 * math.cos(2 * math.pi * k / n), 0.03 * max(0, -math.sin(2 * math.pi * k / n))))
                       for k, t in enumerate(ts)])
    w.pos("body", [(t, (0, 0.015 * math.cos(4 * math.pi * k / n))) for k, t in enumerate(ts)])
    w.rot("armFront", [(t, 18 * math.cos(2 * math.pi * k / n)) for k, t in enumerate(ts)])
    w.rot("armBack", [(t, -18 * math.cos(2 * math.pi * k / n)) for k, t in enumerate(ts)])
    w.wave("head", "rot", 2, period_frac=0.5)
    c.state("Run", w)
    # Hearts: holds a big heart up in front and waves it (about 2.4 s). The heart and the flag
    # turn against the arm so they stay upright.
    arm_rest = rig.parts["armFront"]["rot"]
    h = Clip(rig, 2.4, False)
    ht = [0, 0.35, 0.7, 1.0, 1.3, 1.6, 1.9, 2.4]
    hd = [0, 115, 100, 125, 100, 125, 105, 0]
    h.rot("armFront", list(zip(ht, hd)))
    h.rot_abs("hearts", [(t, -(arm_rest + d) + (8 if i % 2 else -8) * (0 < i < 7)) for i, (t, d) in enumerate(zip(ht, hd))])
    h.rot("armBack", [(0, 0), (0.35, -100), (0.7, -110), (1.0, -90), (1.3, -110), (1.6, -90), (2.4, 0)])
    h.pos("body", [(0, (0, 0)), (0.5, (0, 0.06)), (0.7, (0, 0)), (1.0, (0, 0.06)), (1.3, (0, 0)), (1.6, (0, 0.06)),
                   (1.9, (0, 0)), (2.4, (0, 0))])
    h.rot("head", [(0, 0), (0.4, 8), (1.2, -6), (2.0, 8), (2.4, 0)])
    h.active("hearts", [(0, False), (0.2, True), (2.2, False)])
    c.state("BringOutHearts", h)
    # Flag: raises the white flag and waves it, head bowed (about 3 s).
    f = Clip(rig, 3.0, False)
    ft = [0, 0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 3.0]
    fd = [0, 120, 100, 125, 100, 125, 105, 110]
    f.rot("armFront", list(zip(ft, fd)))
    f.rot_abs("flag", [(t, -(arm_rest + d) + (-18 if i % 2 else 6)) for i, (t, d) in enumerate(zip(ft, fd))])
    f.rot("head", [(0, 0), (0.5, -12), (3.0, -14)])
    f.rot("armBack", [(0, 0), (0.5, 60), (3.0, 60)])
    f.pos("body", [(0, (0, 0)), (0.5, (0, -0.03)), (3.0, (0, -0.03))])
    f.active("flag", [(0, False), (0.2, True)])
    c.state("BringOutFlag", f)
    c.tr("Idle", "Run", ["isRunning"], 0.1)
    c.tr("Run", "Idle", ["!isRunning"], 0.1)
    c.tr("Idle", "BringOutHearts", ["isBringOutHearts"], 0.1)
    c.tr("Idle", "BringOutFlag", ["isBringOutFlag"], 0.1)
    c.tr("BringOutHearts", "Idle", ["!isBringOutHearts"], 0.2)
    c.tr("BringOutFlag", "Idle", ["!isBringOutFlag"], 0.3)
    c.write()


def pig():
    rig = Rig("pig")
    c = Controller("pig", [("isDropping", "bool")], "Run")
    r = Clip(rig, 0.4, True)
    n = 8
    ts = [r.length * k / n for k in range(n + 1)]
    for part, ph in (("legFrontFront", 0), ("legBackFront", math.pi), ("legFrontRear", math.pi),
                     ("legBackRear", 0)):
        r.rot(part, [(t, -35 * math.cos(2 * math.pi * k / n + ph)) for k, t in enumerate(ts)])
    r.pos("body", [(t, (0, 0.03 * math.cos(4 * math.pi * k / n))) for k, t in enumerate(ts)])
    r.pos("dummyBarrel", [(t, (0, 0.045 * math.cos(4 * math.pi * k / n + 0.5))) for k, t in enumerate(ts)])
    r.wave("tail", "rot", 15, period_frac=0.5)
    r.wave("ear", "rot", 10, period_frac=0.5, phase=1)
    c.state("Run", r)
    d = Clip(rig, 0.45, False)
    d.rot("body", [(0, 0), (0.1, 14), (0.25, 10), (0.45, 0)])
    d.pos("body", [(0, (0, 0)), (0.1, (0, -0.05)), (0.45, (0, 0))])
    d.rot("legBackRear", [(0, 0), (0.1, 50), (0.3, 40), (0.45, 0)])
    d.rot("legFrontRear", [(0, 0), (0.1, 55), (0.3, 45), (0.45, 0)])
    d.rot("legFrontFront", [(0, 0), (0.1, -20), (0.45, 0)])
    d.rot("legBackFront", [(0, 0), (0.1, -15), (0.45, 0)])
    d.pos("dummyBarrel", [(0, (0, 0)), (0.1, (0.05, 0.2)), (0.2, (0.1, 0.25)), (0.45, (0, 0))])
    d.rot("dummyBarrel", [(0, 0), (0.2, -30), (0.45, 0)])
    d.rot("ear", [(0, 0), (0.1, 40), (0.45, 0)])
    d.rot("tail", [(0, 0), (0.1, 30), (0.45, 0)])
    c.state("Drop", d)
    c.tr("Run", "Drop", ["isDropping"], 0.03)
    c.tr("Drop", "Run", ["!isDropping"], 0.1)
    c.write()


def barrel():
    rig = Rig("barrel", os.path.join(HERE, "rigs", "barrel.json"))
    c = Controller("barrel", [("isBreaking", "bool")], "Idle")
    c.state("Idle", length=1, loop=True)
    b = Clip(rig, 1.0, False)
    b.active("whole", [(0, False)])
    b.active("brokenLeft", [(0, True), (0.9, False)])
    b.active("brokenRight", [(0, True), (0.9, False)])
    b.pos("brokenLeft", [(0, (0, 0)), (0.25, (-0.25, 0.12)), (0.6, (-0.45, -0.05)), (0.9, (-0.5, -0.08))])
    b.pos("brokenRight", [(0, (0, 0)), (0.25, (0.25, 0.12)), (0.6, (0.45, -0.05)), (0.9, (0.5, -0.08))])
    b.rot("brokenLeft", [(0, 0), (0.6, 70), (0.9, 85)])
    b.rot("brokenRight", [(0, 0), (0.6, -70), (0.9, -85)])
    c.state("Break", b)
    c.tr("Idle", "Break", ["isBreaking"])
    c.tr("Break", "Idle", ["!isBreaking"])
    c.write()


def pets():
    for key in ("hecky", "mouse", "gecko", "turty", "gori", "gorig"):
        name = "pet-" + key
        rig = Rig(name)
        arms = "armFront" in rig.parts
        c = Controller(name, [("isRunning", "bool"), ("isAttacking", "bool"), ("canAttack", "bool")], "Idle")
        i = Clip(rig, 1.4, True)
        i.wave("body", "pos", 0.015, phase=math.pi / 2)
        i.wave("body", "rot", 1.5)
        if arms:
            i.wave("armFront", "rot", 4)
            i.wave("armBack", "rot", 4, phase=math.pi)
            i.collider("armFront", [(0, False)])
        c.state("Idle", i)
        r = Clip(rig, 0.4, True)
        n = 8
        ts = [r.length * k / n for k in range(n + 1)]
        r.rot("legFront", [(t, -35 * math.cos(2 * math.pi * k / n)) for k, t in enumerate(ts)])
        r.rot("legBack", [(t, 35 * math.cos(2 * math.pi * k / n)) for k, t in enumerate(ts)])
        r.pos("body", [(t, (0, 0.04 * math.cos(4 * math.pi * k / n))) for k, t in enumerate(ts)])
        if arms:
            r.rot("armFront", [(t, 30 * math.cos(2 * math.pi * k / n)) for k, t in enumerate(ts)])
            r.rot("armBack", [(t, -30 * math.cos(2 * math.pi * k / n)) for k, t in enumerate(ts)])
            r.collider("armFront", [(0, False)])
        c.state("Run", r)
        a = Clip(rig, 0.6, False)
        if arms:
            # Both fists up, then down hard in front; the front fist carries the blow's trigger.
            a.rot("armFront", [(0, 0), (0.22, 160), (0.32, -60), (0.45, -50), (0.6, 0)])
            a.rot("armBack", [(0, 0), (0.22, 150), (0.32, -40), (0.6, 0)])
            a.rot("body", [(0, 0), (0.22, -8), (0.32, 12), (0.6, 0)])
            a.collider("armFront", [(0, False), (0.28, True), (0.42, False)])
        else:
            a.pos("body", [(0, (0, 0)), (0.15, (0.08, 0)), (0.3, (-0.22, 0.08)), (0.45, (-0.2, 0)), (0.6, (0, 0))])
            a.rot("body", [(0, 0), (0.15, -6), (0.3, 10), (0.6, 0)])
        a.pos("legFront", [(0, (0, 0)), (0.3, (-0.06, 0)), (0.6, (0, 0))])
        c.state("Attack", a)
        c.tr("Idle", "Run", ["isRunning", "!isAttacking"], 0.1)
        c.tr("Run", "Idle", ["!isRunning"], 0.1)
        c.tr("Idle", "Attack", ["isAttacking"], 0.04)
        c.tr("Run", "Attack", ["isAttacking"], 0.04)
        c.tr("Attack", "Run", ["!isAttacking", "isRunning"], 0.08)
        c.tr("Attack", "Idle", ["!isAttacking"], 0.08)
        c.write()


def kingdom():
    rig = Rig("kingdom-battlegate")
    c = Controller("gate", [("isOpen", "bool")], "Closed")
    c.state("Closed", length=1, loop=True)
    o = Clip(rig, 0.8, False)
    o.pos("portcullis", [(0, (0, 0)), (0.1, (0, 0.05)), (0.8, (0, 2.6))])
    c.state("Open", o)
    cl = Clip(rig, 0.5, False)
    cl.pos("portcullis", [(0, (0, 2.6)), (0.4, (0, 0)), (0.45, (0, 0.05)), (0.5, (0, 0))])
    c.state("Close", cl)
    c.tr("Closed", "Open", ["isOpen"])
    c.tr("Open", "Close", ["!isOpen"])
    c.tr("Close", "Open", ["isOpen"])
    c.tr("Close", "Closed", exit_time=1)
    c.write()

    # Birds: flap by swapping the two frames on the bird's own sprite.
    bird = Rig("bird", empty=True)
    c = Controller("bird", [("isFlying", "bool")], "Idle")
    i = Clip(bird, 1.0, True, base="")
    i.sprite("", [(0, "Graphic/Kingdom/bird-1")])
    c.state("Idle", i)
    f = Clip(bird, 0.3, True, base="")
    f.sprite("", [(0, "Graphic/Kingdom/bird-1"), (0.15, "Graphic/Kingdom/bird-2")])
    c.state("Fly", f)
    c.tr("Idle", "Fly", ["isFlying"])
    c.tr("Fly", "Idle", ["!isFlying"])
    c.write()


def ui():
    # Win panel stars (animator on the stars row; children "star1", "star2", "star3").
    stars = Rig("stars", os.path.join(HERE, "rigs", "stars.json"))
    c = Controller("stars", [("totalStars", "int")], "Stars0")
    for n in range(4):
        cl = Clip(stars, 0.3 * max(n, 1) + 0.3, False)
        for k in range(1, 4):
            part = "star%d" % k
            if k <= n:
                t0 = 0.3 * (k - 1)
                cl.active(part, [(0, False), (t0 + 0.01, True)] if t0 > 0 else [(0, True)])
                cl.scale(part, [(0, (0, 0)), (t0 + 0.01, (0, 0)), (t0 + 0.18, (1.35, 1.35)), (t0 + 0.3, (1, 1))])
            else:
                cl.active(part, [(0, False)])
        c.state("Stars%d" % n, cl)
    for n in range(1, 4):
        c.tr("Any State", "Stars%d" % n, [("totalStars", "equals", n)])
    c.tr("Any State", "Stars0", [("totalStars", "equals", 0)])
    c.write()

    # Mood icons over the knight: a gentle bob and pulse while shown.
    em = Rig("emotion", empty=True)
    c = Controller("emotion", [], "Show")
    s = Clip(em, 1.2, True)
    s.scale("", [(0, (1, 1)), (0.3, (1.08, 1.08)), (0.6, (1, 1)), (0.9, (1.05, 1.05)), (1.2, (1, 1))])
    s.rot("", [(0, 0), (0.3, -6), (0.75, 6), (1.2, 0)])
    c.state("Show", s)
    c.write()


if __name__ == "__main__":
    knight()
    for n in ("enemy-melee", "enemy-melee2", "enemy-melee3"):
        melee(n)
    thrower("enemy-thrower")
    thrower("enemy-patroller")
    trooper()
    rammer()
    rider()
    siege()
    princess()
    pig()
    barrel()
    pets()
    kingdom()
    ui()
