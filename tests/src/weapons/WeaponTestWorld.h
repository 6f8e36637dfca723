#pragma once

#include "src/combat/CombatTestWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "src/combat/TargetManager.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

#include <string>

namespace weapons_testing {

// The combat world with the targeting service, the hero holding its fists through a weapon controller, and
// a box of the hostile Gang 10 units in front of it at hold height.
class WeaponTestWorld : public combat_testing::CombatTestWorld {
protected:
    WeaponTestWorld()
    {
        aiming = engine::GameObject::Create("Targeting")->AddComponent<Game::Combat::TargetManager>();
        fists = AddWeapon<Game::Weapons::MeleeWeapon>("Fists");
        fists->AttackDelay = 0.5f;
        controller = hero->gameObject().AddComponent<Game::Weapons::WeaponController>();
        controller->WeaponSet.Slots.push_back({});
        controller->WeaponSet.Slots.back().WeaponInstance = fists;
        controller->Initialization();
        box = Spawn<Game::Character::HitEntity>("Box", Game::Faction::Gang, {0, 1, 10});
        box->gameObject().AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        Frame();
    }

    // A weapon on its own object under the hero, inactive until taken in hand.
    template <typename T>
    T* AddWeapon(const std::string& name)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        object->transform().SetParent(&hero->transform(), false);
        return object->AddComponent<T>();
    }

    // A pistol with a muzzle at hold height, pointing forward; loaded from its own reserve.
    Game::Weapons::RangedWeapon* AddPistol(int capacity = 10, int reserve = 30)
    {
        auto* pistol = AddWeapon<Game::Weapons::RangedWeapon>("Pistol");
        engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
        muzzle->transform().SetParent(&pistol->transform(), false);
        muzzle->transform().SetLocalPosition({0.3f, 1.0f, 0.5f});
        pistol->RangedWeaponType = Game::Weapons::RangedWeaponType::Pistol;
        pistol->Type = Game::Weapons::WeaponTypes::Pistol;
        pistol->Damage = 20.0f;
        pistol->AttackDelay = 0.25f;
        pistol->AttackDistance = 50.0f;
        pistol->AmmoCartridgeCapacity = capacity;
        pistol->AmmoOutOfCartridgeCount = reserve;
        pistol->ShootAlarmRange = 0.0f;
        return pistol;
    }

    // Holds `weapon` through the controller's list.
    void Hold(Game::Weapons::Weapon* weapon)
    {
        controller->AddWeaponInList(weapon);
        controller->InitWeapon(static_cast<int>(controller->Weapons.size()) - 1);
    }

    Game::Combat::TargetManager* aiming = nullptr;
    Game::Weapons::MeleeWeapon* fists = nullptr;
    Game::Weapons::WeaponController* controller = nullptr;
    Game::Character::HitEntity* box = nullptr;
};

} // namespace weapons_testing
