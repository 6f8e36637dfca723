// Fights in the city, played as scripted runs: the hero's kick (K) throws the parked car and a street bin, his
// body armour takes a fall's hurt in place of his health, J and H use the armour and health kits in stock, and
// Tab opens the weapon panel, where a slot is taken.
#include "app/CityReplay.h"

#include "src/character/BodyArmorManager.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/abilities/SuperKick.h"
#include "src/core/BaseProfile.h"
#include "src/core/CharacterStatDisplay.h"
#include "src/props/PseudoDynamicObject.h"
#include "src/shop/ShopManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleStatus.h"
#include "src/weapons/UIWeaponHelper.h"
#include "src/weapons/Weapon.h"
#include "src/weapons/WeaponController.h"
#include "src/weapons/combos/ComboEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace app {
namespace {

using Game::Character::PowerShield::BodyArmorManager;

// The frames of the trace in the kick's animator state.
int KickFrame(const std::vector<TracedFrame>& trace) { return FirstFrameInState(trace, "Ability"); }

// Beside the parked car, facing its flank: K kicks it across the street, hurt, for 50 stamina.
TEST(CityKickTest, AKickThrowsTheParkedCarAndHurtsIt)
{
    CityReplay replay("CityKick");
    replay.PlaceHero({-47.5f, 0.2f, -42.0f}, 90.0f);
    engine::GameObject* car = engine::GameObject::Find("Vehicles/CityCar 1");
    ASSERT_NE(car, nullptr);
    auto* status = car->GetComponentInChildren<Game::Vehicle::VehicleStatus>();
    // A parked car's health is set up on its first drive; set it up here, so that the hurt shows. Its crash
    // where it lands would hurt it too: only the kick's hurt is counted here.
    status->Initialization(true, true);
    car->GetComponent<Game::Vehicle::DrivableVehicle>()->DamagingFromCollision = false;
    const engine::Vector3 parked = car->transform().Position();
    replay.Play(40);
    const float healthBefore = status->Health.Current;
    ASSERT_GE(healthBefore, 100.0f);

    const std::vector<TracedFrame>& trace = replay.Play();
    const int kick = KickFrame(trace);
    ASSERT_GT(kick, 40) << "the kick's clip never played";
    const auto spent = std::min_element(trace.begin() + kick, trace.end(),
                                        [](const TracedFrame& a, const TracedFrame& b) { return a.stamina < b.stamina; });
    EXPECT_NEAR(spent->stamina, trace[39].stamina - 50.0f, 1.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, std::max(healthBefore - 100.0f, 0.0f));
    EXPECT_GT(car->transform().Position().x - parked.x, 1.0f) << "the car stayed where it was parked";
    EXPECT_FALSE(Game::Character::SuperKick::IsInKickState());
}

// South of a street bin, facing it: the kick turns the bin loose and sends it flying north.
TEST(CityKickTest, AKickSendsAStreetBinFlying)
{
    CityReplay replay("CityKick");
    replay.PlaceHero({-40.8f, 0.2f, -16.1f}, 0.0f);
    replay.Play(40);
    engine::GameObject* bin = engine::GameObject::Find("StreetProps/Bin 84");
    ASSERT_NE(bin, nullptr);
    ASSERT_TRUE(bin->ActiveInHierarchy()) << "the bin's sector is not shown";
    const engine::Vector3 standing = bin->transform().Position();
    EXPECT_EQ(bin->GetComponent<engine::Rigidbody>(), nullptr);

    replay.Play();
    ASSERT_NE(bin->GetComponent<engine::Rigidbody>(), nullptr) << "the bin was never turned loose";
    EXPECT_GT(bin->transform().Position().z - standing.z, 1.0f);
}

// Off a roof onto a kiosk (the fall that costs an unarmoured hero 20 to 50 health): with armour on, the whole
// hurt goes to the armour, which is stored as it changes; armour that runs out with none in stock hides its bar,
// the hero's health still untouched.
TEST(CityArmourTest, ArmourTakesTheFallsHurtInPlaceOfHealth)
{
    for (const float armour : {60.0f, 10.0f}) {
        SCOPED_TRACE(armour);
        CityReplay replay("CityFall");
        replay.PlaceHero({177, 16.2f, 119}, 0);
        replay.Play(1);
        BodyArmorManager* armor = BodyArmorManager::Instance();
        ASSERT_NE(armor, nullptr);
        armor->BodyArmor.Current = armour;
        engine::GameObject& bar = armor->BodyArmor.StatDisplay->gameObject();
        bar.SetActive(true);

        const std::vector<TracedFrame>& trace = replay.Play();
        for (const TracedFrame& f : trace)
            ASSERT_EQ(f.health, 100.0f) << "frame " << f.frame;
        const float left = armor->BodyArmor.Current;
        EXPECT_LT(left, armour) << "the fall never reached the armour";
        EXPECT_FLOAT_EQ(Game::BaseProfile::ResolveValue<float>(BodyArmorManager::StoreKey, -1.0f), left);
        EXPECT_EQ(bar.ActiveSelf(), left > 0.0f);
    }
}

// With two armour items and one health kit in stock: J puts armour on from the stock, H at full health uses
// nothing, H once hurt heals him fully; each button shows what is left.
TEST(CityArmourTest, TheEquipmentKeysUseTheStock)
{
    constexpr int ArmourItem = 2001, HealthKit = 2002;
    CityReplay replay("CityEquipment");
    Game::ShopManager::SetBIValue(ArmourItem, 2, false);
    Game::ShopManager::SetBIValue(HealthKit, 1, false);
    BodyArmorManager* armor = BodyArmorManager::Instance();
    ASSERT_NE(armor, nullptr);
    const auto count = [](const char* button) {
        const engine::GameObject* text = engine::GameObject::Find(std::string("UI/Canvas/Game/Equipment/") + button + "/Count");
        return text ? text->GetComponent<engine::ui::Text>()->GetText() : std::string("missing");
    };

    replay.Play(33);
    EXPECT_FLOAT_EQ(armor->BodyArmor.Current, armor->BodyArmor.Max);
    EXPECT_EQ(Game::ShopManager::GetBIValue(ArmourItem, false), 1);
    EXPECT_EQ(count("BodyArmorButton"), "1");
    EXPECT_TRUE(armor->BodyArmor.StatDisplay->gameObject().ActiveSelf());

    replay.Play(11);
    EXPECT_EQ(Game::ShopManager::GetBIValue(HealthKit, false), 1) << "a kit was used at full health";
    auto* hero = Game::Character::PlayerInteractionsManager::Player();
    hero->Health.Current = 40.0f;
    replay.Play();
    EXPECT_FLOAT_EQ(hero->Health.Current, hero->Health.Max);
    EXPECT_EQ(Game::ShopManager::GetBIValue(HealthKit, false), 0);
    EXPECT_EQ(count("HealthKitButton"), "0");
}

// Kills in a row in the city: the HUD's combo meter counts them and the hero's combo buffs start, the finisher
// at ten ending the combo.
TEST(CityComboTest, KillsInARowShowTheMeterAndStartTheHerosBuffs)
{
    CityReplay replay("CityCar");
    replay.Play(30);
    auto* hero = Game::Character::PlayerInteractionsManager::Player();
    ASSERT_NE(hero, nullptr);
    engine::Transform* panel = engine::GameObject::Find("UI/Canvas/Game")->transform().Find("Combo");
    ASSERT_NE(panel, nullptr);
    engine::GameObject* meter = &panel->gameObject();
    EXPECT_FALSE(meter->ActiveSelf());
    const auto kill = [&](int i) {
        engine::GameObject* object = engine::GameObject::Create("Gangster " + std::to_string(i));
        object->transform().SetPosition(hero->transform().Position() + engine::Vector3(3, 0, 0));
        auto* victim = object->AddComponent<Game::Character::HitEntity>();
        victim->Faction = Game::Faction::Gang;
        victim->Initialization(true, true);
        victim->OnHit(Game::Character::DamageType::MeleeHit, hero, 1000.0f, object->transform().Position(), engine::Vector3::Right(), 0.0f);
        replay.Play(6);
    };
    const float health = hero->Health.Current;
    for (int i = 0; i < 3; ++i)
        kill(i);
    ASSERT_TRUE(meter->ActiveSelf());
    EXPECT_EQ(panel->Find("ComboText")->gameObject().GetComponent<engine::ui::Text>()->GetText(), "X3 COMBO with Fists");
    auto* speed = hero->transform().Find("Combos/Speed")->gameObject().GetComponent<Game::Combat::SpeedBurstCombo>();
    EXPECT_TRUE(speed->IsActive());
    EXPECT_GE(hero->Health.Current, health);
    for (int i = 3; i < 10; ++i)
        kill(i);
    EXPECT_TRUE(hero->transform().Find("Combos/Rage")->gameObject().GetComponent<Game::Combat::EnrageCombo>()->IsActive());
    EXPECT_FALSE(speed->IsActive()) << "the finisher stops the other buffs";
}

// The weapon panel (hidden until opened) and its slot buttons.
engine::GameObject* WeaponPanel()
{
    engine::GameObject* hud = engine::GameObject::Find("UI/Canvas/Game");
    engine::Transform* panel = hud ? hud->transform().Find("WeaponPanel") : nullptr;
    return panel ? &panel->gameObject() : nullptr;
}
engine::ui::Button& SlotButton(int index)
{
    engine::Transform* slot = WeaponPanel()->transform().Find("Slot" + std::to_string(index));
    EXPECT_NE(slot, nullptr) << index;
    return *slot->gameObject().GetComponent<engine::ui::Button>();
}

// Tab opens the weapon panel and pauses the game; the empty heavy slot cannot be clicked, the carbine's slot
// takes the carbine in hand and closes the panel, and the game goes on. While driving, Tab opens nothing.
TEST(CityWeaponPanelTest, TabOpensThePanelWhereASlotIsTakenButNotWhileDriving)
{
    for (const bool driving : {false, true}) {
        SCOPED_TRACE(driving);
        CityReplay replay("CityWeaponPanel");
        engine::GameObject* panel = WeaponPanel();
        ASSERT_NE(panel, nullptr);
        if (driving) {
            auto* car = engine::GameObject::Find("Vehicles/CityCar 1")->GetComponent<Game::Vehicle::DrivableVehicle>();
            Game::Character::PlayerInteractionsManager::Instance()->InstantEnterVehicle(*car, false);
        }
        replay.Play(33);
        EXPECT_EQ(panel->ActiveSelf(), !driving);
        EXPECT_EQ(engine::Time::TimeScale(), driving ? 1.0f : 0.0f);
        if (driving)
            continue;

        SlotButton(4).Click();
        EXPECT_TRUE(panel->ActiveSelf()) << "the empty slot was clickable";
        SlotButton(3).Click();
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        replay.Play();
        const auto* weapons = Game::Character::PlayerInteractionsManager::Player()->GetWeaponController();
        ASSERT_NE(weapons, nullptr);
        ASSERT_NE(weapons->CurrentWeapon(), nullptr);
        EXPECT_EQ(weapons->CurrentWeapon()->Name, "Carbine");
    }
}

} // namespace
} // namespace app
