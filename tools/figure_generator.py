#!/usr/bin/env python3
"""Writes the humanoid figure: its template (a "metarig" bone tree with a simple mesh on every bone), its
ragdoll, the avatar that maps the humanoid bones to it, and its procedural clips; and the get-up of a
knocked-down body (its clips, their controller, the wake-up template and its chest sensor); the bicycle rider's
pedalling clips and the controller that plays them. The hero's animator
controller, the state machine that plays the other clips (assets/Animation/Controllers/Hero.json), is data
edited by hand.

    tools/figure_generator.py            write the files under assets/
    tools/figure_generator.py --check    exit 1 when a written file differs from what would be written now

Standard library only. Curves are sampled from closed-form motions with their slopes as tangents, so the
engine's Hermite segments follow them closely; numbers are rounded so the output is stable.
"""

import copy
import json
import math
import os
import sys

import generated_files

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

SKIN = [0.93, 0.75, 0.6, 1]
SHIRT = [0.2, 0.45, 0.75, 1]
TROUSERS = [0.2, 0.22, 0.3, 1]
SHOES = [0.15, 0.1, 0.08, 1]

# A swimmer is held 1.6 below the water surface: his hips lie at this height while he strokes, his back awash.
SWIM_DEPTH = 1.55

# name, parent, local position of the joint, mesh (primitive, centre, size, colour); x is the figure's right.
BONES = [
    ("hips", None, (0, 0.95, 0), ("Box", (0, 0.05, 0), (0.32, 0.18, 0.18), TROUSERS)),
    ("spine", "hips", (0, 0.12, 0), ("Box", (0, 0.1, 0), (0.3, 0.22, 0.17), SHIRT)),
    ("chest", "spine", (0, 0.2, 0), ("Box", (0, 0.12, 0), (0.38, 0.26, 0.2), SHIRT)),
    ("neck", "chest", (0, 0.26, 0), ("Cylinder", (0, 0.04, 0), (0.09, 0.05, 0.09), SKIN)),
    ("head", "neck", (0, 0.08, 0), ("Sphere", (0, 0.11, 0.01), (0.22, 0.25, 0.23), SKIN)),
]
for side, sign in (("L", -1), ("R", 1)):
    BONES += [
        ("shoulder." + side, "chest", (sign * 0.06, 0.22, 0), ("Box", (sign * 0.07, 0, 0), (0.14, 0.08, 0.1), SHIRT)),
        ("upper_arm." + side, "shoulder." + side, (sign * 0.15, 0, 0), ("Capsule", (0, -0.14, 0), (0.09, 0.14, 0.09), SHIRT)),
        ("forearm." + side, "upper_arm." + side, (0, -0.28, 0), ("Capsule", (0, -0.13, 0), (0.08, 0.13, 0.08), SKIN)),
        ("hand." + side, "forearm." + side, (0, -0.26, 0), ("Box", (0, -0.06, 0), (0.05, 0.12, 0.09), SKIN)),
        ("thigh." + side, "hips", (sign * 0.1, -0.02, 0), ("Capsule", (0, -0.21, 0), (0.13, 0.21, 0.13), TROUSERS)),
        ("shin." + side, "thigh." + side, (0, -0.42, 0), ("Capsule", (0, -0.2, 0), (0.11, 0.2, 0.11), TROUSERS)),
        ("foot." + side, "shin." + side, (0, -0.44, 0), ("Box", (0, -0.04, 0.04), (0.1, 0.07, 0.18), SHOES)),
        ("toe." + side, "foot." + side, (0, -0.05, 0.13), ("Box", (0, 0.01, 0.03), (0.1, 0.05, 0.07), SHOES)),
    ]

# Empty holders the game parents weapons, the hook and worn accessories to.
HOLDERS = [("WeaponsPlaceholder", "hand.R", (0, -0.1, 0.02)), ("HookPlaceholder", "hand.R", (0, -0.1, 0)),
           ("LeftWeaponsPlaceholder", "hand.L", (0, -0.1, 0.02)),
           ("HatPlaceholder", "head", (0, 0.23, 0.01)), ("GlassPlaceholder", "head", (0, 0.13, 0.12))]

HUMAN_BONES = [
    ("Hips", "hips"), ("Spine", "spine"), ("Chest", "chest"), ("Neck", "neck"), ("Head", "head"),
    ("LeftShoulder", "shoulder.L"), ("LeftUpperArm", "upper_arm.L"), ("LeftLowerArm", "forearm.L"), ("LeftHand", "hand.L"),
    ("RightShoulder", "shoulder.R"), ("RightUpperArm", "upper_arm.R"), ("RightLowerArm", "forearm.R"), ("RightHand", "hand.R"),
    ("LeftUpperLeg", "thigh.L"), ("LeftLowerLeg", "shin.L"), ("LeftFoot", "foot.L"), ("LeftToes", "toe.L"),
    ("RightUpperLeg", "thigh.R"), ("RightLowerLeg", "shin.R"), ("RightFoot", "foot.R"), ("RightToes", "toe.R"),
]

PARENT = {name: parent for name, parent, _, _ in BONES}
JOINT = {name: joint for name, _, joint, _ in BONES}


def path(bone):
    parts = []
    while bone:
        parts.append(bone)
        bone = PARENT.get(bone)
    return "metarig/" + "/".join(reversed(parts))


def r(value):
    value = round(value, 4)
    return 0 if value == 0 else (int(value) if value == int(value) else value)


def vec(values):
    return [r(v) for v in values]


# --- the template ---

def bone_node(name):
    # The bone draws its own part, moved and scaled from the joint: no object of its own for the mesh, so a
    # figure is half the objects to activate, deactivate and pool.
    primitive, centre, size, colour = next(mesh for bone, _, _, mesh in BONES if bone == name)
    node = {"name": name, "position": vec(JOINT[name]),
            "components": [{"type": "MeshFilter", "fields": {"mesh": primitive}},
                           {"type": "MeshRenderer", "fields": {"color": colour, "offset": vec(centre), "scale": vec(size)}}]}
    children = [bone_node(child) for child, parent, _, _ in BONES if parent == name]
    children += [{"name": holder, "position": vec(at)} for holder, parent, at in HOLDERS if parent == name]
    node["children"] = children
    return node


def template():
    return {
        "name": "Figure",
        "components": [{"type": "Animator", "fields": {"controller": "Animation/Controllers/Figure",
                                                       "avatar": "Animation/Humanoid", "applyRootMotion": True}}],
        "children": [{"name": "metarig", "children": [bone_node("hips")]}],
    }


def avatar():
    return {"type": "Avatar", "fields": {"bones": [{"bone": human, "path": path(bone)} for human, bone in HUMAN_BONES]}}


# --- the ragdoll ---

def with_physics(node, bodies):
    """The figure's bone tree with the bodies, colliders and joints of the hand-made ragdoll added by name."""
    out = dict(node)
    source = bodies.get(node["name"])
    if source is not None:
        out["layer"] = source.get("layer", "Default")
        out["components"] = source.get("components", []) + node.get("components", [])
    if "children" in node:
        nested = {c["name"]: c for c in (source or {}).get("children", [])}
        out["children"] = [with_physics(c, nested) for c in node["children"]]
    return out


def ragdoll_physics():
    with open(os.path.join(ASSETS, "Prefabs", "Ragdoll.json"), encoding="utf-8") as f:
        return json.load(f)


def ragdoll(name="FigureRagdoll", physics=None):
    """The figure's ragdoll: Prefabs/Ragdoll.json's bodies on the figure's own bones and meshes, no animator."""
    physics = physics or ragdoll_physics()
    bones = {"metarig": physics["children"][0]}
    tree = with_physics({"name": "metarig", "children": [bone_node("hips")]}, bones)
    # Switched on only while the body gets up, with the get-up controller the wake-up lends it.
    animator = {"type": "Animator", "enabled": False, "fields": {"avatar": "Animation/Humanoid"}}
    return {"name": name, "layer": physics.get("layer", "Default"), "components": [animator], "children": [tree]}


def npc_ragdoll():
    """The NPCs' ragdoll: the figure's, with a body of its own on the spine between hips and chest, which a
    driver pushed out of his seat is shoved by."""
    physics = copy.deepcopy(ragdoll_physics())
    hips = physics["children"][0]["children"][0]
    spine = next(c for c in hips["children"] if c["name"] == "spine")
    chest = next(c for c in spine["children"] if c["name"] == "chest")
    joint = next(c for c in chest["components"] if c["type"] == "CharacterJoint")
    spine["components"] = [
        {"type": "Rigidbody", "fields": {"mass": 6}},
        {"type": "BoxCollider", "fields": {"center": [0, 0.1, 0], "size": [0.28, 0.18, 0.17]}},
        dict(joint, fields=dict(joint["fields"], anchor=[0, 0, 0]))]
    joint["fields"] = dict(joint["fields"], connectedBody={"ref": "metarig/hips/spine", "component": "Rigidbody"},
                           anchor=[0, 0, 0])
    next(c for c in chest["components"] if c["type"] == "Rigidbody")["fields"]["mass"] = 9
    return ragdoll("NpcRagdoll", physics)


# --- getting up ---

# The two get-ups: clip length in seconds, and whether the body lies on its back (else on its chest).
GET_UPS = {"GetUpFromBack": 1.6, "GetUpFromChest": 1.4}
# The ground under a body getting up: Default, Terrain and the static city.
GROUND_LAYERS = (1 << 0) | (1 << 8) | (1 << 14) | (1 << 15)


def ease(start, end):
    """0 before `start`, 1 after `end`, a smooth step between."""
    def f(p):
        t = min(1.0, max(0.0, (p - start) / (end - start)))
        return t * t * (3 - 2 * t)
    return f


def get_up(on_back):
    """From lying (hips at the floor, the body along z) to standing over the root: sit or push up, tuck the legs,
    rise. Lying on the back the head points to -z, on the chest to +z; the hips end above the root."""
    clip = Clip(GET_UPS["GetUpFromBack" if on_back else "GetUpFromChest"], False, keys=16)
    sign = -1 if on_back else 1
    up, rise = ease(0.1, 0.5), ease(0.5, 0.9)
    tuck, stretch = ease(0.1, 0.45), ease(0.55, 0.9)
    lean = 20 if on_back else 40
    clip.curve("hips", "rotationX", lambda p: sign * (90 - (90 - lean) * up(p) - lean * rise(p)))
    clip.curve("hips", "positionX", lambda p: 0)
    clip.curve("hips", "positionY", lambda p: 0.15 + (0.2 if on_back else 0.3) * up(p) + (0.6 if on_back else 0.5) * rise(p))
    clip.curve("hips", "positionZ", lambda p: sign * 0.45 * (1 - 0.5 * up(p) - 0.5 * rise(p)))
    for side in ("L", "R"):
        clip.curve("thigh." + side, "rotationX", lambda p: -100 * (tuck(p) - stretch(p)))
        clip.curve("shin." + side, "rotationX", lambda p: 130 * (tuck(p) - stretch(p)))
        clip.curve("upper_arm." + side, "rotationX", lambda p: -(40 if on_back else 80) * (up(p) - rise(p)))
    clip.curve("spine", "rotationX", lambda p: 30 * (up(p) - rise(p)))
    return clip


def get_up_controller():
    """Lying until the wake-up sets one of the bools, then that get-up and standing after it."""
    lying = {"name": "Lying", "clip": "Animation/Clips/Idle",
             "transitions": [{"to": name, "conditions": [{"parameter": name, "mode": "If"}], "duration": 0,
                              "fixedDuration": True} for name in GET_UPS]}
    getting_up = [{"name": name, "clip": "Animation/Clips/" + name,
                   "transitions": [{"to": "Standing", "hasExitTime": True, "exitTime": 1, "duration": 0.2,
                                    "fixedDuration": True}]} for name in GET_UPS]
    standing = {"name": "Standing", "clip": "Animation/Clips/Idle", "transitions": []}
    return {"type": "AnimatorController", "fields": {
        "parameters": [{"name": name, "type": "Bool"} for name in GET_UPS],
        "layers": [{"name": "Base Layer", "defaultState": "Lying", "states": [lying] + getting_up + [standing]}]}}


def wake_up_template():
    """The pooled wake-up put on a knocked-down body's hips: the get-up with its clip lengths, the ragdoll's
    health, and the get-up controller the ragdoll borrows."""
    return {
        "name": "RagdollWakeUp",
        "components": [
            {"type": "RagdollWakeUper", "fields": {
                "BlendTime": 0.5, "RayLayerMask": GROUND_LAYERS,
                "WakeUpAnimController": {"ref": "GetUpAnimations", "component": "Animator"},
                "WakeUpFromChestAnimLength": GET_UPS["GetUpFromChest"],
                "WakeUpFromBackAnimationLength": GET_UPS["GetUpFromBack"]}},
            {"type": "RagdollStatus", "fields": {"BoneSource": {"template": "Prefabs/NPC/RagdollChestSensor"}}},
        ],
        "children": [{"name": "GetUpAnimations", "components": [
            {"type": "Animator", "enabled": False,
             "fields": {"controller": "Animation/Controllers/RagdollWakeUp", "avatar": "Animation/Humanoid"}}]}],
    }


def chest_sensor():
    """What NPCs notice of a body lying on the ground: a small trigger on its chest among the characters."""
    return {"name": "RagdollChestSensor", "layer": "Character", "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.25, "center": [0, 0.12, 0], "isTrigger": True}},
        {"type": "CharacterSource"}]}


# --- clips ---

class Clip:
    """A clip of `length` seconds sampled `keys` times per pass (plus the end)."""

    def __init__(self, length, loop, keys=8):
        self.length = length
        self.loop = loop
        self.keys = keys
        self.tracks = {}
        self.events = []

    def event(self, phase, function):
        """Calls `function` on the animated object when the clip passes `phase` of its length."""
        self.events.append({"time": r(phase * self.length), "functionName": function})

    def curve(self, bone, channel, f):
        """Keys f(phase) for phase 0..1 over the clip; the slope comes from a small central difference."""
        keys = []
        for i in range(self.keys + 1):
            phase = i / self.keys
            h = 1e-4
            slope = (f(phase + h) - f(phase - h)) / (2 * h) / self.length
            keys.append([r(phase * self.length), r(f(phase)), r(slope), r(slope)])
        self.tracks.setdefault(bone, {})[channel] = keys

    def root(self, channel, per_pass):
        """Root motion moving steadily by `per_pass` over one pass."""
        slope = per_pass / self.length
        self.tracks.setdefault("", {})[channel] = [[0, 0, r(slope), r(slope)],
                                                   [r(self.length), r(per_pass), r(slope), r(slope)]]

    def bone_path(self, bone):
        return path(bone)

    def asset(self):
        tracks = []
        for bone in sorted(self.tracks, key=lambda b: (b != "", self.bone_path(b) if b else "")):
            track = {"path": self.bone_path(bone) if bone else ""}
            track.update(sorted(self.tracks[bone].items()))
            tracks.append(track)
        fields = {"length": r(self.length), "loop": self.loop, "tracks": tracks}
        if self.events:
            fields["events"] = self.events
        return {"type": "AnimationClip", "fields": fields}


# Every vehicle kind with the hero's climb in and out of it: length in seconds, forward lean of the spine and
# the lift of the legs, in degrees. Getting in ends seated.
VEHICLE_KINDS = {"Car": (1.2, 25, 90), "Motorbike": (0.9, 10, 90), "Bicycle": (0.7, 10, 70),
                 "Tank": (1.4, 30, 110), "Copter": (1.0, 20, 70), "Boat": (0.8, 15, 60),
                 "Plane": (1.3, 25, 100), "Mech": (1.4, 30, 110)}


def wave(amplitude, offset=0.0, base=0.0, cycles=1):
    return lambda p: base + amplitude * math.sin(2 * math.pi * (cycles * p + offset))


def swell(peak, start, end):
    """0 outside start..end, rising smoothly to `peak` and back within it (one-shot clips)."""
    def f(p):
        if p <= start or p >= end:
            return 0.0
        return peak * math.sin(math.pi * (p - start) / (end - start)) ** 2
    return f


def gait(clip, stride, knee, arm, bob, lean=0.0, crouch=0.0):
    """A walking cycle: legs and arms swing in opposite phases, the hips bob twice a pass."""
    for side, offset in (("L", 0.0), ("R", 0.5)):
        clip.curve("thigh." + side, "rotationX", wave(stride, offset, -crouch))
        clip.curve("shin." + side, "rotationX", lambda p, o=offset: crouch * 1.6 + knee * max(0.0, math.sin(2 * math.pi * (p + o + 0.25))))
        clip.curve("upper_arm." + side, "rotationX", wave(-arm, offset))
        clip.curve("forearm." + side, "rotationX", lambda p, o=offset: -arm * 0.6 - arm * 0.4 * math.sin(2 * math.pi * (p + o)))
    clip.curve("hips", "positionY", wave(bob, 0.25, JOINT["hips"][1] - crouch * 0.004, cycles=2))
    if lean or crouch:
        clip.curve("spine", "rotationX", lambda p: lean + crouch * 0.3)


def arms_down(clip, spread=6):
    for side, sign in (("L", 1), ("R", -1)):
        clip.curve("upper_arm." + side, "rotationZ", lambda p, s=sign: s * spread)


def clips():
    out = {}

    idle = Clip(2.0, True)
    idle.curve("chest", "rotationX", wave(1.5))
    idle.curve("hips", "positionY", wave(0.005, 0.25, JOINT["hips"][1]))
    arms_down(idle)
    out["Idle"] = idle

    for name, length, speed, stride, knee, arm, bob, lean in (("Walk", 1.0, 1.4, 25, 30, 18, 0.025, 3),
                                                              ("Run", 0.7, 3.5, 40, 70, 35, 0.05, 10),
                                                              ("Sprint", 0.55, 6.0, 55, 95, 50, 0.06, 18)):
        clip = Clip(length, True)
        gait(clip, stride, knee, arm, bob, lean)
        clip.root("positionZ", speed * length)
        out[name] = clip

    crouch = Clip(1.2, True)
    gait(crouch, 18, 20, 10, 0.01, lean=20, crouch=45)
    crouch.curve("hips", "positionY", wave(0.01, 0.25, JOINT["hips"][1] - 0.3, cycles=2))
    crouch.root("positionZ", 0.8 * 1.2)
    out["Crouch"] = crouch

    strafe = Clip(0.9, True)
    for side, offset in (("L", 0.0), ("R", 0.5)):
        strafe.curve("thigh." + side, "rotationZ", wave(14, offset))
        strafe.curve("shin." + side, "rotationX", lambda p, o=offset: 25 * max(0.0, math.sin(2 * math.pi * (p + o))))
    strafe.curve("hips", "positionY", wave(0.02, 0.25, JOINT["hips"][1], cycles=2))
    arms_down(strafe)
    strafe.root("positionX", 1.3 * 0.9)
    out["Strafe"] = strafe

    turn = Clip(1.0, True)
    for side, offset in (("L", 0.0), ("R", 0.5)):
        turn.curve("thigh." + side, "rotationX", lambda p, o=offset: -20 * max(0.0, math.sin(2 * math.pi * (p + o))))
        turn.curve("shin." + side, "rotationX", lambda p, o=offset: 35 * max(0.0, math.sin(2 * math.pi * (p + o))))
    arms_down(turn)
    turn.root("rotationY", 90)
    out["Turn"] = turn

    jump = Clip(0.6, False, keys=12)
    for side in ("L", "R"):
        jump.curve("thigh." + side, "rotationX", lambda p: -swell(50, 0.0, 0.45)(p) - swell(25, 0.5, 1.0)(p))
        jump.curve("shin." + side, "rotationX", lambda p: swell(80, 0.0, 0.45)(p) + swell(40, 0.5, 1.0)(p))
        jump.curve("upper_arm." + side, "rotationX", lambda p: -swell(150, 0.3, 1.2)(p))
    jump.curve("hips", "positionY", lambda p: JOINT["hips"][1] - swell(0.2, 0.0, 0.45)(p))
    out["Jump"] = jump

    fall = Clip(0.8, True)
    for side, sign, offset in (("L", 1, 0.0), ("R", -1, 0.5)):
        fall.curve("upper_arm." + side, "rotationZ", wave(15, offset, sign * 110))
        fall.curve("thigh." + side, "rotationX", wave(15, offset, -15))
        fall.curve("shin." + side, "rotationX", wave(10, offset, 30))
    out["Fall"] = fall

    land = Clip(0.4, False)
    for side in ("L", "R"):
        land.curve("thigh." + side, "rotationX", lambda p: -swell(60, 0.0, 1.0)(p))
        land.curve("shin." + side, "rotationX", lambda p: swell(100, 0.0, 1.0)(p))
    land.curve("hips", "positionY", lambda p: JOINT["hips"][1] - swell(0.3, 0.0, 1.0)(p))
    land.curve("spine", "rotationX", lambda p: swell(25, 0.0, 1.0)(p))
    out["Land"] = land

    def swim(length, distance):
        """Strokes lying at the surface: the swimmer's origin is held SWIM_DEPTH below the water, so the hips are
        raised to it."""
        clip = Clip(length, True)
        clip.curve("hips", "rotationX", lambda p: 75)
        clip.curve("hips", "positionY", lambda p: SWIM_DEPTH)
        for side, offset in (("L", 0.0), ("R", 0.5)):
            clip.curve("upper_arm." + side, "rotationX", lambda p, o=offset: -180 * ((p + o) % 1.0))
            clip.curve("thigh." + side, "rotationX", wave(20, offset * 2))
        clip.root("positionZ", distance)
        return clip
    out["Swim"] = swim(1.4, 1.0 * 1.4)
    out["SwimFast"] = swim(1.0, 1.8 * 1.0)  # Shift: quicker strokes, 1.8 m/s

    punch = Clip(0.6, False, keys=12)
    punch.curve("upper_arm.R", "rotationX", lambda p: -swell(85, 0.1, 0.9)(p))
    punch.curve("forearm.R", "rotationX", lambda p: -swell(80, 0.0, 0.35)(p))
    punch.curve("chest", "rotationY", lambda p: -swell(25, 0.05, 0.95)(p))
    arms_down(punch)
    out["Punch"] = punch

    # A two-handed blow: both arms raised over the right shoulder, then swept down and across.
    swing = Clip(0.6, False, keys=12)
    for side in ("L", "R"):
        swing.curve("upper_arm." + side, "rotationX", lambda p: -swell(150, 0.0, 0.55)(p) - swell(70, 0.4, 0.95)(p))
        swing.curve("forearm." + side, "rotationX", lambda p: -swell(40, 0.0, 0.6)(p))
    swing.curve("chest", "rotationY", lambda p: swell(30, 0.0, 0.45)(p) - swell(35, 0.4, 0.95)(p))
    out["Swing"] = swing

    kick = Clip(0.8, False, keys=12)
    kick.curve("thigh.R", "rotationX", lambda p: -swell(85, 0.1, 0.9)(p))
    kick.curve("shin.R", "rotationX", lambda p: swell(70, 0.0, 0.45)(p))
    kick.curve("spine", "rotationX", lambda p: -swell(12, 0.1, 0.9)(p))
    arms_down(kick, 20)
    out["Kick"] = kick

    # The ground smash: both fists come down on the ground; the blast starts as they land.
    smash = Clip(0.9, False, keys=12)
    for side in ("L", "R"):
        smash.curve("upper_arm." + side, "rotationX", lambda p: -swell(170, 0.0, 0.5)(p) - swell(60, 0.45, 1.0)(p))
        smash.curve("thigh." + side, "rotationX", lambda p: -swell(50, 0.4, 1.0)(p))
        smash.curve("shin." + side, "rotationX", lambda p: swell(80, 0.4, 1.0)(p))
    smash.curve("spine", "rotationX", lambda p: swell(35, 0.4, 1.0)(p))
    smash.curve("hips", "positionY", lambda p: JOINT["hips"][1] - swell(0.3, 0.4, 1.0)(p))
    smash.event(0.55, "Smash")
    out["Smash"] = smash

    aim = Clip(1.0, True)
    aim.curve("upper_arm.R", "rotationX", lambda p: -85)
    aim.curve("upper_arm.L", "rotationX", lambda p: -75)
    aim.curve("upper_arm.L", "rotationY", lambda p: 35)
    aim.curve("forearm.L", "rotationX", lambda p: -20)
    aim.curve("chest", "rotationX", wave(1.0))
    out["Aim"] = aim

    # One second long: the shot state plays it at "ShootSpeed" (1 / the weapon's delay), so a pass lasts a delay.
    shoot = Clip(1.0, False)
    shoot.curve("upper_arm.R", "rotationX", lambda p: -85 - swell(12, 0.0, 0.6)(p))
    shoot.curve("upper_arm.L", "rotationX", lambda p: -75 - swell(8, 0.0, 0.6)(p))
    shoot.curve("upper_arm.L", "rotationY", lambda p: 35)
    shoot.curve("forearm.L", "rotationX", lambda p: -20)
    shoot.curve("chest", "rotationX", lambda p: -swell(4, 0.0, 0.6)(p))
    out["Shoot"] = shoot

    crouch_idle = Clip(2.0, True)
    for side in ("L", "R"):
        crouch_idle.curve("thigh." + side, "rotationX", lambda p: -45)
        crouch_idle.curve("shin." + side, "rotationX", lambda p: 72)
    crouch_idle.curve("hips", "positionY", wave(0.005, 0.25, JOINT["hips"][1] - 0.3))
    crouch_idle.curve("spine", "rotationX", lambda p: 33.5)
    arms_down(crouch_idle)
    out["CrouchIdle"] = crouch_idle

    tread = Clip(2.0, True)
    tread.curve("hips", "rotationX", lambda p: 20)
    for side, sign, offset in (("L", 1, 0.0), ("R", -1, 0.5)):
        tread.curve("upper_arm." + side, "rotationZ", wave(20, offset, sign * 70))
        tread.curve("thigh." + side, "rotationX", wave(15, offset))
    out["Tread"] = tread

    die = Clip(1.2, False, keys=12)
    die.curve("hips", "rotationX", lambda p: -85 * min(1.0, p / 0.7) ** 2)
    die.curve("hips", "positionY", lambda p: JOINT["hips"][1] - 0.8 * min(1.0, p / 0.7) ** 2)
    for side in ("L", "R"):
        die.curve("thigh." + side, "rotationX", lambda p: -swell(40, 0.0, 0.8)(p))
        die.curve("upper_arm." + side, "rotationX", lambda p: -120 * min(1.0, p / 0.7))
    out["Die"] = die

    drag = Clip(0.8, False, keys=12)
    drag.curve("upper_arm.R", "rotationX", lambda p: -90 + swell(70, 0.2, 1.0)(p))
    drag.curve("forearm.R", "rotationX", lambda p: -swell(90, 0.2, 1.0)(p))
    drag.curve("spine", "rotationX", lambda p: -swell(15, 0.2, 1.0)(p))
    out["RopeDrag"] = drag

    fail = Clip(0.7, False, keys=12)
    fail.curve("upper_arm.R", "rotationX", lambda p: -swell(120, 0.0, 0.6)(p))
    fail.curve("head", "rotationY", lambda p: swell(20, 0.4, 1.0)(p) * math.sin(6 * math.pi * p))
    out["RopeFail"] = fail

    # Vaults: the clip lifts the legs over the obstacle while the motor carries the body onto its top between
    # the two events.
    for name, length, tuck in (("ClimbLow", 0.7, 60), ("ClimbMedium", 1.0, 85)):
        vault = Clip(length, False, keys=12)
        for side, offset in (("L", 0.0), ("R", 0.1)):
            vault.curve("thigh." + side, "rotationX", lambda p, o=offset: -swell(tuck, 0.1 + o, 0.8 + o)(p))
            vault.curve("shin." + side, "rotationX", lambda p, o=offset: swell(tuck * 1.2, 0.1 + o, 0.8 + o)(p))
            vault.curve("upper_arm." + side, "rotationX", lambda p: -swell(80, 0.0, 0.6)(p))
        vault.curve("spine", "rotationX", lambda p: swell(25, 0.1, 0.8)(p))
        vault.event(0.15, "ClimbStart")
        vault.event(0.85, "ClimbEnd")
        out[name] = vault

    # Clinging to a wall and climbing it: hands and feet reach up in turn; the root rises along the wall.
    for name, rise in (("WallHang", 0.0), ("WallClimb", 1.2)):
        climb = Clip(1.0, True)
        for side, offset in (("L", 0.0), ("R", 0.5)):
            climb.curve("upper_arm." + side, "rotationX", wave(30 if rise else 5, offset, -150))
            climb.curve("thigh." + side, "rotationX", wave(25 if rise else 3, offset + 0.5, -35))
            climb.curve("shin." + side, "rotationX", lambda p: 50)
        if rise:
            climb.root("positionY", rise)
        out[name] = climb

    # Flight: the body stretched out, gliding with arms spread.
    fly = Clip(1.5, True)
    fly.curve("hips", "rotationX", lambda p: 10)
    for side, sign in (("L", 1), ("R", -1)):
        fly.curve("upper_arm." + side, "rotationZ", wave(4, 0.0, sign * 20))
        fly.curve("thigh." + side, "rotationX", wave(4, 0.5 if sign > 0 else 0.0, 5))
    out["Fly"] = fly
    superfly = Clip(1.0, True)
    superfly.curve("hips", "rotationX", lambda p: 75)
    superfly.curve("upper_arm.R", "rotationX", lambda p: -170)
    superfly.curve("upper_arm.L", "rotationZ", lambda p: 10)
    out["FlySprint"] = superfly
    glide = Clip(1.2, True)
    glide.curve("hips", "rotationX", lambda p: 60)
    for side, sign in (("L", 1), ("R", -1)):
        glide.curve("upper_arm." + side, "rotationZ", wave(3, 0.0, sign * 85))
    out["Glide"] = glide
    rope_fly = Clip(0.8, True)
    rope_fly.curve("upper_arm.R", "rotationX", lambda p: -160)
    rope_fly.curve("thigh.L", "rotationX", lambda p: -40)
    rope_fly.curve("shin.L", "rotationX", lambda p: 70)
    out["RopeFly"] = rope_fly
    superland = Clip(0.8, False, keys=12)
    superland.curve("hips", "positionY", lambda p: JOINT["hips"][1] - swell(0.45, 0.0, 1.0)(p))
    superland.curve("thigh.L", "rotationX", lambda p: -swell(80, 0.0, 1.0)(p))
    superland.curve("shin.R", "rotationX", lambda p: swell(110, 0.0, 1.0)(p))
    superland.curve("upper_arm.R", "rotationX", lambda p: -swell(40, 0.0, 1.0)(p))
    out["SuperLanding"] = superland


    # Vehicles: climbing in and out of every kind, the seated pose, and
    # the jump out of a moving vehicle.
    seated = Clip(1.0, True)
    for side in ("L", "R"):
        seated.curve("thigh." + side, "rotationX", lambda p: -90)
        seated.curve("shin." + side, "rotationX", lambda p: 90)
        seated.curve("upper_arm." + side, "rotationX", lambda p: -60)
        seated.curve("forearm." + side, "rotationX", lambda p: -30)
    out["Seated"] = seated
    for kind, (length, lean, lift) in VEHICLE_KINDS.items():
        get_in = Clip(length, False, keys=12)
        get_out = Clip(length, False, keys=12)
        for side, step in (("L", 0.0), ("R", 0.25)):
            get_in.curve("thigh." + side, "rotationX", lambda p, s=step, a=lift: -swell(a, s, 1.0)(p))
            get_in.curve("shin." + side, "rotationX", lambda p, s=step, a=lift: swell(a, s, 1.0)(p))
            get_out.curve("thigh." + side, "rotationX", lambda p, s=step, a=lift: -swell(a, 0.0, 1.0 - s)(p))
            get_out.curve("shin." + side, "rotationX", lambda p, s=step, a=lift: swell(a, 0.0, 1.0 - s)(p))
        get_in.curve("spine", "rotationX", lambda p, l=lean: swell(l, 0.0, 1.0)(p))
        get_out.curve("spine", "rotationX", lambda p, l=lean: swell(l, 0.0, 1.0)(p))
        out["GetIn" + kind] = get_in
        out["GetOut" + kind] = get_out
    jump_out = Clip(0.8, False, keys=12)
    for side, sign in (("L", 1), ("R", -1)):
        jump_out.curve("upper_arm." + side, "rotationZ", lambda p, s=sign: s * swell(100, 0.0, 1.0)(p))
        jump_out.curve("thigh." + side, "rotationX", lambda p: -swell(60, 0.0, 1.0)(p))
        jump_out.curve("shin." + side, "rotationX", lambda p: swell(80, 0.0, 1.0)(p))
    out["JumpOut"] = jump_out
    out.update(npc_car_clips())
    return out


def npc_car_clips():
    """An NPC driver leaving his seat, from the seated pose: climbing out, pulled out (stumbling back with his
    arms up) and dead (slumping out sideways); each as long as the game waits for it."""
    def from_seat(clip, until):
        for side in ("L", "R"):
            clip.curve("thigh." + side, "rotationX", lambda p, u=until: -90 * (1 - ease(0.0, u)(p)))
            clip.curve("shin." + side, "rotationX", lambda p, u=until: 90 * (1 - ease(0.0, u)(p)))
    climb = Clip(2.8, False, keys=12)
    from_seat(climb, 0.7)
    climb.curve("spine", "rotationX", lambda p: swell(25, 0.0, 0.8)(p))
    pulled = Clip(3.0, False, keys=12)
    from_seat(pulled, 0.4)
    pulled.curve("spine", "rotationX", lambda p: -swell(30, 0.0, 0.7)(p))
    for side, sign in (("L", 1), ("R", -1)):
        pulled.curve("upper_arm." + side, "rotationZ", lambda p, s=sign: s * swell(120, 0.0, 0.8)(p))
    dead = Clip(1.7, False, keys=12)
    from_seat(dead, 1.0)
    dead.curve("spine", "rotationZ", lambda p: 60 * ease(0.0, 1.0)(p))
    dead.curve("neck", "rotationX", lambda p: 40)
    return {"StartInCar": climb, "ForceGet": pulled, "DeadInCar": dead}


# --- the bicycle's rider ---

# The rider's seated pose on the bicycle: hip and knee bends, the reach of the arms to the handlebar and the
# forward lean of the back, in degrees; the pedals turn the legs this far either way of it.
RIDER_THIGH, RIDER_SHIN, RIDER_ARM, RIDER_FOREARM, RIDER_LEAN = -75, 85, -55, -25, 20
PEDAL_SWING = 25
RIDER_PARAMETERS = [("Steer", "Float"), ("Speed", "Float"), ("Direction", "Int"), ("Revers", "Bool"),
                    ("Sit", "Bool"), ("Enter", "Bool")]


def rider_arms(clip, steer=0.0):
    """Hands on the handlebar; a turn reaches one arm further and draws the other back."""
    for side, sign in (("L", -1), ("R", 1)):
        clip.curve("upper_arm." + side, "rotationX", lambda p, s=sign: RIDER_ARM + s * steer * 12)
        clip.curve("forearm." + side, "rotationX", lambda p: RIDER_FOREARM)
    clip.curve("spine", "rotationX", lambda p: RIDER_LEAN)
    if steer:
        clip.curve("spine", "rotationY", lambda p: -steer * 10)


def pedalling(clip, direction):
    """One turn of the cranks per pass, the legs half a turn apart; backwards when `direction` is -1."""
    for side, offset in (("L", 0.0), ("R", 0.5)):
        clip.curve("thigh." + side, "rotationX",
                   lambda p, o=offset: RIDER_THIGH + PEDAL_SWING * math.sin(2 * math.pi * (direction * p + o)))
        clip.curve("shin." + side, "rotationX",
                   lambda p, o=offset: RIDER_SHIN + PEDAL_SWING * math.sin(2 * math.pi * (direction * p + o + 0.25)))


def rider_clips():
    """Astride and waiting (the left foot down), swinging onto the saddle, then riding: coasting straight or
    turning, pedalling forwards and backwards."""
    out = {}
    wait = Clip(1.0, True)
    wait.curve("thigh.L", "rotationX", lambda p: -10)
    wait.curve("shin.L", "rotationX", lambda p: 10)
    wait.curve("thigh.R", "rotationX", lambda p: RIDER_THIGH)
    wait.curve("shin.R", "rotationX", lambda p: RIDER_SHIN)
    rider_arms(wait)
    out["BikeWait"] = wait
    mount = Clip(0.5, False, keys=10)
    settle = ease(0.0, 1.0)
    mount.curve("thigh.L", "rotationX", lambda p: -10 + (RIDER_THIGH + 10) * settle(p))
    mount.curve("shin.L", "rotationX", lambda p: 10 + (RIDER_SHIN - 10) * settle(p))
    mount.curve("thigh.R", "rotationX", lambda p: RIDER_THIGH)
    mount.curve("shin.R", "rotationX", lambda p: RIDER_SHIN)
    rider_arms(mount)
    out["BikeMount"] = mount
    for name, steer in (("BikeCoast", 0.0), ("BikeSteerLeft", -1.0), ("BikeSteerRight", 1.0)):
        coast = Clip(1.0, True)
        pedalling(coast, 0)
        rider_arms(coast, steer)
        out[name] = coast
    for name, direction in (("BikePedal", 1), ("BikeBackpedal", -1)):
        pedal = Clip(1.0, True, keys=16)
        pedalling(pedal, direction)
        rider_arms(pedal)
        out[name] = pedal
    return out


def rider_controller():
    """Waiting astride until "Enter", mounting until "Sit"; then coasting, steered by "Steer" (0 full left,
    1 full right), pedalling while "Direction" is forwards at the pace of "Speed", backpedalling while "Revers"."""
    clip = lambda name: "Animation/Clips/" + name
    go = lambda to, *conditions: {"to": to, "conditions": [dict(zip(("parameter", "mode", "threshold"), c))
                                                          for c in conditions], "duration": 0.15, "fixedDuration": True}
    steer = {"type": "1D", "parameter": "Steer", "children": [
        {"clip": clip("BikeSteerLeft"), "threshold": 0}, {"clip": clip("BikeCoast"), "threshold": 0.5},
        {"clip": clip("BikeSteerRight"), "threshold": 1}]}
    states = [
        {"name": "Waiting", "clip": clip("BikeWait"), "transitions": [go("Mounting", ("Enter", "If"))]},
        {"name": "Mounting", "clip": clip("BikeMount"), "transitions": [go("Coasting", ("Sit", "If"))]},
        {"name": "Coasting", "blendTree": steer, "transitions": [go("Backpedalling", ("Revers", "If")),
                                                                 go("Pedalling", ("Direction", "Greater", 0))]},
        {"name": "Pedalling", "clip": clip("BikePedal"), "speedParameter": "Speed",
         "transitions": [go("Backpedalling", ("Revers", "If")), go("Coasting", ("Direction", "Less", 1))]},
        {"name": "Backpedalling", "clip": clip("BikeBackpedal"), "transitions": [go("Coasting", ("Revers", "IfNot"))]},
    ]
    parameters = [{"name": name, "type": kind} for name, kind in RIDER_PARAMETERS]
    parameters[0]["defaultFloat"] = 0.5
    return {"type": "AnimatorController", "fields": {
        "parameters": parameters, "layers": [{"name": "Base Layer", "defaultState": "Waiting", "states": states}]}}


# --- the walking machines ---
# Both face their local -z: they walk that way and their guns point that way. Each rig is a list of bones
# (name, parent, position, the parked pose's rotation) under "Rig"; the city's templates hang the visible parts
# on the same bones, so the clips here and the models there meet by path. Parked, the bigfoot squats and the
# spider crouches, which is where "Up" starts and "Down" ends.
BIGFOOT_THIGH, BIGFOOT_SHIN, BIGFOOT_FOOT = 1.2, 1.2, 0.2
BIGFOOT_SQUAT = 60  # thigh angle parked; the shin bends twice as far back
SPIDER_UPPER, SPIDER_LOWER = 1.2, 1.2
SPIDER_HIP = 0.9    # the hips' distance from the middle on x and z
SPIDER_SPLAY = 30   # legs splayed forward and back from the side
SPIDER_LIFT = {"stand": 15, "crouch": 35}
SPIDER_CROUCH = -0.4  # the body's drop when parked
SPIDER_LEGS = (("Front", -1), ("Back", 1))  # and the sign of their z


def bigfoot_height(thigh, shin):
    """The pelvis height over the sole of one leg at these angles (the foot kept flat)."""
    return (BIGFOOT_THIGH * math.cos(math.radians(thigh)) + BIGFOOT_SHIN * math.cos(math.radians(thigh + shin))
            + BIGFOOT_FOOT)


def bigfoot_rig():
    rig = [("Pelvis", "Rig", (0, bigfoot_height(BIGFOOT_SQUAT, -2 * BIGFOOT_SQUAT), 0), (0, 0, 0))]
    for side, x in (("L", 0.7), ("R", -0.7)):
        rig += [("Thigh." + side, "Pelvis", (x, 0, 0), (BIGFOOT_SQUAT, 0, 0)),
                ("Shin." + side, "Thigh." + side, (0, -BIGFOOT_THIGH, 0), (-2 * BIGFOOT_SQUAT, 0, 0)),
                ("Foot." + side, "Shin." + side, (0, -BIGFOOT_SHIN, 0), (BIGFOOT_SQUAT, 0, 0))]
    return rig + [("Torso", "Pelvis", (0, 0.9, 0), (0, 0, 0))]


def spider_rig():
    rig = [("Body", "Rig", (0, SPIDER_CROUCH, 0), (0, 0, 0))]
    for leg, zs in SPIDER_LEGS:
        for side, xs in (("L", 1), ("R", -1)):
            lift = SPIDER_LIFT["crouch"] * xs
            rig += [("Leg%s.%s" % (leg, side), "Body", (xs * SPIDER_HIP, 0, zs * SPIDER_HIP), (0, -zs * xs * SPIDER_SPLAY, lift)),
                    ("Knee%s.%s" % (leg, side), "Leg%s.%s" % (leg, side), (xs * SPIDER_UPPER, 0, 0), (0, 0, -lift))]
    return rig + [("Turret", "Body", (0, 0.55, 0), (0, 0, 0))]


MECH_RIGS = {"Bigfoot": bigfoot_rig(), "Spider": spider_rig()}


class RigClip(Clip):
    """A clip of one walking machine's rig."""

    def __init__(self, rig, length, loop, keys=8):
        super().__init__(length, loop, keys)
        self.parents = {bone: parent for bone, parent, _, _ in MECH_RIGS[rig]}

    def bone_path(self, bone):
        parts = [bone]
        while self.parents.get(parts[-1], "Rig") != "Rig":
            parts.append(self.parents[parts[-1]])
        return "Rig/" + "/".join(reversed(parts))


def bigfoot_legs(clip, thigh, shin):
    """Poses both legs from thigh(side, p) and shin(side, p), the feet flat, the pelvis on the longer leg."""
    for side in ("L", "R"):
        clip.curve("Thigh." + side, "rotationX", lambda p, s=side: thigh(s, p))
        clip.curve("Shin." + side, "rotationX", lambda p, s=side: shin(s, p))
        clip.curve("Foot." + side, "rotationX", lambda p, s=side: -thigh(s, p) - shin(s, p))
    clip.curve("Pelvis", "positionY", lambda p: max(bigfoot_height(thigh(s, p), shin(s, p)) for s in ("L", "R")))


def bigfoot_stepping(steps, stride, lift, stand=10):
    """Legs swinging `stride` degrees about `stand` and bending `lift` on the way forward, `steps` pairs a pass."""
    phase = {"L": 0.0, "R": 0.5}
    swing = lambda s, p: math.sin(2 * math.pi * (steps * p + phase[s]))
    thigh = lambda s, p: stand + stride * swing(s, p) + lift * max(0.0, math.cos(2 * math.pi * (steps * p + phase[s])))
    shin = lambda s, p: -2 * stand - 2 * lift * max(0.0, math.cos(2 * math.pi * (steps * p + phase[s])))
    return thigh, shin


def bigfoot_clips():
    """Standing, walking, turning on the spot, a quarter and a half turn in place, standing up and sitting
    down, and the recoil of the guns; the root motion of each walks or turns the machine."""
    out = {}
    idle = RigClip("Bigfoot", 2.0, True)
    bigfoot_legs(idle, lambda s, p: 10, lambda s, p: -20)
    idle.curve("Torso", "rotationX", wave(1.0))
    out["Idle"] = idle
    forward = RigClip("Bigfoot", 1.2, True, keys=16)
    bigfoot_legs(forward, *bigfoot_stepping(1, 22, 18))
    forward.root("positionZ", -2.4)
    out["Forward"] = forward
    for name, length, steps, yaw, loop in (("Turn", 1.2, 1, 40, True), ("Right90", 1.6, 2, 90, False),
                                           ("Left90", 1.6, 2, -90, False), ("Turn180", 2.4, 3, 180, False)):
        clip = RigClip("Bigfoot", length, loop, keys=8 * steps)
        bigfoot_legs(clip, *bigfoot_stepping(steps, 6, 22))
        clip.root("rotationY", yaw)
        out[name] = clip
    for name, rising in (("Up", True), ("Down", False)):
        clip = RigClip("Bigfoot", 1.5, False, keys=12)
        settle = ease(0.0, 1.0)
        squat = (lambda p: 1 - settle(p)) if rising else settle
        bigfoot_legs(clip, lambda s, p: BIGFOOT_SQUAT * squat(p), lambda s, p: -2 * BIGFOOT_SQUAT * squat(p))
        out[name] = clip
    shoot = RigClip("Bigfoot", 0.6, True)
    bigfoot_legs(shoot, lambda s, p: 10, lambda s, p: -20)
    shoot.curve("Torso", "rotationX", lambda p: -4 * math.exp(-6 * p) * math.cos(2 * math.pi * p))
    out["MakeShoot"] = shoot
    return out


def spider_legs(clip, lift, swing, body):
    """Poses the four legs from lift(p) (degrees over the side), swing(leg, side, p) (degrees forward) and the
    body's height body(p); the lower legs stay upright."""
    for leg, zs in SPIDER_LEGS:
        for side, xs in (("L", 1), ("R", -1)):
            name = "%s.%s" % (leg, side)
            clip.curve("Leg" + name, "rotationY", lambda p, l=leg, s=side, x=xs, z=zs: x * (-z * SPIDER_SPLAY + swing(l, s, p)))
            clip.curve("Leg" + name, "rotationZ", lambda p, l=leg, s=side, x=xs: x * lift(l, s, p))
            clip.curve("Knee" + name, "rotationZ", lambda p, l=leg, s=side, x=xs: -x * lift(l, s, p))
    clip.curve("Body", "positionY", body)


def spider_gait(direction, stride=15, raise_by=12):
    """Diagonal pairs of legs stepping in turn; `direction` 1 walks forwards, -1 backwards, 0 treads in place."""
    phase = lambda leg, side: 0.0 if (leg == "Front") == (side == "L") else 0.5
    wave_of = lambda l, s, p: math.sin(2 * math.pi * (p + phase(l, s)))
    lift = lambda l, s, p: SPIDER_LIFT["stand"] + raise_by * max(0.0, math.cos(2 * math.pi * (p + phase(l, s))))
    swing = lambda l, s, p: direction * stride * wave_of(l, s, p)
    return lift, swing


def spider_clips():
    """Standing, walking forwards and backwards, turning on the spot, standing up and crouching down."""
    out = {}
    idle = RigClip("Spider", 2.0, True)
    spider_legs(idle, lambda l, s, p: SPIDER_LIFT["stand"], lambda l, s, p: 0, wave(0.03))
    out["Idle"] = idle
    for name, direction, root in (("Forward", 1, ("positionZ", -1.6)), ("Backward", -1, ("positionZ", 1.2)),
                                  ("Turn", 0, ("rotationY", 45))):
        clip = RigClip("Spider", 1.0, True, keys=16)
        lift, swing = spider_gait(direction)
        spider_legs(clip, lift, swing, wave(0.04, 0.25, cycles=2))
        clip.root(*root)
        out[name] = clip
    for name, rising in (("Up", True), ("Down", False)):
        clip = RigClip("Spider", 1.2, False, keys=12)
        settle = ease(0.0, 1.0)
        crouch = (lambda p: 1 - settle(p)) if rising else settle
        low, high = SPIDER_LIFT["crouch"], SPIDER_LIFT["stand"]
        spider_legs(clip, lambda l, s, p: high + (low - high) * crouch(p), lambda l, s, p: 0,
                    lambda p: SPIDER_CROUCH * crouch(p))
        out[name] = clip
    return out


def mech_controller(kind, clips):
    """Parked until "Up"; then standing, walking and turning by "Forward" and "Turn", and for the clips it has,
    the quarter turns, the about-turn and the recoil while "MakeShoot" holds; "Down" from anywhere sits it down."""
    clip = lambda name: "Animation/Clips/%s%s" % (kind, name)
    go = lambda to, *conditions, **more: dict({"to": to, "conditions": [
        dict(zip(("parameter", "mode", "threshold"), c)) for c in conditions], "duration": 0.2, "fixedDuration": True}, **more)
    done = lambda: go("Walking", hasExitTime=True, exitTime=1)
    children = [{"clip": clip("Idle"), "position": [0, 0]}, {"clip": clip("Forward"), "position": [0, 1]},
                {"clip": clip("Turn"), "position": [1, 0]}, {"clip": clip("Turn"), "position": [-1, 0], "mirror": True}]
    if "Backward" in clips:
        children.append({"clip": clip("Backward"), "position": [0, -1]})
    walking = [go(name, (name, "If")) for name in ("Right90", "Left90", "Turn180") if name in clips]
    if "MakeShoot" in clips:
        walking.append(go("MakeShoot", ("MakeShoot", "If")))
    states = [
        # Held at the end of sitting down: the parked pose.
        {"name": "Parked", "clip": clip("Down"), "cycleOffset": 1, "speed": 0, "transitions": [go("Up", ("Up", "If"))]},
        {"name": "Up", "clip": clip("Up"), "transitions": [done()]},
        {"name": "Walking", "blendTree": {"type": "2D", "parameter": "Turn", "parameterY": "Forward", "children": children},
         "transitions": walking},
        {"name": "Down", "clip": clip("Down"), "transitions": [go("Up", ("Up", "If"))]},
    ]
    states += [{"name": name, "clip": clip(name), "transitions": [done()]} for name in ("Right90", "Left90", "Turn180")
               if name in clips]
    if "MakeShoot" in clips:
        states.append({"name": "MakeShoot", "clip": clip("MakeShoot"), "transitions": [go("Walking", ("MakeShoot", "IfNot"))]})
    parameters = [{"name": "Forward", "type": "Float"}, {"name": "Turn", "type": "Float"}, {"name": "MakeShoot", "type": "Bool"}]
    parameters += [{"name": name, "type": "Trigger"} for name in ("Up", "Down", "Right90", "Left90", "Turn180")]
    return {"type": "AnimatorController", "fields": {"parameters": parameters, "layers": [{
        "name": "Base Layer", "defaultState": "Parked", "states": states,
        "anyStateTransitions": [go("Down", ("Down", "If"))]}]}}


def mech_files():
    written = {}
    for kind, clips in (("Bigfoot", bigfoot_clips()), ("Spider", spider_clips())):
        for name, c in clips.items():
            written["Animation/Clips/%s%s.json" % (kind, name)] = c.asset()
        written["Animation/Controllers/%s.json" % kind] = mech_controller(kind, clips)
    return written


def flat(value):
    """Numbers, strings and lists of them print on one line."""
    if isinstance(value, list):
        return all(flat(v) and not isinstance(v, dict) for v in value)
    return not isinstance(value, dict)


def dump(value, indent=0):
    pad = "  " * (indent + 1)
    if flat(value):
        return json.dumps(value, separators=(", ", ": "))
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + dump(v, indent + 1) for v in value) + "\n" + "  " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + "  " * indent + "}"


def files():
    written = {
        "Prefabs/Figure.json": template(),
        "Prefabs/FigureRagdoll.json": ragdoll(),
        "Prefabs/NPC/NpcRagdoll.json": npc_ragdoll(),
        "Animation/Humanoid.json": avatar(),
    }
    for name, clip in list(clips().items()) + list(rider_clips().items()):
        written["Animation/Clips/" + name + ".json"] = clip.asset()
    for name in GET_UPS:
        written["Animation/Clips/" + name + ".json"] = get_up(name == "GetUpFromBack").asset()
    written["Animation/Controllers/RagdollWakeUp.json"] = get_up_controller()
    written["Animation/Controllers/BicycleRider.json"] = rider_controller()
    written["Prefabs/NPC/RagdollWakeUp.json"] = wake_up_template()
    written["Prefabs/NPC/RagdollChestSensor.json"] = chest_sensor()
    written.update(mech_files())
    return {rel: dump(doc) + "\n" for rel, doc in written.items()}


def main(argv):
    stale = generated_files.write_or_check(ASSETS, {rel: text.encode("utf-8") for rel, text in files().items()}, "--check" in argv)
    if stale:
        print("figure files differ from what tools/figure_generator.py writes: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
