#!/usr/bin/env python3
"""Writes one template per weapon of the weapon table (assets/Config/Weapons.json, edited by hand) under
assets/Prefabs/Weapons: the weapon component with the table's numbers and sounds, its muzzle effect and HUD
icon (under assets/UI/Weapons), a simple model of boxes and cylinders, the muzzle of a firearm and the hit
triggers of a melee weapon.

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

# The weapons' tuning, edited by hand: per weapon its component and that component's fields (damage, delays,
# ammunition, sounds, scatter, kick; a melee weapon's blows as the hero's animator numbers them: punches 0-6,
# stabs 20-22, double-arm hits 30-32, battle-axe hits 40-41, kicks 100-105). This generator adds the model,
# the name, the icon and the references inside the template.
TUNING = "Config/Weapons.json"
ARCHETYPES = {"MeleeWeapon": "Melee", "RangedWeapon": "Ranged", "MinigunRangedWeapon": "Ranged",
              "EnergyAmmoRangedWeapon": "Ranged", "RangeWeaponProjectile": "Ranged"}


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


def load_tuning():
    """The weapons' numbers and sounds, edited by hand: one entry per weapon, its component's type and fields."""
    with open(os.path.join(ASSETS, TUNING)) as f:
        return json.load(f)


def weapon_fields(name, tuning):
    fields = {"Archetype": ARCHETYPES[tuning["Component"]], "WeaponNameInList": name, "Name": name,
              "image": ICON + name}
    fields.update({key: value for key, value in tuning.items() if key != "Component"})
    return fields


# --- melee weapons ---------------------------------------------------------------------------------------

# name: handle length, head length, head width, material
MELEE = {
    "Fists": None,  # on the body, no model
    "Baton": (0.12, 0.4, 0.04, GRIP),
    "Bat": (0.2, 0.55, 0.07, WOOD),
    "SmallKnife": (0.1, 0.14, 0.03, METAL),
    "Crowbar": (0.15, 0.45, 0.03, METAL),
    "GolfClub": (0.5, 0.12, 0.06, METAL),
    "Knife": (0.1, 0.22, 0.04, METAL),
    "Axe": (0.45, 0.15, 0.2, METAL),
    "PlasmaBlades": (0.1, 0.35, 0.05, "Materials/City/LampGlow"),
}


def melee_triggers(name):
    """The fists sit on the body: a trigger in front of the chest for the punch and one lower for the kick. A
    held weapon has one trigger round its head."""
    if MELEE[name] is None:
        return [trigger("PunchTrigger", (0, 1.3, 0.6), (0.7, 0.6, 0.8)),
                trigger("KickTrigger", (0, 0.7, 0.65), (0.7, 0.7, 0.9))]
    handle, head, width, _ = MELEE[name]
    return [trigger("HitTrigger", (0, -handle - head / 2, 0), (width + 0.1, head + 0.1, width + 0.1))]


def melee_model(name):
    if MELEE[name] is None:
        return []
    handle, head, width, material = MELEE[name]
    return [part("Handle", "Cylinder", GRIP, (0, -handle / 2, 0), (0.035, handle / 2, 0.035)),
            part("Head", "Box", material, (0, -handle - head / 2, 0), (width, head, width * 0.6))]


def melee(name, tuning):
    """Each blow of the table hits through the weapon's triggers in turn."""
    fields = weapon_fields(name, tuning)
    triggers = melee_triggers(name)
    fields["MeleeAnimations"] = [dict(blow, DamageTrigger={"ref": triggers[i % len(triggers)]["name"],
                                                          "component": "MeleeDamageTrigger"})
                                 for i, blow in enumerate(tuning["MeleeAnimations"])]
    return {"name": name, "components": [{"type": tuning["Component"], "fields": fields}],
            "children": melee_model(name) + triggers}


# --- firearms --------------------------------------------------------------------------------------------

# name: barrel length, body thickness
GUNS = {
    "CompactPistol": (0.16, 0.035), "Revolver": (0.22, 0.045), "HeavyPistol": (0.2, 0.045), "Carbine": (0.6, 0.06),
    "BattleRifle": (0.7, 0.065), "MachineGun": (0.75, 0.07), "Shotgun": (0.7, 0.06), "ShortShotgun": (0.4, 0.06),
    "CombatShotgun": (0.65, 0.065), "MachinePistol": (0.25, 0.045), "Minigun": (0.8, 0.14), "Blaster": (0.25, 0.05),
    "Lasergun": (0.6, 0.07), "Railgun": (0.9, 0.08), "FLASH": (0.5, 0.1),
}
LASER_BEAMS = ("Lasergun", "Railgun", "FLASH")

# Launchers fire the existing projectile templates (named in the table). name: tube length, tube thickness
LAUNCHERS = {"Launcher": (0.5, 0.1), "RPG": (0.9, 0.12)}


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


def gun(name, tuning):
    barrel, thickness = GUNS[name]
    component = tuning["Component"]
    fields = weapon_fields(name, tuning)
    fields["Muzzle"] = {"ref": "Muzzle", "component": "Transform"}
    if component != "EnergyAmmoRangedWeapon":
        fields["Tracer"] = {"ref": "Muzzle"}  # bullets draw the shared trace from the muzzle
    if component == "MinigunRangedWeapon":
        fields["RotatedObject"] = {"ref": "Barrel"}
    components = [{"type": component, "fields": fields}]
    if name in LASER_BEAMS:
        components.append({"type": "LaserTracer", "fields": {"LaserPrefab": {"template": "Prefabs/Effects/LaserBeam"}}})
    model_parts = gun_model(barrel, thickness)
    if fields.get("BigGun"):
        # A big gun shows its model only while in use.
        fields["WeaponObjects"] = [{"ref": part["name"]} for part in model_parts]
    children = model_parts + [muzzle(barrel)]
    if fields["Type"] in TWO_HANDED:
        children.append(left_hand_point(barrel))
    return {"name": name, "components": components, "children": children}


def launcher(name, tuning):
    barrel, thickness = LAUNCHERS[name]
    fields = weapon_fields(name, tuning)
    fields["Muzzle"] = {"ref": "Muzzle", "component": "Transform"}
    return {"name": name, "components": [{"type": tuning["Component"], "fields": fields}],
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


def family(component):
    """The builder and the model table of a weapon component."""
    if component == "MeleeWeapon":
        return melee, MELEE
    if component == "RangeWeaponProjectile":
        return launcher, LAUNCHERS
    return gun, GUNS


def weapons():
    """Each weapon of the table with its builder and its model's numbers (None for the fists). The table and
    the models name the same weapons; an error names the one that is missing in either."""
    out = {}
    for name, tuning in load_tuning().items():
        if tuning.get("Component") not in ARCHETYPES:
            raise SystemExit("assets/%s: weapon %s has the component %r, not one of %s"
                             % (TUNING, name, tuning.get("Component"), ", ".join(ARCHETYPES)))
        build, models = family(tuning["Component"])
        if name not in models:
            raise SystemExit("assets/%s: weapon %s has no model in tools/weapon_generator.py" % (TUNING, name))
        out[name] = (build, tuning, models[name])
    unlisted = [name for name in list(MELEE) + list(GUNS) + list(LAUNCHERS) if name not in out]
    if unlisted:
        raise SystemExit("tools/weapon_generator.py: assets/%s has no entry for the model of %s" % (TUNING, ", ".join(unlisted)))
    return out


def templates():
    return {name: build(name, tuning) for name, (build, tuning, _) in weapons().items()}


def icons():
    out = {}
    for name, (build, _, model) in weapons().items():
        if model is None:
            out[name] = fist_icon()
        elif build is melee:
            out[name] = melee_icon(*model)
        else:
            out[name] = gun_icon(*model)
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
