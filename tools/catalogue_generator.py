#!/usr/bin/env python3
"""Writes the shop's content from one table: the item catalogue the city's managers hold
(assets/Prefabs/Managers/Items.json: a divider per shop category with its items below it), the materials of the
clothes (assets/Materials/Outfits), the icons of the items that are not weapons (assets/UI/Items; weapons show
their own, under assets/UI/Weapons), and the shop's screen with the templates of its tabs and tiles
(assets/Prefabs/UI/Shop*.json). The tiles themselves are built when the city starts, from the catalogue.

    tools/catalogue_generator.py            write the files under assets/
    tools/catalogue_generator.py --check    exit 1 when a written file differs from what would be written now

Names and descriptions are localization keys (English and Russian tables under assets/Localization).
"""

import json
import os
import sys

import generated_files
import hud_generator
import weapon_generator

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
CATALOGUE = "Prefabs/Managers/Items.json"
ICONS = "UI/Items/"
OUTFITS = "Materials/Outfits/"
SCREEN = "Prefabs/UI/Shop"

# The ids the profile keeps. The cap, the sunglasses, the body armour and the health kit keep the ids saved
# profiles already hold; the armour and the kits stay priced in money, the table their counts were kept in.
CAP_ID, SUNGLASSES_ID = 1001, 1002
BODY_ARMOR_ID, HEALTH_KIT_ID = 2001, 2002

# Shop categories in tab order: divider id, name (a localization key), item type, icon.
CATEGORIES = [
    (9001, "ShopWeapons", "Weapon", "Category"),
    (9002, "ShopAmmo", "PatronContainer", "Ammo"),
    (9003, "ShopClothes", "Clothes", "Shirt"),
    (9004, "ShopAbilities", "Ability", "Ability"),
    (9005, "ShopVehicles", "Vehicle", "Car"),
    (9006, "ShopBonuses", "Bonus", "Star"),
    (9007, "ShopMoney", "Money", "Coin"),
    (9008, "ShopHealthKits", "HealthKit", "HealthKit"),
    (9009, "ShopBodyArmor", "BodyArmor", "BodyArmor"),
]

# Weapons on sale (every weapon but the fists): id, price, level; gems for the heaviest.
WEAPONS = {
    "Baton": (101, 200, 1), "Bat": (102, 300, 1), "SmallKnife": (103, 250, 1), "Knife": (104, 400, 2),
    "Crowbar": (105, 450, 2), "GolfClub": (106, 500, 2), "Axe": (107, 900, 3), "PlasmaBlades": (108, 40, 5, "gems"),
    "CompactPistol": (111, 500, 1), "Revolver": (112, 1200, 2), "HeavyPistol": (113, 1500, 3),
    "MachinePistol": (114, 2000, 3), "Shotgun": (115, 1500, 1), "ShortShotgun": (116, 1800, 2),
    "CombatShotgun": (117, 3500, 4), "Carbine": (118, 2500, 1), "MachineGun": (119, 4500, 4),
    "BattleRifle": (120, 5000, 5), "Blaster": (121, 25, 3, "gems"), "Lasergun": (122, 45, 5, "gems"),
    "Launcher": (123, 8000, 6), "RPG": (124, 12000, 8), "Minigun": (125, 15000, 8), "Railgun": (126, 80, 10, "gems"),
    "FLASH": (127, 60, 8, "gems"),
}

# Ammunition of the firearms that fire it: id, price of a stack, rounds in a stack, stacks the stock holds. A
# stack bought goes on at once: the hero's reserve of its kind is refreshed from the stock.
AMMO = {
    "mm9": (200, 100, 60, 10), "cal357": (201, 150, 36, 10), "mm556": (202, 200, 90, 10),
    "mm762": (203, 250, 90, 10), "cal12": (204, 150, 24, 10), "Rocket": (205, 600, 4, 10),
    "Grenade": (207, 500, 6, 10),
}

# Clothes: id, price, level, the slots they take, their colour over the hero's own meshes, a stat bonus.
CLOTHES = {
    "RedJacket": (301, 800, 1, ["Body", "Arms"], (0.72, 0.12, 0.1), ("Health", 10)),
    "LeatherJacket": (302, 1600, 3, ["Body", "Arms", "Forearms"], (0.22, 0.14, 0.09), ("Health", 20)),
    "BlueJeans": (303, 600, 1, ["Thighs", "Shins"], (0.16, 0.24, 0.48), None),
    "Sneakers": (304, 400, 1, ["Foots"], (0.92, 0.92, 0.9), ("Stamina", 10)),
}

# Abilities: id, price in gems, level, active (an active slot) or passive.
ABILITIES = {
    "Fly": (401, 50, 5, True), "Rope": (402, 30, 3, True), "SuperKick": (403, 20, 2, True),
    "SuperLanding": (404, 20, 2, False), "WallClimb": (405, 25, 3, False),
}

# Bonuses: id, name, price (gems), level, type, value. Bonuses, money and the pack are applied as they are given.
BONUSES = [
    (601, "Vip1", 50, 1, "VIP", 1), (602, "Vip2", 100, 1, "VIP", 2), (603, "Vip3", 200, 1, "VIP", 3),
    (610, "ExperienceBonus", 10, 1, "EXP", 500), (620, "WeaponSlotBonus", 30, 1, "WeaponSlot", 1),
]
MONEY = [(701, "MoneySmall", 10, 1000), (702, "MoneyBig", 80, 10000)]
PACK_ID = 650

MONEY_ICON, GEM_ICON = ICONS + "Coin", ICONS + "Gem"


def weapons():
    """The weapon templates with what the catalogue reads of them: component type, slot family, ammunition."""
    out = {}
    for name, template in weapon_generator.templates().items():
        component = template["components"][0]
        out[name] = (component["type"], component["fields"]["Type"], component["fields"].get("AmmoType", "None"))
    return out


def item(name, kind, item_id, fields=None, shop=None, children=None):
    n = {"name": name, "components": [{"type": kind, "fields": dict({"ID": item_id}, **(fields or {}))}]}
    n["components"][0]["fields"]["ShopVariables"] = shop or {}
    if children:
        n["children"] = children
    return n


def shop(name, price, level=1, gems=False, icon=None, stack=1, most=1, instant=False, description=None):
    s = {"price": price, "gemPrice": gems, "Name": name, "Description": description or name + "Description",
         "ItemIcon": icon or ICONS + name, "playerLvl": level, "PerStackAmount": stack, "MaxAmount": most}
    if instant:
        s["InstantEquip"] = True
    return s


def divider(item_id, name, kind, icon, children):
    return item(name, "GameItem", item_id, {"Type": kind},
                {"isDivision": True, "Name": name, "ItemIcon": ICONS + icon}, children)


def catalogue():
    known = weapons()
    weapon_items = []
    for name, (item_id, price, level, *currency) in WEAPONS.items():
        component = known[name][0]
        weapon_items.append(item(name, "GameItemWeapon", item_id, {
            "Type": "Weapon", "Weapon": {"template": "Prefabs/Weapons/" + name, "component": component},
            "PreviewVariables": {"CameraPosition": "Weaponry", "DummyPosition": "Weaponry"}},
            shop(name, price, level, bool(currency), icon=weapon_generator.ICON + name,
                 description="WeaponDescription" + known[name][1])))
    ammo = [item("Ammo_" + kind, "GameItemAmmo", item_id, {"Type": "PatronContainer", "AmmoType": kind},
                 shop("Ammo_" + kind, price, stack=stack, most=stack * stacks, icon=ICONS + "Ammo",
                      description="AmmoDescription", instant=True))
            for kind, (item_id, price, stack, stacks) in AMMO.items()]
    clothes = []
    for name, (item_id, price, level, slots, colour, bonus) in CLOTHES.items():
        fields = {"Type": "Clothes", "OccupiedSlots": slots, "SkinMaterials": [{"asset": OUTFITS + name}],
                  "PreviewVariables": {"CameraPosition": "Wardrobe", "DummyPosition": "Wardrobe"}}
        if bonus:
            fields["StatAttributes"] = [{"statType": bonus[0], "value": bonus[1]}]
        clothes.append(item(name, "GameItemClothes", item_id, fields, shop(name, price, level, icon=ICONS + "Shirt")))
    accessories = [
        item("Cap", "GameItemAccessory", CAP_ID, {"Type": "Accessory", "OccupiedSlots": ["Hat"], "HideInVehicles": True,
                                                  "ExceptVehicles": []}, shop("Cap", 300, icon=ICONS + "Cap")),
        item("Sunglasses", "GameItemAccessory", SUNGLASSES_ID,
             {"Type": "Accessory", "OccupiedSlots": ["Glass"], "HideInVehicles": True, "ExceptVehicles": ["CityCar"]},
             shop("Sunglasses", 250, icon=ICONS + "Glasses")),
    ]
    abilities = [item(name, "GameItemAbility", item_id, {"Type": "Ability", "IsActive": active},
                      shop(name, price, level, True, icon=ICONS + "Ability"))
                 for name, (item_id, price, level, active) in ABILITIES.items()]
    vehicles = [item("CityCarItem", "GameItemVehicle", 501, {
        "Type": "Vehicle", "VehiclePrefab": {"template": "Prefabs/Vehicles/CityCar"},
        "PreviewVariables": {"CameraPosition": "Garage", "DummyPosition": "Garage"}},
        shop("CityCar", 5000, 2, icon=ICONS + "Car"))]
    bonuses = [item(name, "GameItemBonus", item_id, {"Type": "Bonus", "BonusType": kind, "BonusValue": value},
                    shop(name, price, level, True, icon=ICONS + "Star", most=0 if kind == "EXP" else 1, instant=True))
               for item_id, name, price, level, kind, value in BONUSES]
    bonuses.append(item("SurvivalPack", "GameItemPack", PACK_ID, {"Type": "Pack", "PackedItems": [
        {"ref": "HealthKits/HealthKit", "component": "GameItemHealth"},
        {"ref": "BodyArmor/BodyArmorItem", "component": "GameItemBodyArmor"},
        {"ref": "Ammo/Ammo_mm9", "component": "GameItemAmmo"}]},
        shop("SurvivalPack", 15, gems=True, icon=ICONS + "Pack", most=0, instant=True)))
    money = [item(name, "GameItemBonus", item_id, {"Type": "Money", "BonusType": "Money", "BonusValue": value},
                  shop(name, price, gems=True, icon=MONEY_ICON, most=0, instant=True))
             for item_id, name, price, value in MONEY]
    kits = [item("HealthKit", "GameItemHealth", HEALTH_KIT_ID, {"Type": "HealthKit"},
                 shop("HealthKit", 250, icon=ICONS + "HealthKit", most=10))]
    armour = [item("BodyArmorItem", "GameItemBodyArmor", BODY_ARMOR_ID, {"Type": "BodyArmor"},
                   shop("BodyArmor", 600, icon=ICONS + "BodyArmor", most=10))]
    contents = {"Weapon": weapon_items, "PatronContainer": ammo, "Clothes": clothes + accessories,
                "Ability": abilities, "Vehicle": vehicles, "Bonus": bonuses, "Money": money, "HealthKit": kits,
                "BodyArmor": armour}
    folders = {"Weapon": "Weapons", "PatronContainer": "Ammo", "Clothes": "Clothes", "Ability": "Abilities",
               "Vehicle": "Vehicles", "Bonus": "Bonuses", "Money": "Money", "HealthKit": "HealthKits",
               "BodyArmor": "BodyArmor"}
    children = []
    for item_id, name, kind, icon in CATEGORIES:
        node = divider(item_id, name, kind, icon, contents[kind])
        node["name"] = folders[kind]
        children.append(node)
    # The hero's first weapons, which take the free slots of their kind (keys 2 to 4).
    kit = [{"ref": "Weapons/" + name, "component": "GameItemWeapon"} for name in ("Bat", "CompactPistol", "Carbine")]
    return {"name": "Items", "components": [{"type": "ItemsManager"}, {"type": "StuffManager"}, {"type": "AmmoManager"},
                                            {"type": "StartingKit", "fields": {"Items": kit}}],
            "children": children}


def outfit_materials():
    return {OUTFITS + name + ".json": {"type": "engine.Material", "fields": {"properties": {"_Color": list(colour) + [1]}}}
            for name, (_, _, _, _, colour, _) in CLOTHES.items()}


# --- icons --------------------------------------------------------------------------------------------------

def glyph(shapes, backing=0.3):
    """White shapes over a faint backing, drawn as the HUD's icons are."""
    return hud_generator.icon(shapes, backing)


def icons():
    shapes = {
        "Category": [("box", 0.15, 0.45, 0.85, 0.6), ("box", 0.2, 0.3, 0.35, 0.45)],
        "Ammo": [("box", 0.25, 0.2, 0.38, 0.65), ("disc", 0.315, 0.65, 0.065), ("box", 0.45, 0.2, 0.58, 0.65),
                 ("disc", 0.515, 0.65, 0.065), ("box", 0.65, 0.2, 0.78, 0.65), ("disc", 0.715, 0.65, 0.065)],
        "Shirt": [("box", 0.3, 0.15, 0.7, 0.75), ("box", 0.12, 0.55, 0.88, 0.75)],
        "Cap": [("disc", 0.5, 0.45, 0.25), ("box", 0.25, 0.3, 0.9, 0.42)],
        "Glasses": [("disc", 0.32, 0.5, 0.14), ("disc", 0.68, 0.5, 0.14), ("box", 0.4, 0.52, 0.6, 0.56)],
        "Ability": [("box", 0.45, 0.15, 0.55, 0.85), ("box", 0.15, 0.45, 0.85, 0.55), ("disc", 0.5, 0.5, 0.16)],
        "Car": [("box", 0.12, 0.32, 0.88, 0.52), ("box", 0.3, 0.52, 0.68, 0.68), ("disc", 0.3, 0.3, 0.09),
                ("disc", 0.7, 0.3, 0.09)],
        "Star": [("box", 0.44, 0.15, 0.56, 0.85), ("box", 0.15, 0.44, 0.85, 0.56), ("disc", 0.5, 0.5, 0.2)],
        "Pack": [("box", 0.2, 0.2, 0.8, 0.7), ("box", 0.4, 0.7, 0.6, 0.8)],
        "Coin": [("disc", 0.5, 0.5, 0.3)],
        "Gem": [("disc", 0.5, 0.5, 0.22), ("box", 0.3, 0.48, 0.7, 0.62)],
        "HealthKit": [("box", 0.42, 0.2, 0.58, 0.8), ("box", 0.2, 0.42, 0.8, 0.58)],
        "BodyArmor": [("box", 0.25, 0.2, 0.75, 0.7), ("box", 0.2, 0.6, 0.38, 0.8), ("box", 0.62, 0.6, 0.8, 0.8)],
        "Left": [("box", 0.3, 0.45, 0.75, 0.55), ("disc", 0.32, 0.5, 0.1)],
        "Right": [("box", 0.25, 0.45, 0.7, 0.55), ("disc", 0.68, 0.5, 0.1)],
    }
    return {ICONS + name + ".png": glyph(s) for name, s in shapes.items()}


# --- the shop's screen -------------------------------------------------------------------------------------

def rect(anchor_min, anchor_max, size, at=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                "pivot": list(pivot), "sizeDelta": list(size),
                                                "anchoredPosition": list(at)}}


def image(colour, sprite=None, raycast=True):
    fields = {"color": list(colour), "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    return {"type": "engine.ui.Image", "fields": fields}


def text(value, size=22, align="MiddleCenter", colour=(1, 1, 1, 1), localized=False):
    out = [{"type": "engine.ui.Text", "fields": {"text": value, "fontSize": size, "alignment": align,
                                                  "color": list(colour), "raycastTarget": False}}]
    out.append({"type": "Game.Localization.LocalizedText" if localized else "Game.Localization.LocalizedFont"})
    return out


def label(name, value, r, size=22, align="MiddleCenter", localized=False, colour=(1, 1, 1, 1)):
    return {"name": name, "components": [r] + text(value, size, align, colour, localized)}


def call(path, component, operation):
    return {"target": {"ref": path, "component": component}, "operation": operation}


def button(name, r, colour, calls, key=None, children=None, extra=None, sprite=None):
    components = [r, image(colour, sprite), {"type": "engine.ui.Button", "fields": {"onClick": calls}}]
    if key:
        components.append({"type": "Game.GlobalComponent.InputButton", "fields": {"InputButtonName": key}})
    components += extra or []
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    return n


def shop_call(operation):
    return [call("", "ShopManager", operation)]


def buy_button(name, at, operation, key):
    base = "Screen/" + name + "/"
    view = {"type": "BuyButtonView", "fields": {
        "m_Icon": {"ref": base + "Icon", "component": "engine.ui.Image"},
        "m_CurrencyIcon": {"ref": base + "Currency", "component": "engine.ui.Image"},
        "m_StackLabel": {"ref": base + "Stack", "component": "engine.ui.Text"},
        "m_PriceLabel": {"ref": base + "Price", "component": "engine.ui.Text"},
        "m_Button": {"ref": "Screen/" + name, "component": "engine.ui.Button"}}}
    return button(name, rect((0.82, 0), (0.82, 0), (190, 70), at), (0.18, 0.5, 0.25, 0.95), shop_call(operation), key,
                  children=[
                      {"name": "Icon", "components": [rect((0, 0.5), (0, 0.5), (56, 56), (34, 0)), image((1, 1, 1, 1), raycast=False)]},
                      label("Price", "", rect((0, 0.5), (0, 0.5), (80, 40), (104, 0)), 24),
                      {"name": "Currency", "components": [rect((1, 0.5), (1, 0.5), (32, 32), (-22, 0)),
                                                           image((1, 0.85, 0.2, 1), MONEY_ICON, raycast=False)]},
                      label("Stack", "", rect((0, 1), (0, 1), (80, 24), (40, -2)), 16)],
                  extra=[view])


def screen():
    dark = (0.07, 0.08, 0.11, 0.97)
    grid = {"name": "Grid", "components": [rect((0, 0), (0.62, 1), (-40, -190), (20, -35), (0, 0.5))]}
    grid["components"][0]["fields"]["anchoredPosition"] = [20, -45]
    info = {"name": "Info", "components": [rect((0.64, 0.25), (1, 1), (-30, -130), (-10, -65)),
                                           image((1, 1, 1, 0.06), raycast=False),
                                           {"type": "ShopInfoPanelManager", "fields": {
                                               "NameText": {"ref": "Screen/Info/Name", "component": "engine.ui.Text"},
                                               "DescriptionText": {"ref": "Screen/Info/Description", "component": "engine.ui.Text"}}}],
            "children": [label("Name", "", rect((0, 1), (1, 1), (-20, 50), (0, -35)), 28),
                         label("Description", "", rect((0, 0), (1, 1), (-30, -110), (0, -20)), 20, "UpperLeft"),
                         {"name": "Requirement", "components": [
                             rect((0, 0), (1, 0), (-20, 40), (0, 30)),
                             {"type": "ShopInfoRequirementPanel", "fields": {
                                 "RequirementText": {"ref": "Screen/Info/Requirement/Text", "component": "engine.ui.Text"}}}],
                          "children": [label("Text", "", rect((0, 0), (1, 1), (0, 0)), 20, colour=(1, 0.55, 0.4, 1))]}]}
    shortage = {"name": "Exchange", "active": False, "components": [
        rect((0.5, 0.5), (0.5, 0.5), (520, 260)), image((0.12, 0.12, 0.16, 0.98)),
        {"type": "ExtendedExchangeController", "fields": {
            "m_ExtendedButton": {"ref": "Screen/Exchange/ExchangeAndBuy"},
            "m_OutCurrencyLabel": {"ref": "Screen/Exchange/Missing", "component": "engine.ui.Text"}}}],
        "children": [label("Title", "ShopNotEnoughMoney", rect((0, 1), (1, 1), (0, 60), (0, -50)), 28, localized=True),
                     label("Missing", "", rect((0.5, 0.5), (0.5, 0.5), (300, 60), (0, 0)), 40, colour=(1, 0.85, 0.2, 1)),
                     button("ExchangeAndBuy", rect((0.5, 0), (0.5, 0), (220, 60), (0, 50)), (0.18, 0.5, 0.25, 0.95),
                            [call("Screen/Exchange", "ExtendedExchangeController", "DoOnExchangeEvent")]),
                     button("Close", rect((1, 1), (1, 1), (60, 60), (-40, -40)), (0.85, 0.3, 0.3, 0.9),
                            [call("Screen/Exchange", "ExtendedExchangeController", "Close")], "ShopClose")]}
    gems = {"name": "Gems", "active": False, "components": [rect((0.5, 0.5), (0.5, 0.5), (520, 200)),
                                                            image((0.12, 0.12, 0.16, 0.98))],
            "children": [label("Title", "ShopNotEnoughGems", rect((0, 0.5), (1, 0.5), (0, 60)), 28, localized=True),
                         button("Close", rect((1, 1), (1, 1), (60, 60), (-40, -40)), (0.85, 0.3, 0.3, 0.9),
                                shop_call("ClosePanels"), "ShopClose")]}
    equip = button("EquipButton", rect((0.82, 0), (0.82, 0), (190, 60), (0, 200)), (0.2, 0.35, 0.7, 0.95),
                   shop_call("Equip"), "ShopEquip",
                   children=[label("Label", "EQUIP", rect((0, 0), (1, 1), (0, 0)), 24)])
    arrows = [
        button("PreviousCategory", rect((0, 1), (0, 1), (50, 50), (30, -40)), (1, 1, 1, 0.85),
               shop_call("PreviousCategory"), "ShopPreviousCategory", sprite=ICONS + "Left"),
        button("NextCategory", rect((1, 1), (1, 1), (50, 50), (-130, -40)), (1, 1, 1, 0.85),
               shop_call("NextCategory"), "ShopNextCategory", sprite=ICONS + "Right"),
        button("PreviousItem", rect((0, 0), (0, 0), (50, 50), (50, 40)), (1, 1, 1, 0.85),
               shop_call("SelectPreviousItem"), "ShopPreviousItem", sprite=ICONS + "Left"),
        button("NextItem", rect((0.62, 0), (0.62, 0), (50, 50), (-30, 40)), (1, 1, 1, 0.85),
               shop_call("SelectNextItem"), "ShopNextItem", sprite=ICONS + "Right"),
    ]
    # A row of tabs between the category arrows, left of the close button.
    tabs = {"name": "Tabs", "components": [rect((0, 1), (1, 1), (-240, 52), (70, -14), (0, 1)),
                                           {"type": "engine.ui.GridLayoutGroup", "fields": {
                                               "cellSize": [110, 52], "spacing": [5, 0],
                                               "constraintCount": len(CATEGORIES)}}]}
    close = button("Close", rect((1, 1), (1, 1), (70, 70), (-50, -50)), (0.85, 0.3, 0.3, 0.9),
                   [call("", "ShopPanel", "Close")], "ShopClose")
    screen_node = {"name": "Screen", "active": False,
                   "components": [rect((0, 0), (1, 1), (0, 0)), image(dark)],
                   "children": [tabs, grid, info, buy_button("BuyButton", (0, 120), "BuySelectedItem", "ShopBuy"),
                                buy_button("BuyAmmoButton", (0, 40), "BuyWeaponAmmoItem", "ShopBuyAmmo"),
                                equip, *arrows, close, shortage, gems]}
    links = {
        "Categories": {"ref": "Screen/Tabs"}, "Elements": {"ref": "Screen/Grid"},
        "InfoPanelManager": {"ref": "Screen/Info", "component": "ShopInfoPanelManager"},
        "InfoRequirementPanel": {"ref": "Screen/Info/Requirement", "component": "ShopInfoRequirementPanel"},
        "EquipButton": {"ref": "Screen/EquipButton"},
        "EquipButtonLabel": {"ref": "Screen/EquipButton/Label", "component": "engine.ui.Text"},
        "BuySelectedItemButton": {"ref": "Screen/BuyButton", "component": "BuyButtonView"},
        "BuySelectedItemAmmoButton": {"ref": "Screen/BuyAmmoButton", "component": "BuyButtonView"},
        "Background": {"ref": "Screen", "component": "engine.ui.Image"}}
    icons_ = {"Money": MONEY_ICON, "MoneyColor": [1, 0.85, 0.2, 1], "Gems": GEM_ICON, "GemColor": [0.4, 0.9, 1, 1],
              "ShopCategoryOn": [0.95, 0.65, 0.15, 1], "ShopCategoryOff": [0.25, 0.27, 0.33, 1],
              "IconCategoryOn": [1, 1, 1, 1], "IconCategoryOff": [0.7, 0.7, 0.7, 1],
              "ShopItemOn": [0.95, 0.65, 0.15, 1], "ShopItemBackScaleOn": [1.06, 1.06, 1],
              "ShopItemOff": [0.22, 0.24, 0.3, 1], "ShopItemBackScaleOff": [1, 1, 1],
              "AvailablePriceColor": [1, 1, 1, 1], "NotAvailablePriceColor": [1, 0.35, 0.3, 1]}
    return {"name": "Shop", "components": [
        rect((0, 0), (1, 1), (0, 0)),
        {"type": "ShopManager", "fields": {
            "Links": links, "ShopIcons": icons_,
            "BlankElement": {"template": SCREEN + "Tile"}, "BlankCategory": {"template": SCREEN + "Category"},
            "BlankContainer": {"template": SCREEN + "Container"},
            "BuyGemsPanel": {"ref": "Screen/Gems"},
            "BuyMoneyPanel": {"ref": "Screen/Exchange", "component": "ExtendedExchangeController"}}},
        {"type": "ShopPanel", "fields": {"Screen": {"ref": "Screen"}}}],
        "children": [screen_node]}


def tile():
    """An item's tile: its backing (tinted when selected), its icon and its name."""
    return {"name": "Tile", "components": [
        rect((0, 1), (0, 1), (140, 140), pivot=(0, 1)),
        {"type": "ShopItem", "fields": {"Back": {"ref": "Back", "component": "engine.ui.Image"},
                                        "Icon": {"ref": "Icon", "component": "engine.ui.Image"},
                                        "Label": {"ref": "Label", "component": "engine.ui.Text"},
                                        "SaleImage": {"ref": "Sale"},
                                        "SaleLabel": {"ref": "Sale/Label", "component": "engine.ui.Text"}}}],
        "children": [{"name": "Back", "components": [rect((0, 0), (1, 1), (0, 0)), image((0.22, 0.24, 0.3, 1))]},
                     {"name": "Icon", "components": [rect((0.5, 0.6), (0.5, 0.6), (96, 64)), image((1, 1, 1, 1), raycast=False)]},
                     label("Label", "", rect((0, 0), (1, 0), (-8, 36), (0, 22)), 15),
                     {"name": "Sale", "active": False, "components": [rect((1, 1), (1, 1), (56, 28), (-30, -16)),
                                                                      image((0.9, 0.2, 0.2, 1), raycast=False)],
                      "children": [label("Label", "", rect((0, 0), (1, 1), (0, 0)), 14)]}]}


def category_tab():
    return {"name": "Category", "components": [
        rect((0, 1), (0, 1), (110, 52), pivot=(0, 1)), image((0.25, 0.27, 0.33, 1)),
        {"type": "ShopCategory", "fields": {"Back": {"ref": "", "component": "engine.ui.Image"},
                                            "Icon": {"ref": "Icon", "component": "engine.ui.Image"},
                                            "Label": {"ref": "Label", "component": "engine.ui.Text"}}}],
        "children": [{"name": "Icon", "components": [rect((0, 0.5), (0, 0.5), (30, 30), (20, 4)), image((1, 1, 1, 1), raycast=False)]},
                     label("Label", "", rect((0, 0), (1, 1), (-36, 0), (16, 0)), 13)]}


def container():
    """A category's scroll view: the viewport masks the grid of tiles, dragged or turned by the wheel."""
    return {"name": "Container", "components": [
        rect((0, 0), (1, 1), (0, 0)),
        {"type": "engine.ui.ScrollRect", "fields": {"content": {"ref": "Viewport/Content", "component": "RectTransform"},
                                                    "viewport": {"ref": "Viewport", "component": "RectTransform"},
                                                    "vertical": True, "scrollSensitivity": 60}}],
        "children": [{"name": "Viewport", "components": [rect((0, 0), (1, 1), (0, 0)), image((1, 1, 1, 0.04)),
                                                         {"type": "engine.ui.RectMask"}],
                      "children": [{"name": "Content", "components": [
                          rect((0, 1), (1, 1), (0, 0), pivot=(0, 1)),
                          {"type": "engine.ui.GridLayoutGroup", "fields": {"cellSize": [140, 140], "spacing": [12, 12],
                                                                           "constraintCount": 5}}]}]}]}


def dumps(value):
    return (json.dumps(value, indent=1, ensure_ascii=False) + "\n").encode("utf-8")


def files():
    out = {CATALOGUE: dumps(catalogue()), SCREEN + ".json": dumps(screen()), SCREEN + "Tile.json": dumps(tile()),
           SCREEN + "Category.json": dumps(category_tab()), SCREEN + "Container.json": dumps(container())}
    out.update({path: dumps(m) for path, m in outfit_materials().items()})
    out.update(icons())
    return out


def main(argv):
    stale = generated_files.write_or_check(ASSETS, files(), "--check" in argv, generated_files.same_pixels)
    if stale:
        print("shop files differ from what tools/catalogue_generator.py writes: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
