#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <any>
#include <string>
#include <vector>

namespace Game {

// What an item is, which decides how it is applied to the hero; the shop groups its categories by it.
ENGINE_ENUM(ItemsTypes,
    None = -1,
    Weapon = 0,
    PatronContainer = 1, // ammunition
    Clothes = 2,
    Accessory = 3,
    Ability = 4,
    Pack = 5,
    Bonus = 6,
    PowerUp = 7,
    Vehicle = 8,
    Money = 9,
    Property = 10,
    HealthKit = 11,
    BodyArmor = 12);

// What a bonus item grants.
ENGINE_ENUM(BonusTypes, VIP = 0, Money = 1, WeaponSlot = 2, EXP = 3);

// Where the preview room puts its camera, its dummy and the item (the first letters of both "Сounter"s are the
// Cyrillic capital Es, as the room's data names them).
ENGINE_ENUM(PreviewCameraPositions, Сounter = 0, Wardrobe = 1, Weaponry = 2, Garage = 3, WardrobeHead = 4,
            WardrobeLegs = 5, GarageRobot = 6, CounterHigh = 7);
ENGINE_ENUM(PreviewDummyPositions, None = 0, Wardrobe = 1, Weaponry = 2, Garage = 3);
ENGINE_ENUM(PreviewItemPositions, None = 0, Сounter = 1, Garage = 2);
// The preview dummy's animation.
ENGINE_ENUM(PreviewAnimType, None = -1, Idle = 0, Rifle = 1, Pistol = 2, Melee = 3, Shotgun = 4, Minigun = 5, RPG = 6,
            Braslet = 7, Body = 8, Hands = 9, Legs = 10, Knife = 11, BaseBoll = 12, ShowMeThatShit = 13, AXE = 14,
            IronFly = 15, ShootRope = 16, SuperLanding = 17, ClimbWalls = 18, SuperKick = 19);

// An item's price record and shop-list flags.
struct ShopVariables {
    bool isDivision = false; // a category's divider entry, not an item on sale
    bool HideInShop = false;
    int price = 0;
    bool gemPrice = false; // priced in gems; it also picks the gem table of bought items
    bool InstantEquip = false; // equipped right after it is bought or given
    std::string Name;        // a localization key
    std::string ItemIcon;    // a sprite path
    std::string Description; // a localization key
    int MaxAmount = 1;       // the stock limit of a consumable; 0 = none
    int PerStackAmount = 1;  // what one purchase or pickup adds
    int playerLvl = 1;       // the level needed to buy
    int VipLvl = 0;          // the VIP level needed to buy

    static void DeclareFields(engine::RecordFields<ShopVariables>& f);
};

// How the shop's preview room shows an item.
struct PreviewVariables {
    engine::Ref<engine::GameObject> PreviewModel; // shown instead of the item; may be empty
    PreviewCameraPositions CameraPosition = PreviewCameraPositions::Weaponry;
    float AdditionalCameraDistance = 0.0f;
    PreviewDummyPositions DummyPosition = PreviewDummyPositions::Weaponry;
    PreviewItemPositions ItemPosition = PreviewItemPositions::None;
    engine::Vector3 PositionOffset;
    PreviewAnimType PreviewAnimation = PreviewAnimType::None;

    static void DeclareFields(engine::RecordFields<PreviewVariables>& f);
};

// What SameParametrWithOther compares against: objects by their address, enumerations and numbers by value.
using ItemParameters = std::vector<std::any>;

// An item that can be bought, equipped or given. The item classes hold data and a few hooks; applying an item
// to the hero is the equipment manager's.
class GameItem : public engine::Component {
public:
    int ID = 0; // the catalogue key
    ItemsTypes Type = ItemsTypes::None;
    Game::ShopVariables ShopVariables;
    Game::PreviewVariables PreviewVariables;

    // Asked before a purchase is offered.
    virtual bool CanBeBought() const { return true; }
    // Asked for the equip button and when the shop builds its lists.
    virtual bool CanBeEquiped() const { return true; }
    // Run once when the catalogue is assembled.
    virtual void Init() {}
    // Run by the shop when the item is selected.
    virtual void UpdateItem() {}
    // Run by the shop after the item was bought or given.
    virtual void OnBuy() {}
    virtual void OnEquip() {}
    virtual void OnUnequip() {}
    // Whether the parameters describe the same thing as this item (a weapon, an ammunition type, a bonus...).
    virtual bool SameParametrWithOther(const ItemParameters&) const { return false; }

    static void Declare(engine::Declaration<GameItem>& d);
};

// Whether parameter `index` is a `T` equal to `value`.
template <typename T>
bool ParameterIs(const ItemParameters& parametrs, std::size_t index, const T& value)
{
    if (index >= parametrs.size())
        return false;
    const T* given = std::any_cast<T>(&parametrs[index]);
    return given && *given == value;
}

} // namespace Game
