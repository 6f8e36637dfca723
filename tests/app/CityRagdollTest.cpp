// Bodies knocked down in the city get up again, played as the play suite's scripted runs under the desktop
// controls: the hero after a hard landing from a roof, a pedestrian after the hero's kick; and one killed lies
// there with money beside him.
#include "app/Plays.h"
#include "support/CityNpcs.h"

#include "src/camera/CameraManager.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/progress/PickUp.h"
#include "src/progress/PickUpManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <array>

namespace app {
namespace {

using Game::NPC::HumanoidStatusNPC;

Game::Character::CharacterController::Player* Hero() { return Game::Character::PlayerInteractionsManager::Player(); }

// Null has two causes, no NPC under that name or one whose status isn't a HumanoidStatusNPC, so
// callers assert on the result before using it.
HumanoidStatusNPC* Pedestrian(const std::string& name)
{
    Game::NPC::BaseNPC* npc = TakenNpc(name);
    return npc ? dynamic_cast<HumanoidStatusNPC*>(npc->StatusNpc.Get()) : nullptr;
}

TEST(CityRagdollTest, AfterAHardLandingTheHeroGetsUpWithTheCameraBehindHim)
{
    const std::optional<Play> play = FindPlay("FallFromARoofAndGetUp");
    ASSERT_TRUE(play);
    // CityReplay can't be copied, so the play hands it over by pointer; the reference below is
    // good only while `started` lives.
    const std::unique_ptr<CityReplay> started = play->Start();
    CityReplay& replay = *started;
    int downAt = -1;
    int upAt = -1;
    for (int frame = 0; !replay.Finished(); ++frame) {
        // One frame per turn, because the ragdoll is read from the live scene, which shows only
        // the current frame; the trace has no field for it.
        replay.Play(1);
        const bool down = Hero()->CurrentRagdoll() != nullptr;
        if (down && downAt < 0)
            downAt = frame;
        // Both marks are set once, so a second fall wouldn't move them. Down in frames 200 to 349
        // gives downAt 200 and upAt 350, a difference of 150.
        if (!down && downAt >= 0 && upAt < 0)
            upAt = frame;
    }
    ASSERT_GE(downAt, 0) << "the landing never knocked him down";
    ASSERT_GT(upAt, downAt) << "he never got up";
    EXPECT_LT(upAt - downAt, 5 * 60) << "up within 5 s";

    const auto* hero = Hero();
    EXPECT_TRUE(hero->gameObject().ActiveSelf());
    EXPECT_FALSE(hero->IsDead());
    // The y of a unit up vector is the cosine of the tilt, so 0.99 allows a lean of about 8
    // degrees.
    EXPECT_GT(hero->transform().Up().y, 0.99f) << "he stands upright";
    const TracedFrame& last = replay.Trace().back();
    EXPECT_EQ(last.cameraMode, "ThirdPerson");
    EXPECT_LT(last.health, 100.0f) << "the landing hurt";
    auto* camera = Game::Character::CameraManager::Instance();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->CameraTarget.Get(), &hero->transform());
    // Behind him: from the camera the hero lies ahead along his own forward.
    const engine::Vector3 toHero = hero->transform().Position() - last.cameraPosition;
    // Height is dropped from the camera's offset, so only the heading counts. The dot of the two
    // directions is a cosine: above 0.5 means within 60 degrees of straight behind him.
    EXPECT_GT(engine::Vector3::Dot(engine::Vector3{toHero.x, 0, toHero.z}.Normalized(), hero->transform().Forward()), 0.5f);
}

// The kick's play half a second in: the hero faces the civilian who stands by the start street.
std::unique_ptr<CityReplay> BeforeTheCivilian()
{
    const std::optional<Play> play = FindPlay("KickAPedestrianOver");
    // A play that isn't found gives null rather than a failure here; each caller asserts on the
    // pointer.
    if (!play)
        return nullptr;
    std::unique_ptr<CityReplay> replay = play->Start();
    replay->Play(30);
    return replay;
}

TEST(CityRagdollTest, AKickedPedestrianFallsAndGetsUp)
{
    const std::unique_ptr<CityReplay> started = BeforeTheCivilian();
    ASSERT_TRUE(started);
    CityReplay& replay = *started;
    HumanoidStatusNPC* civilian = Pedestrian("CowardCivilian");
    ASSERT_NE(civilian, nullptr);
    bool fell = false;
    bool gotUp = false;
    while (!replay.Finished()) {
        replay.Play(1);
        fell = fell || civilian->CurrentRagdoll() != nullptr;
        // Being active counts only once he has fallen, since he is active while he stands waiting
        // for the kick too. `fell` is therefore updated first, and both flags stay set once true.
        gotUp = gotUp || (fell && civilian->gameObject().ActiveSelf());
    }
    EXPECT_TRUE(fell) << "the kick never knocked him over";
    EXPECT_TRUE(gotUp) << "he never got up";
    EXPECT_FALSE(civilian->IsDead());
    EXPECT_LT(civilian->Health.Current, civilian->Health.Max) << "the kick hurt";
    EXPECT_EQ(civilian->LastHitOwner.Get(), Hero());
}

TEST(CityRagdollTest, APedestrianShotDeadLiesWithMoneyBesideHim)
{
    const std::unique_ptr<CityReplay> started = BeforeTheCivilian();
    ASSERT_TRUE(started);
    CityReplay& replay = *started;
    HumanoidStatusNPC* civilian = Pedestrian("CowardCivilian");
    ASSERT_NE(civilian, nullptr);
    // Copied before the hit: his own object is inactive afterwards, and the body and the money are
    // both measured from where he stood.
    const engine::Vector3 at = civilian->transform().Position();
    // The hit is dealt directly rather than by the script, with his full maximum health as damage,
    // so it is meant to kill in one go. The script then only supplies the frames that follow.
    civilian->OnHit(Game::Character::DamageType::Bullet, Hero(), civilian->Health.Max, at + engine::Vector3{0, 1.4f, 0},
                    civilian->transform().Forward(), 0.0f);
    EXPECT_TRUE(civilian->IsDead());
    replay.Play(60);
    EXPECT_FALSE(civilian->gameObject().ActiveSelf()) << "the NPC went back to its pool";
    std::array<engine::Animator*, 32> found{};
    auto& pool = Game::GlobalComponent::PoolManager::Instance();
    bool corpse = false;
    // Only the first `count` entries of the fixed array are filled; the others stay null and must
    // not be dereferenced.
    for (int i = 0, count = pool.GetItemInUse<engine::Animator>(found); i < count; ++i) {
        const engine::GameObject& ragdoll = found[static_cast<std::size_t>(i)]->gameObject();
        // The body is recognised by the prefab it was pooled from, not by its own object name, and
        // must lie within 1 unit of the spot, so a ragdoll elsewhere in the city doesn't pass.
        corpse = corpse || (pool.PrefabOf(&ragdoll)->Name() == "NpcRagdoll" &&
                            engine::Vector3::Distance(ragdoll.transform().Position(), at) < 1.0f);
    }
    EXPECT_TRUE(corpse) << "no body lies there";
    bool money = false;
    // Empty entries and pickups of other kinds are skipped; one money pickup within 2 units is
    // enough.
    for (const auto& pickup : Game::PickUpManager::Instance().DropedPickups())
        if (pickup && dynamic_cast<const Game::MoneyPickup*>(pickup.Get()))
            money = money || engine::Vector3::Distance(pickup->transform().Position(), at) < 2.0f;
    EXPECT_TRUE(money) << "no money beside him";
}

} // namespace
} // namespace app
