#!/usr/bin/env python3
"""Writes the shop's content from one table (assets/Config/Catalogue.json, edited by hand): the item catalogue
the city's managers hold (assets/Prefabs/Managers/Items.json: a divider per shop category with its items below
it), the materials of the clothes (assets/Materials/Outfits), the icons of the items that are not weapons
(assets/UI/Items; weapons show their own, under assets/UI/Weapons), and the shop's screen with the templates of
its tabs and tiles (assets/Prefabs/UI/Shop*.json). The tiles themselves are built when the city starts, from
the catalogue.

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

# The catalogue's numbers, edited by hand: per item its id (saved profiles hold it: an id once shipped stays),
# price (in gems where "gemPrice"), level and what its kind needs (the slots and colour of clothes, the rounds
# in a stack of ammunition and the stacks the stock holds, a bonus's value); and the hero's first weapons.
TABLE = "Config/Catalogue.json"


def table():
    with open(os.path.join(ASSETS, TABLE)) as f:
        return json.load(f)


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


def priced(entry, name, icon, stack=1, most=1, instant=False, description=None):
    """An entry's price record: its price, level and currency from the table."""
    return shop(name, entry["price"], entry.get("playerLvl", 1), entry.get("gemPrice", False), icon=icon, stack=stack,
                most=most, instant=instant, description=description)


def catalogue():
    known = weapons()
    t = table()
    weapon_items = []
    for name, entry in t["Weapons"].items():
        if name not in known:
            raise SystemExit("assets/%s: %s is no weapon of assets/%s" % (TABLE, name, weapon_generator.TUNING))
        component = known[name][0]
        weapon_items.append(item(name, "GameItemWeapon", entry["ID"], {
            "Type": "Weapon", "Weapon": {"template": "Prefabs/Weapons/" + name, "component": component},
            "PreviewVariables": {"CameraPosition": "Weaponry", "DummyPosition": "Weaponry"}},
            priced(entry, name, weapon_generator.ICON + name, description="WeaponDescription" + known[name][1])))
    ammo = [item("Ammo_" + kind, "GameItemAmmo", entry["ID"], {"Type": "PatronContainer", "AmmoType": kind},
                 priced(entry, "Ammo_" + kind, ICONS + "Ammo", stack=entry["PerStackAmount"],
                        most=entry["PerStackAmount"] * entry["Stacks"], description="AmmoDescription", instant=True))
            for kind, entry in t["Ammo"].items()]
    clothes = []
    for name, entry in t["Clothes"].items():
        fields = {"Type": "Clothes", "OccupiedSlots": entry["OccupiedSlots"], "SkinMaterials": [{"asset": OUTFITS + name}],
                  "PreviewVariables": {"CameraPosition": "Wardrobe", "DummyPosition": "Wardrobe"}}
        if "StatAttributes" in entry:
            fields["StatAttributes"] = entry["StatAttributes"]
        clothes.append(item(name, "GameItemClothes", entry["ID"], fields, priced(entry, name, ICONS + "Shirt")))
    accessory_icons = {"Cap": "Cap", "Sunglasses": "Glasses"}
    accessories = [item(name, "GameItemAccessory", entry["ID"], {
        "Type": "Accessory", "OccupiedSlots": entry["OccupiedSlots"], "HideInVehicles": entry["HideInVehicles"],
        "ExceptVehicles": entry["ExceptVehicles"]}, priced(entry, name, ICONS + accessory_icons[name]))
        for name, entry in t["Accessories"].items()]
    abilities = [item(name, "GameItemAbility", entry["ID"], {"Type": "Ability", "IsActive": entry["IsActive"]},
                      priced(entry, name, ICONS + "Ability"))
                 for name, entry in t["Abilities"].items()]
    vehicles = [item(name + "Item", "GameItemVehicle", entry["ID"], {
        "Type": "Vehicle", "VehiclePrefab": {"template": "Prefabs/Vehicles/" + name},
        "PreviewVariables": {"CameraPosition": "Garage", "DummyPosition": "Garage"}},
        priced(entry, name, ICONS + "Car")) for name, entry in t["Vehicles"].items()]
    bonuses = [item(name, "GameItemBonus", entry["ID"], {"Type": "Bonus", "BonusType": entry["BonusType"],
                                                         "BonusValue": entry["BonusValue"]},
                    priced(entry, name, ICONS + "Star", most=0 if entry["BonusType"] == "EXP" else 1, instant=True))
               for name, entry in t["Bonuses"].items()]
    bonuses += [item(name, "GameItemPack", entry["ID"], {"Type": "Pack", "PackedItems": [
        {"ref": "HealthKits/HealthKit", "component": "GameItemHealth"},
        {"ref": "BodyArmor/BodyArmorItem", "component": "GameItemBodyArmor"},
        {"ref": "Ammo/Ammo_mm9", "component": "GameItemAmmo"}]},
        priced(entry, name, ICONS + "Pack", most=0, instant=True)) for name, entry in t["Packs"].items()]
    money = [item(name, "GameItemBonus", entry["ID"], {"Type": "Money", "BonusType": "Money", "BonusValue": entry["BonusValue"]},
                  priced(entry, name, MONEY_ICON, most=0, instant=True))
             for name, entry in t["Money"].items()]
    kits = [item(name, "GameItemHealth", entry["ID"], {"Type": "HealthKit"},
                 priced(entry, name, ICONS + "HealthKit", most=entry["MaxAmount"]))
            for name, entry in t["HealthKits"].items()]
    armour = [item(name + "Item", "GameItemBodyArmor", entry["ID"], {"Type": "BodyArmor"},
                   priced(entry, name, ICONS + "BodyArmor", most=entry["MaxAmount"]))
              for name, entry in t["BodyArmor"].items()]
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
    # The hero's first weapons take the free slots of their kind (keys 2 to 4).
    kit = [{"ref": "Weapons/" + name, "component": "GameItemWeapon"} for name in t["StartingKit"]]
    return {"name": "Items", "components": [{"type": "ItemsManager"}, {"type": "StuffManager"}, {"type": "AmmoManager"},
                                            {"type": "StartingKit", "fields": {"Items": kit}}],
            "children": children}


def outfit_materials():
    return {OUTFITS + name + ".json": {"type": "engine.Material", "fields": {"properties": {"_Color": entry["Colour"] + [1]}}}
            for name, entry in table()["Clothes"].items()}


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
