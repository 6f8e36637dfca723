/*
 * Declares the data fields of shop items and their skin, clothes, accessory and ability kinds to
 * the engine, and registers the component types. Each kind names its base with Inherit, so clothes
 * build on skins and skins on the plain item. The only logic is in accessories: whether one is
 * hidden in a given vehicle, and whether it matches a set of parameters.
 */
#include "src/progress/GameItem.h"

#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"
#include "src/progress/GameItemSkins.h"

#include <algorithm>

namespace Game {

// The strings are the names the fields are declared under, given separately from the C++ members.
// Renaming a member alone leaves its declared name unchanged.
void ShopVariables::DeclareFields(engine::RecordFields<ShopVariables>& f)
{
    f.Field("isDivision", &ShopVariables::isDivision)
        .Field("HideInShop", &ShopVariables::HideInShop)
        .Field("price", &ShopVariables::price)
        .Field("gemPrice", &ShopVariables::gemPrice)
        .Field("InstantEquip", &ShopVariables::InstantEquip)
        .Field("Name", &ShopVariables::Name)
        .Field("ItemIcon", &ShopVariables::ItemIcon)
        .Field("Description", &ShopVariables::Description)
        .Field("MaxAmount", &ShopVariables::MaxAmount)
        .Field("PerStackAmount", &ShopVariables::PerStackAmount)
        .Field("playerLvl", &ShopVariables::playerLvl)
        .Field("VipLvl", &ShopVariables::VipLvl);
}

void PreviewVariables::DeclareFields(engine::RecordFields<PreviewVariables>& f)
{
    f.Field("PreviewModel", &PreviewVariables::PreviewModel)
        .Field("CameraPosition", &PreviewVariables::CameraPosition)
        .Field("AdditionalCameraDistance", &PreviewVariables::AdditionalCameraDistance)
        .Field("DummyPosition", &PreviewVariables::DummyPosition)
        .Field("ItemPosition", &PreviewVariables::ItemPosition)
        .Field("PositionOffset", &PreviewVariables::PositionOffset)
        .Field("PreviewAnimation", &PreviewVariables::PreviewAnimation);
}

void GameItem::Declare(engine::Declaration<GameItem>& d)
{
    // The two nested records are declared as single fields here; their own contents come from
    // their DeclareFields.
    d.Field("ID", &GameItem::ID)
        .Field("Type", &GameItem::Type)
        .Field("ShopVariables", &GameItem::ShopVariables)
        .Field("PreviewVariables", &GameItem::PreviewVariables);
}

void StatAttribute::DeclareFields(engine::RecordFields<StatAttribute>& f)
{
    f.Field("statType", &StatAttribute::statType).Field("value", &StatAttribute::value);
}

void GameItemSkin::Declare(engine::Declaration<GameItemSkin>& d)
{
    d.Inherit<GameItem>()
        .Field("OccupiedSlots", &GameItemSkin::OccupiedSlots)
        .Field("RelatedAbilitys", &GameItemSkin::RelatedAbilitys)
        .Field("StatAttributes", &GameItemSkin::StatAttributes);
}

void GameItemClothes::Declare(engine::Declaration<GameItemClothes>& d)
{
    d.Inherit<GameItemSkin>()
        .Field("SkinMaterials", &GameItemClothes::SkinMaterials)
        .Field("SkinMesh", &GameItemClothes::SkinMesh)
        .Field("RelatedAccesories", &GameItemClothes::RelatedAccesories)
        .Field("HideByDefault", &GameItemClothes::HideByDefault);
}

// ExceptVehicles matters only while HideInVehicles is set. With the flag on and one kind listed,
// the accessory stays visible in that kind and is hidden in every other; with the flag off it is
// never hidden.
bool GameItemAccessory::HiddenIn(Vehicle::VehicleList kind) const
{
    return HideInVehicles && std::find(ExceptVehicles.begin(), ExceptVehicles.end(), kind) == ExceptVehicles.end();
}

bool GameItemAccessory::SameParametrWithOther(const ItemParameters& parametrs) const
{
    // The prefab is compared by address, so an instance made from it does not match. The parameter
    // must be stored as exactly a const engine::GameObject*: std::any_cast does not convert, and a
    // non-const pointer would give false. A null parameter matches an accessory without a model.
    return ParameterIs<const engine::GameObject*>(parametrs, 0, ModelPrefab.Get());
}

void GameItemAccessory::Declare(engine::Declaration<GameItemAccessory>& d)
{
    d.Inherit<GameItemSkin>()
        .Field("ModelPrefab", &GameItemAccessory::ModelPrefab)
        .Field("HideInVehicles", &GameItemAccessory::HideInVehicles)
        .Field("ExceptVehicles", &GameItemAccessory::ExceptVehicles);
}

void GameItemAbility::Declare(engine::Declaration<GameItemAbility>& d)
{
    // Builds directly on GameItem, so an ability has none of the slot or stat fields that
    // GameItemSkin declares.
    d.Inherit<GameItem>().Field("RelatedSkins", &GameItemAbility::RelatedSkins).Field("IsActive", &GameItemAbility::IsActive);
}

ENGINE_REGISTER_TYPE(Game::GameItem);
ENGINE_REGISTER_TYPE(Game::GameItemSkin);
ENGINE_REGISTER_TYPE(Game::GameItemClothes);
ENGINE_REGISTER_TYPE(Game::GameItemAccessory);
ENGINE_REGISTER_TYPE(Game::GameItemAbility);

} // namespace Game
