#include "tests/src/weapons/WeaponTestWorld.h"

#include "src/core/BaseProfile.h"
#include "src/progress/GameItemWeapon.h"
#include "src/progress/PlayerStoreProfile.h"
#include "src/weapons/WeaponSlotKeys.h"

#include "engine/input/VirtualInput.h"

using Game::GameItemWeapon;
using Game::PlayerStoreProfile;
using Game::Shop::Loadout;
using Game::Weapons::WeaponSlotTypes;

namespace {

// The hero's set: 0 the fists, 1 a pistol slot, 2 a rifle slot, each with its placeholder. Two pistol items
// (ids 7 and 9) share one template.
class WeaponLoadoutTest : public weapons_testing::WeaponTestWorld {
protected:
    WeaponLoadoutTest()
    {
        PlayerStoreProfile::CurrentLoadout = {};
        auto& slots = controller->WeaponSet.Slots;
        for (WeaponSlotTypes type : {WeaponSlotTypes::Additional, WeaponSlotTypes::Main}) {
            slots.push_back({});
            slots.back().WeaponSlotType = type;
            slots.back().Placeholder = engine::GameObject::Create("Hand");
            slots.back().Placeholder->transform().SetParent(&hero->transform(), false);
        }
        pistol = AddPistol(5, 10);
        first = Item(7);
        second = Item(9);
    }
    ~WeaponLoadoutTest() override { PlayerStoreProfile::CurrentLoadout = {}; }

    GameItemWeapon* Item(int id)
    {
        auto* item = engine::GameObject::Create("Item")->AddComponent<GameItemWeapon>();
        item->ID = id;
        item->Weapon = pistol;
        return item;
    }

    static Loadout Saved() { return Game::BaseProfile::ResolveValueWitoutDefault<Loadout>(PlayerStoreProfile::loadoutSavingKey); }

    Game::Weapons::Weapon* Instance(int slot) const
    {
        return controller->WeaponSet.Slots[static_cast<std::size_t>(slot)].WeaponInstance.Get();
    }

    Game::Weapons::RangedWeapon* pistol = nullptr;
    GameItemWeapon* first = nullptr;
    GameItemWeapon* second = nullptr;
};

TEST_F(WeaponLoadoutTest, EquippingRecordsTheItemAndGivesTheSlotAFreshInstanceUnderItsPlaceholder)
{
    EXPECT_EQ(controller->EquipWeapon(*first, 1, false), 0);
    Game::Weapons::Weapon* equipped = Instance(1);
    ASSERT_NE(equipped, nullptr);
    EXPECT_NE(equipped, pistol);
    EXPECT_EQ(controller->WeaponSet.WeaponInSlot(1), pistol);
    EXPECT_EQ(equipped->transform().Parent(), &controller->WeaponSet.Slots[1].Placeholder->transform());
    EXPECT_FALSE(equipped->gameObject().ActiveSelf());
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Weapons.at("WeaponSlot1"), 7);
    EXPECT_EQ(Saved().Weapons.at("WeaponSlot1"), 7);

    // The slot's previous item comes back and its instance goes back to the pool.
    EXPECT_EQ(controller->EquipWeapon(*second, 1, false), 7);
    EXPECT_EQ(Instance(1), equipped) << "the old instance went back to the pool, which lends it again";
    EXPECT_EQ(Saved().Weapons.at("WeaponSlot1"), 9);
    EXPECT_TRUE(dynamic_cast<Game::Weapons::RangedWeapon*>(Instance(1))->IsFiniteAmmo);
}

TEST_F(WeaponLoadoutTest, EquippingIntoTheSlotInHandPutsTheFistsInHandFirst)
{
    controller->EquipWeapon(*first, 1, false);
    controller->ChooseSlot(1);
    Game::Weapons::Weapon* held = controller->CurrentWeapon();
    ASSERT_EQ(held, Instance(1));
    controller->EquipWeapon(*second, 1, false);
    EXPECT_EQ(controller->CurrentWeapon(), fists);
    EXPECT_FALSE(held->PerformAttackEvent.IsSet());
}

TEST_F(WeaponLoadoutTest, ATemporaryWeaponIsNotSavedAndSpendsNoAmmunition)
{
    controller->EquipWeapon(*first, 2, false);
    EXPECT_EQ(controller->EquipWeapon(*second, 1, true), 0);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Weapons.at("WeaponSlot1"), 9);
    EXPECT_EQ(Saved().Weapons.count("WeaponSlot1"), 0u);

    auto* gun = dynamic_cast<Game::Weapons::RangedWeapon*>(Instance(1));
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->IsFiniteAmmo);
    controller->ChooseSlot(1);
    Frames(15); // past the delay that also runs from the start of the game
    for (int shot = 0; shot < 5; ++shot) {
        controller->Attack(engine::Vector3::Forward());
        controller->AttackWithWeapon();
        Frames(15);
    }
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 0);
    gun->RechargeFinish();
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 5);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 10);
    EXPECT_FLOAT_EQ(box->Health.Current, 0.0f);
}

TEST_F(WeaponLoadoutTest, ALockedSetOrASlotOutsideTheSetRefusesEquipAndUnequip)
{
    controller->EquipWeapon(*first, 1, false);
    controller->LockWeponSet();
    EXPECT_EQ(controller->EquipWeapon(*second, 1, false), -1);
    controller->UnEquipWeapon(1);
    EXPECT_EQ(controller->WeaponSet.WeaponInSlot(1), pistol);
    controller->UnlockWeponSet();
    for (int slot : {3, -1}) {
        EXPECT_EQ(controller->EquipWeapon(*second, slot, false), -1) << slot;
        controller->UnEquipWeapon(slot);
    }
    EXPECT_EQ(Saved().Weapons, (std::map<std::string, int>{{"WeaponSlot1", 7}}));
}

TEST_F(WeaponLoadoutTest, UnequippingEmptiesTheSlotAndPutsTheFistsInHandWhenItWasHeld)
{
    controller->EquipWeapon(*first, 1, false);
    controller->ChooseSlot(1);
    Game::Weapons::Weapon* held = Instance(1);
    controller->UnEquipWeapon(1);
    EXPECT_EQ(controller->CurrentWeapon(), fists);
    EXPECT_EQ(controller->WeaponSet.WeaponInSlot(1), nullptr);
    EXPECT_EQ(Instance(1), nullptr);
    EXPECT_TRUE(pool->ReturnToPool(held)); // already vacant
    EXPECT_FALSE(held->gameObject().ActiveSelf());
    EXPECT_EQ(Saved().Weapons.at("WeaponSlot1"), 0);
    EXPECT_EQ(Loadout::KeyFromWeaponSlot(12), "WeaponSlot12");
}

// A template that names a slot's weapon alone: the controller's set-up gives it its instance once, and the
// slot keys (the n-th takes slot n - 1, or the next one) take a filled slot in hand and pass over empty ones.
TEST_F(WeaponLoadoutTest, AConfiguredSlotGetsItsInstanceAtSetUpAndItsKeyTakesItInHand)
{
    controller->WeaponSet.Slots[1].WeaponPrefab = pistol;
    controller->Initialization();
    Game::Weapons::Weapon* instance = Instance(1);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, pistol);
    EXPECT_EQ(instance->transform().Parent(), &controller->WeaponSet.Slots[1].Placeholder->transform());
    EXPECT_EQ(controller->CurrentWeapon(), fists);
    controller->Initialization();
    EXPECT_EQ(Instance(1), instance);

    auto* keys = hero->gameObject().AddComponent<Game::Weapons::WeaponSlotKeys>();
    Frame();
    struct Case {
        const char* button;
        Game::Weapons::Weapon* inHand;
    };
    // The next-slot button passes over the empty slot 2 back to the fists.
    for (const Case c : {Case{"WeaponSlot2", instance}, Case{"WeaponSlot3", instance}, Case{"WeaponSlot1", fists},
                         Case{"WeaponSlot9", fists}, Case{"NextWeaponSlot", instance}, Case{"NextWeaponSlot", fists}}) {
        engine::VirtualInput::SetButtonDown(c.button); // down in this frame, as the keys read it
        keys->Update();
        engine::VirtualInput::SetButtonUp(c.button);
        Frame(); // the press belongs to the past frame from now on
        EXPECT_EQ(controller->CurrentWeapon(), c.inHand) << c.button;
    }
}

// The hero's fists come from the pool as "Fists(Clone)": swimming takes them in hand from any other weapon,
// and leaves them alone (a blow under way keeps its window) once they are.
TEST_F(WeaponLoadoutTest, SwimmingTakesThePooledFistsInHandOnceAndLeavesThemAlone)
{
    auto* prototype = AddWeapon<Game::Weapons::MeleeWeapon>("Fists");
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    hand->transform().SetParent(&prototype->transform(), false);
    hand->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    prototype->MeleeAnimations.push_back({0, hand->AddComponent<Game::Weapons::MeleeDamageTrigger>(), 1.0f});
    auto& slots = controller->WeaponSet.Slots;
    slots[0].WeaponInstance = nullptr;
    slots[0].WeaponPrefab = prototype;
    slots[1].WeaponPrefab = pistol;
    controller->Initialization();
    auto* pooledFists = dynamic_cast<Game::Weapons::MeleeWeapon*>(Instance(0));
    ASSERT_NE(pooledFists, nullptr);
    EXPECT_NE(pooledFists->gameObject().Name(), "Fists");
    hero->Human::Initialization(false, false); // the body finds its weapon controller
    controller->ChooseSlot(1);
    EXPECT_FALSE(controller->HoldsFists());
    hero->Human::Swim();
    ASSERT_EQ(controller->CurrentWeapon(), pooledFists);
    EXPECT_TRUE(controller->HoldsFists());

    Frames(50); // past the fists' delay
    pooledFists->MeleeAttack(0);
    Frames(15);
    const auto* trigger = pooledFists->MeleeAnimations[0].DamageTrigger.Get();
    ASSERT_TRUE(trigger->AttackStatus());
    hero->Human::Swim();
    EXPECT_EQ(controller->CurrentWeapon(), pooledFists);
    EXPECT_TRUE(trigger->AttackStatus()) << "the fists were put away and taken again";
}

} // namespace
