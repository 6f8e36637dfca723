#!/usr/bin/env python3
"""Writes one template per weapon of the game's weapon list under assets/Prefabs/Weapons: the weapon component
with its numbers, sounds, muzzle effect and HUD icon (under assets/UI/Weapons), a simple model of boxes and
cylinders, the muzzle of a firearm and the hit triggers of a melee weapon.

    tools/weapon_generator.py            write the files under assets/
    tools/weapon_generator.py --check    exit 1 when a written file differs from what would be written now

A weapon is held under a hand's placeholder, whose down axis (-y) points along the arm: barrels, blades and
muzzles point that way. The fists are the exception: they sit on the body, their triggers in front of it.
"""

import json
import os
import sys

import generated_files

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
FOLDER = "Prefabs/Weapons/"
METAL, WOOD, GRIP = "Materials/City/Metal", "Materials/City/Bark", "Materials/City/Asphalt"
DOWN = [90, 0, 0]  # turns a forward (+z) axis to point down the placeholder (-y)

# Blow ids the hero's animator plays (its "Melee" integer): punches 0-6, stabs 20-22, double-arm hits
# 30-32, battle-axe hits 40-41, kicks 100-105.
PUNCH, STAB, SWING, CHOP, KICK = 0, 20, 30, 40, 100


def vec(v):
    return [round(float(x), 4) for x in v]


def part(name, mesh, material, position, scale, rotation=None):
    n = {"name": name, "position": vec(position)}
    if rotation:
        n["rotation"] = vec(rotation)
    n["scale"] = vec(scale)
    n["components"] = [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                       {"type": "MeshRenderer", "fields": {"material": {"asset": material}}}]
    return n


def trigger(name, position, size):
    return {"name": name, "position": vec(position), "components": [
        {"type": "BoxCollider", "fields": {"size": vec(size), "isTrigger": True}},
        {"type": "MeleeDamageTrigger"}]}


def weapon_fields(name, archetype, kind, damage, delay, distance, sound, hit="Sounds/Hits/Hit", ammo="None"):
    return {"Archetype": archetype, "Type": kind, "AmmoType": ammo, "WeaponNameInList": name, "Name": name,
            "AttackDistance": distance, "Damage": damage, "AttackDelay": delay, "SoundAttack": sound,
            "SoundHit": hit, "image": ICON + name}


# --- melee weapons ---------------------------------------------------------------------------------------

# name: pose, blows, damage, delay, damage type, model (handle length, head length, head width, material)
MELEE = {
    "Baton": ("Hand", [PUNCH], 14, 0.6, "MeleeHit", (0.12, 0.4, 0.04, GRIP)),
    "Bat": ("DoubleHand", [SWING], 22, 0.9, "MeleeHit", (0.2, 0.55, 0.07, WOOD)),
    "SmallKnife": ("Knife", [STAB], 16, 0.5, "MeleeHit", (0.1, 0.14, 0.03, METAL)),
    "Crowbar": ("Hand", [PUNCH], 18, 0.7, "MeleeHit", (0.15, 0.45, 0.03, METAL)),
    "GolfClub": ("DoubleHand", [SWING], 18, 0.8, "MeleeHit", (0.5, 0.12, 0.06, METAL)),
    "Knife": ("Knife", [STAB], 20, 0.5, "MeleeHit", (0.1, 0.22, 0.04, METAL)),
    "Axe": ("BattleAxe", [CHOP], 30, 1.1, "MeleeHit", (0.45, 0.15, 0.2, METAL)),
    "PlasmaBlades": ("Knife", [STAB, STAB + 1], 35, 0.5, "Energy", (0.1, 0.35, 0.05, "Materials/City/LampGlow")),
}
BLOW_LENGTH = {PUNCH: 0.6, STAB: 0.6, STAB + 1: 0.6, SWING: 0.6, CHOP: 0.6, KICK: 0.8}


def melee(name, pose, blows, damage, delay, damage_type, model, triggers=None, parts=None):
    handle, head, width, material = model
    fields = weapon_fields(name, "Melee", "Melee", damage, delay, 1, "Sounds/Weapons/MeleeSwing", "Sounds/Hits/Punch")
    fields["WeaponDamageType"] = damage_type
    fields["MeleeType"] = pose
    if triggers is None:
        triggers = [trigger("HitTrigger", (0, -handle - head / 2, 0), (width + 0.1, head + 0.1, width + 0.1))]
    fields["MeleeAnimations"] = [{"AnimationState": blow, "AnimationLength": BLOW_LENGTH[blow],
                                  "DamageTrigger": {"ref": triggers[i % len(triggers)]["name"],
                                                    "component": "MeleeDamageTrigger"}}
                                 for i, blow in enumerate(blows)]
    if parts is None:
        parts = [part("Handle", "Cylinder", GRIP, (0, -handle / 2, 0), (0.035, handle / 2, 0.035)),
                 part("Head", "Box", material, (0, -handle - head / 2, 0), (width, head, width * 0.6))]
    return {"name": name, "components": [{"type": "MeleeWeapon", "fields": fields}], "children": parts + triggers}


def fists():
    """On the body: a trigger in front of the chest for the punch and one lower for the kick."""
    triggers = [trigger("PunchTrigger", (0, 1.3, 0.6), (0.7, 0.6, 0.8)),
                trigger("KickTrigger", (0, 0.7, 0.65), (0.7, 0.7, 0.9))]
    out = melee("Fists", "Hand", [PUNCH, KICK], 10, 0.6, "MeleeHit", (0, 0, 0, GRIP), triggers, parts=[])
    out["components"][0]["fields"]["Type"] = "None"
    return out


# --- firearms --------------------------------------------------------------------------------------------

# name: component, slot family, pose, ammunition, sound, damage, delay, capacity, reserve, scatter, kick,
# model (barrel length, body thickness), extra fields
GUNS = {
    "CompactPistol": ("RangedWeapon", "Pistol", "Pistol", "mm9", "Pistol", 15, 0.3, 12, 60, 1.0, 1.0, (0.16, 0.035), {}),
    "Revolver": ("RangedWeapon", "Pistol", "Revolver", "cal357", "Pistol", 35, 0.6, 6, 36, 0.8, 2.5, (0.22, 0.045), {}),
    "HeavyPistol": ("RangedWeapon", "Pistol", "Pistol", "cal357", "Pistol", 28, 0.45, 8, 40, 1.2, 2.0, (0.2, 0.045), {}),
    "Carbine": ("RangedWeapon", "Rifle", "SemiRiffle", "mm556", "Rifle", 30, 0.35, 20, 120, 0.6, 1.5, (0.6, 0.06), {}),
    "BattleRifle": ("RangedWeapon", "Rifle", "AssaultRifle", "mm762", "Rifle", 25, 0.12, 30, 150, 1.5, 1.2, (0.7, 0.065), {}),
    "MachineGun": ("RangedWeapon", "Rifle", "AssaultRifle", "mm556", "Rifle", 20, 0.09, 40, 200, 2.5, 1.0, (0.75, 0.07), {}),
    "Shotgun": ("RangedWeapon", "Shotgun", "Shotgun", "cal12", "Shotgun", 10, 0.9, 6, 36, 6.0, 4.0, (0.7, 0.06), {}),
    "ShortShotgun": ("RangedWeapon", "Shotgun", "Shotgun", "cal12", "Shotgun", 9, 0.8, 2, 30, 9.0, 4.5, (0.4, 0.06),
                     {"ShotgunBulletsCount": 10}),
    "CombatShotgun": ("RangedWeapon", "Shotgun", "Shotgun", "cal12", "Shotgun", 9, 0.35, 8, 48, 7.0, 3.0, (0.65, 0.065), {}),
    "MachinePistol": ("RangedWeapon", "SMG", "Pistol", "mm9", "SMG", 12, 0.08, 30, 150, 3.0, 0.8, (0.25, 0.045), {}),
    "Minigun": ("MinigunRangedWeapon", "Heavy", "Minigun", "mm762", "Heavy", 18, 0.06, 200, 800, 3.0, 0.6, (0.8, 0.14),
                {"BigGun": True, "RotatedObject": {"ref": "Barrel"}}),
    "Blaster": ("EnergyAmmoRangedWeapon", "Pistol", "Lasergun", "Battery", "SMG", 25, 0.35, 1, 0, 0.5, 1.0, (0.25, 0.05),
                {"EnergyPerShot": 4, "ShotSfx": "Laser"}),
    "Lasergun": ("EnergyAmmoRangedWeapon", "Rifle", "Lasergun", "Battery", "Heavy", 30, 0.25, 1, 0, 0.3, 1.0, (0.6, 0.07),
                 {"EnergyPerShot": 5, "ShotSfx": "Laser"}),
    "Railgun": ("EnergyAmmoRangedWeapon", "Heavy", "Lasergun", "HVBattery", "Heavy", 120, 1.5, 1, 0, 0.0, 5.0, (0.9, 0.08),
                {"EnergyPerShot": 20, "ShotSfx": "AlternativeLaser"}),
    "FLASH": ("EnergyAmmoRangedWeapon", "Heavy", "Lasergun", "HVBattery", "Heavy", 60, 0.8, 1, 0, 0.5, 3.0, (0.5, 0.1),
              {"EnergyPerShot": 12, "ShotSfx": "AlternativeLaser"}),
}
LASER_BEAMS = ("Lasergun", "Railgun", "FLASH")

# Launchers fire the existing projectile templates.
LAUNCHERS = {
    "Launcher": ("Grenade", "Grenade", 20, 0.8, 80, 20, 0.2, (0.5, 0.1)),
    "RPG": ("Rocket", "Rocket", 50, 1.2, 150, 40, 0.0, (0.9, 0.12)),
}


def gun_model(barrel, thickness, material=METAL):
    return [part("Body", "Box", material, (0, -0.05, 0.02), (thickness, 0.16, thickness * 2.2)),
            part("Grip", "Box", GRIP, (0, -0.02, -0.05), (thickness * 0.9, 0.06, 0.12)),
            part("Barrel", "Cylinder", material, (0, -0.05 - barrel / 2, 0.04), (thickness * 0.6, barrel / 2, thickness * 0.6))]


def muzzle(barrel):
    return {"name": "Muzzle", "position": vec((0, -0.07 - barrel, 0.04)), "rotation": DOWN}


# Slot families held in both hands: the left hand goes to a point under the barrel while the hero aims.
TWO_HANDED = ("Rifle", "Shotgun", "Heavy")


def left_hand_point(barrel):
    """The point under the barrel where the left hand holds the gun, with the elbow's hint below it."""
    return {"name": "LeftHandPoint", "position": vec((0, -0.05 - barrel * 0.55, 0.0)),
            "components": [{"type": "IKPointOnGun", "fields": {
                "LeftHandHintOnWeapon": {"ref": "LeftHandPoint/ElbowHint", "component": "Transform"}}}],
            "children": [{"name": "ElbowHint", "position": vec((-0.25, 0.2, -0.3))}]}


def gun(name, component, kind, pose, ammo, sound, damage, delay, capacity, reserve, scatter, kick, model, extra):
    barrel, thickness = model
    fields = weapon_fields(name, "Ranged", kind, damage, delay, 0, "Sounds/Weapons/" + sound, ammo=ammo)
    fields.update({"RangedWeaponType": pose, "ShotSfx": "Gun", "RechargeDelay": 1.2,
                   "ScatterAngle": scatter, "FireKickPower": kick, "AmmoCartridgeCapacity": capacity,
                   "AmmoOutOfCartridgeCount": reserve, "Muzzle": {"ref": "Muzzle", "component": "Transform"}})
    if component == "EnergyAmmoRangedWeapon":
        fields["IsFiniteAmmo"] = False  # the hero's stamina is the ammunition
    else:
        fields["Tracer"] = {"ref": "Muzzle"}  # bullets draw the shared trace from the muzzle
        fields["RechargeSound"] = "Sounds/Weapons/Reload"
    fields.update(extra)
    components = [{"type": component, "fields": fields}]
    if name in LASER_BEAMS:
        components.append({"type": "LaserTracer", "fields": {"LaserPrefab": {"template": "Prefabs/Effects/LaserBeam"}}})
    model_parts = gun_model(barrel, thickness)
    if fields.get("BigGun"):
        # A big gun shows its model only while in use.
        fields["WeaponObjects"] = [{"ref": part["name"]} for part in model_parts]
    children = model_parts + [muzzle(barrel)]
    if kind in TWO_HANDED:
        children.append(left_hand_point(barrel))
    return {"name": name, "components": components, "children": children}


def launcher(name, projectile, ammo, damage, delay, distance, speed, curve, model):
    barrel, thickness = model
    fields = weapon_fields(name, "Ranged", "Heavy", damage, delay, distance, "Sounds/Weapons/Heavy", ammo=ammo)
    fields.update({"WeaponDamageType": "Explosion", "RangedWeaponType": "RocketLauncher" if ammo == "Rocket" else "Launcher",
                   "AmmoCartridgeCapacity": 1, "IsFiniteAmmo": False, "RechargeDelay": delay, "FireKickPower": 4,
                   "Muzzle": {"ref": "Muzzle", "component": "Transform"},
                   "Projectile": {"template": FOLDER + projectile}, "ProjectileSpeedRate": speed, "CurveRate": curve})
    return {"name": name, "components": [{"type": "RangeWeaponProjectile", "fields": fields}],
            "children": [part("Tube", "Cylinder", METAL, (0, -barrel / 2, 0.05), (thickness, barrel / 2, thickness)),
                         part("Grip", "Box", GRIP, (0, -0.02, -0.02), (0.04, 0.06, 0.12)), muzzle(barrel)]}


# --- HUD icons: a side view, 64 by 32, of the weapon's model -------------------------------------------------

ICON_W, ICON_H = 64, 32
ICON = "UI/Weapons/"
INK = {METAL: (0.78, 0.8, 0.84), WOOD: (0.7, 0.5, 0.3), GRIP: (0.25, 0.25, 0.28),
       "Materials/City/LampGlow": (0.4, 0.9, 1.0)}


def icon(boxes):
    """Boxes (x0, y0, x1, y1, colour) in 0..1 of the icon, drawn in order with a dark outline."""
    def pixel(x, y):
        u, v = (x + 0.5) / ICON_W, (y + 0.5) / ICON_H
        for x0, y0, x1, y1, colour in reversed(boxes):
            if x0 <= u <= x1 and y0 <= v <= y1:
                edge = min(u - x0, x1 - u) * ICON_W < 1 or min(v - y0, y1 - v) * ICON_H < 1
                return tuple(c * 0.5 for c in colour) + (1,) if edge else colour + (1,)
        return (0, 0, 0, 0)
    return generated_files.png(ICON_W, ICON_H, pixel)


def gun_icon(barrel, thickness):
    length = min(0.9, 0.3 + barrel * 0.8)
    height = min(0.35, 0.15 + thickness * 1.5)
    return icon([(0.1, 0.15, 0.24, 0.55, INK[GRIP]), (0.05, 0.5, 0.05 + length * 0.45, 0.5 + height, INK[METAL]),
                 (0.05, 0.56, 0.05 + length, 0.56 + height * 0.4, INK[METAL])])


def melee_icon(handle, head, width, material):
    total = handle + head
    split = 0.05 + 0.9 * handle / total
    return icon([(0.05, 0.44, split, 0.56, INK[GRIP]),
                 (split, 0.5 - min(0.4, 0.1 + width * 2), 0.95, 0.5 + min(0.4, 0.1 + width * 2), INK[material])])


def fist_icon():
    skin = (0.93, 0.75, 0.6)
    return icon([(0.3, 0.15, 0.7, 0.85, skin), (0.62, 0.3, 0.8, 0.6, skin)])


def templates():
    out = {"Fists": fists()}
    for name, design in MELEE.items():
        out[name] = melee(name, *design)
    for name, design in GUNS.items():
        out[name] = gun(name, *design)
    for name, design in LAUNCHERS.items():
        out[name] = launcher(name, *design)
    return out


def icons():
    out = {"Fists": fist_icon()}
    for name, design in MELEE.items():
        out[name] = melee_icon(*design[-1])
    for name, design in GUNS.items():
        out[name] = gun_icon(*design[-2])
    for name, design in LAUNCHERS.items():
        out[name] = gun_icon(*design[-1])
    return out


def files():
    out = {FOLDER + name + ".json": (json.dumps(t, indent=1) + "\n").encode("utf-8") for name, t in templates().items()}
    out.update({ICON + name + ".png": data for name, data in icons().items()})
    return out


def main(argv):
    stale = generated_files.write_or_check(ASSETS, files(), "--check" in argv, generated_files.same_pixels)
    if stale:
        print("weapon files differ from what tools/weapon_generator.py writes: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
