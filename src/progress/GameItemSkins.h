#pragma once

#include "src/core/VehicleList.h"
#include "src/progress/GameItem.h"
#include "src/progress/SkinSlot.h"
#include "src/progress/StatsList.h"

#include <string>
#include <vector>

namespace engine {
class Material;
} // namespace engine

namespace Game {

class GameItemAbility;

// A stat bonus carried by a wearable item.
struct StatAttribute {
    StatsList statType = StatsList::none;
    float value = 0.0f;

    StatsList StatType() const { return statType; }
    float GetStatValue() const { return value; }

    static void DeclareFields(engine::RecordFields<StatAttribute>& f);
};

// Something worn: the body or accessory slots it takes, the abilities granted while it is worn and its stat
// bonuses.
class GameItemSkin : public GameItem {
public:
    std::vector<SkinSlot> OccupiedSlots;
    std::vector<engine::Ref<GameItemAbility>> RelatedAbilitys;
    std::vector<StatAttribute> StatAttributes;

    static void Declare(engine::Declaration<GameItemSkin>& d);
};

// Clothes: material variants over the hero's meshes, with the accessories worn along.
class GameItemClothes : public GameItemSkin {
public:
    std::vector<engine::Ref<engine::Material>> SkinMaterials;
    std::string SkinMesh; // the mesh the materials go over, as a mesh filter names it
    std::vector<engine::Ref<GameItemSkin>> RelatedAccesories;
    bool HideByDefault = false;

    static void Declare(engine::Declaration<GameItemClothes>& d);
};

// An accessory worn on one of the accessory points; it may be hidden while the hero is in a vehicle, except
// in the kinds of vehicle listed.
class GameItemAccessory : public GameItemSkin {
public:
    engine::Ref<engine::GameObject> ModelPrefab;
    bool HideInVehicles = false;
    std::vector<Vehicle::VehicleList> ExceptVehicles;

    // Whether it is hidden in a vehicle of that kind.
    bool HiddenIn(Vehicle::VehicleList kind) const;
    // Parameter 0: the model template.
    bool SameParametrWithOther(const ItemParameters& parametrs) const override;

    static void Declare(engine::Declaration<GameItemAccessory>& d);
};

// An ability: the skins that carry it; switched on and off by the ability manager.
class GameItemAbility : public GameItem {
public:
    std::vector<engine::Ref<GameItemSkin>> RelatedSkins;
    bool IsActive = false;

    bool SameParametrWithOther(const ItemParameters&) const override { return true; }
    virtual void Enable() {}
    virtual void Disable() {}

    static void Declare(engine::Declaration<GameItemAbility>& d);
};

} // namespace Game
