/*
 * Sets off blasts among targets placed at known distances and checks the health they lose and the
 * velocity they gain. Each test takes a pooled copy with Blast, may change its fields, and then
 * calls Init, which hurts and pushes within the call, so results are read without running a frame.
 * Expected damage follows 100 x (1 - distance / 10), the distance being taken to the nearest point
 * of a collider. The vehicle and ragdoll tests turn gravity off, so the velocity they read comes
 * from the blast.
 */
#include "tests/src/props/PropTestWorld.h"

#include "src/combat/Explosion.h"
#include "src/npc/DamageRecievers.h"
#include "src/npc/RagdollMark.h"
#include "src/npc/RagdollStatus.h"
#include "src/vehicles/DrivableTank.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/core/Log.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using Game::Character::HitEntity;
using Game::Combat::Explosion;
using Game::GlobalComponent::PseudoDynamicObject;

namespace {

constexpr int BlockerLayer = 15; // on the template's blocker mask

// Blasts of the test template (range 10, damage 100, force 1000, throwing on, blocker layer 15) at the origin.
class ExplosionTest : public prop_testing::PropTestWorld {
protected:
    // Nothing is hurt until the caller runs Init on the returned copy; fields set in between count
    // for that blast.
    Explosion* Blast(const Vector3& at = Vector3::Zero())
    {
        return pool->GetFromPool<Explosion>(*Resources::LoadPrototype("Prefabs/TestExplosion"), at);
    }
    // The box keeps its default side of 1 m, so its nearest face is 0.5 m closer than the
    // position: a target at 3.5 m is hit at 3 m and loses 70. The default health of 1000 lies far
    // above the blast's 100, so the loss is not cut short by death.
    HitEntity* Target(const std::string& name, const Vector3& position, float health = 1000.0f)
    {
        HitEntity* entity = Spawn<HitEntity>(name, Game::Faction::Gang, position, health);
        entity->gameObject().AddComponent<BoxCollider>();
        return entity;
    }
    // The wall is thin along x and reaches 2 m from its centre along y and z, so it shields
    // targets lying along the x axis.
    void Wall(const Vector3& at)
    {
        GameObject* wall = GameObject::Create("Wall");
        wall->SetLayer(BlockerLayer);
        wall->transform().SetPosition(at);
        wall->AddComponent<BoxCollider>()->SetSize({0.2f, 4, 4});
    }
    static float Lost(const HitEntity* entity) { return entity->Health.Max - entity->Health.Current; }
};

TEST_F(ExplosionTest, DamageFallsLinearlyFromTheCentreToTheRim)
{
    struct Case {
        float nearestFace; // distance of the box's nearest face from the centre
        float damage;
    };
    // At -0.5 the box surrounds the centre, so the distance counts as zero and the damage is the
    // full 100. At 2.5 m it is 100 x (1 - 0.25) = 75, and 10.5 m is already out of range.
    for (const Case c : {Case{-0.5f, 100.0f}, Case{2.5f, 75.0f}, Case{5.0f, 50.0f}, Case{9.0f, 10.0f}, Case{10.5f, 0.0f}}) {
        SCOPED_TRACE(c.nearestFace);
        HitEntity* target = Target("Target", {c.nearestFace + 0.5f, 0, 0});
        Blast()->Init(hero);
        EXPECT_NEAR(Lost(target), c.damage, 1e-3f);
        if (c.damage > 0.0f) {
            EXPECT_EQ(target->LastHitOwner.Get(), hero);
            EXPECT_EQ(target->LastDamageType, Game::Character::DamageType::Explosion);
        }
        // No frame runs between cases, so the target is removed at once and the next blast does
        // not find it.
        Object::DestroyImmediate(&target->gameObject());
    }
}

TEST_F(ExplosionTest, APropIsKnockedLooseWithThePropShareOfTheForceAtItsDistance)
{
    // The near prop's face is 5 m away, which leaves half of the force; the far prop lies wholly
    // beyond the 10 m range.
    PseudoDynamicObject* near = Prop("Near", {5.5f, 0, 0});
    PseudoDynamicObject* far = Prop("Far", {0, 0, -12});
    Blast()->Init(nullptr);
    // The next check reads the prop's body, so the test stops here if the prop was not knocked
    // loose.
    ASSERT_TRUE(near->AlreadyDynamic());
    // 1000 x half x 1.5 as an impulse on 190
    EXPECT_NEAR(near->OwnRigidbody()->Velocity().x, 750.0f / 190.0f, 1e-3f);
    EXPECT_FALSE(far->AlreadyDynamic());
}

TEST_F(ExplosionTest, AWallOnABlockerLayerShieldsWhatIsBehindIt)
{
    Wall({2, 0, 0});
    HitEntity* hidden = Target("Hidden", {4, 0, 0});
    // The line from the centre to this prop crosses x = 2 at z = 0.6, well within the wall's 2 m
    // half width.
    PseudoDynamicObject* prop = Prop("HiddenProp", {4, 0, 1.2f});
    HitEntity* open = Target("Open", {-4, 0, 0});
    Blast()->Init(nullptr);
    EXPECT_EQ(Lost(hidden), 0.0f);
    EXPECT_FALSE(prop->AlreadyDynamic());
    // The open target's face is 3.5 m away on the other side: 100 x (1 - 0.35) = 65.
    EXPECT_NEAR(Lost(open), 65.0f, 1e-3f);
}

// A crowd of 300 round the blast, more than its first room for colliders: every one is hurt.
TEST_F(ExplosionTest, ABlastHurtsEveryoneInRangeHoweverMany)
{
    std::vector<HitEntity*> crowd;
    for (int i = 0; i < 300; ++i) {
        const float angle = static_cast<float>(i) * 0.37f;
        // The radius cycles through 1 to 7 m and the height through 0 to 2 m, so the farthest
        // centre is about 7.3 m away, inside the range of 10. The boxes overlap, yet they must not
        // shield one another.
        const float radius = 1.0f + static_cast<float>(i % 7);
        crowd.push_back(Target("Crowd" + std::to_string(i), {radius * std::cos(angle), static_cast<float>(i % 3), radius * std::sin(angle)}));
    }
    Blast()->Init(nullptr);
    for (const HitEntity* entity : crowd)
        EXPECT_GT(Lost(entity), 0.0f) << entity->gameObject().Name();
}

TEST_F(ExplosionTest, AnEntityWithSeveralCollidersInRangeIsHitOnce)
{
    HitEntity* target = Target("Wide", {3.5f, 0, 0});
    target->gameObject().AddComponent<BoxCollider>()->SetCenter({0, 0, 2});
    Blast()->Init(nullptr);
    // Once, at the distance of whichever of its boxes the query lists first: their nearest faces lie 3 m and
    // hypot(3, 1.5) m from the centre, in a range of 10 m.
    const float lost = Lost(target);
    // The loss is 70 by the first box or about 66.5 by the second. If both counted it would be
    // about 136.5 and match neither.
    const float atFirst = 100.0f * (1.0f - 3.0f / 10.0f);
    const float atSecond = 100.0f * (1.0f - std::hypot(3.0f, 1.5f) / 10.0f);
    EXPECT_TRUE(std::abs(lost - atFirst) < 1e-3f || std::abs(lost - atSecond) < 1e-3f) << lost;
}

// A character's body-part colliders stand for the character, a ragdoll's bones for its status: each owner is
// hurt once by the blast, at the distance of the first of its colliders; a corpse's marked bone is pushed.
TEST_F(ExplosionTest, BodyPartsAndRagdollBonesStandForTheirOwnerOnce)
{
    HitEntity* body = Target("Body", {3.5f, 0, 0});
    auto* ragdoll = Spawn<Game::NPC::RagdollStatus>("RagdollStatus", Game::Faction::Civilian, {0, 0, -3.5f}, 1000.0f);
    for (int i = 0; i < 2; ++i) {
        GameObject* part = GameObject::Create("Part");
        part->transform().SetPosition({3.5f, 0, 0});
        part->AddComponent<BoxCollider>();
        auto* receiver = part->AddComponent<Game::NPC::BodyPartDamageReciever>();
        receiver->RerouteEntity = body;
        // This value must not change the blast's damage: the body still loses 70 below.
        receiver->DamageCounter = 3.0f;
        GameObject* bone = GameObject::Create("Bone");
        bone->transform().SetPosition({0, 0, -3.5f});
        bone->AddComponent<BoxCollider>();
        bone->AddComponent<Game::NPC::RagdollDamageReciever>()->RdStatus = ragdoll;
    }
    GameObject* corpse = GameObject::Create("CorpseHips");
    corpse->transform().SetPosition({-3.5f, 0, 0});
    corpse->AddComponent<BoxCollider>();
    corpse->AddComponent<Game::NPC::RagdollMark>();
    auto* corpseBody = corpse->AddComponent<Rigidbody>();
    corpseBody->SetMass(10.0f);
    corpseBody->SetUseGravity(false);

    Blast()->Init(nullptr);
    // The body has three colliders in range, its own and two parts, all at 3 m. Hit once it loses
    // 70; hit through each it would lose 210.
    EXPECT_NEAR(Lost(body), 70.0f, 1e-3f);
    EXPECT_NEAR(Lost(ragdoll), 70.0f, 1e-3f);
    EXPECT_LT(corpseBody->Velocity().x, 0.0f) << "the corpse is thrown away from the blast";
}

TEST_F(ExplosionTest, ARagdollBodyIsPushedOnlyFromTheMinimumMassAndOnlyWhenThrowingIsOn)
{
    struct Case {
        float mass;
        bool throwing;
        bool pushed;
    };
    // The masses lie just under the minimum and exactly on it, so 4.5 itself must count as enough.
    // The heavy third body shows that mass does not help when throwing is off.
    for (const Case c : {Case{4.4f, true, false}, Case{4.5f, true, true}, Case{50.0f, false, false}}) {
        SCOPED_TRACE(c.mass);
        auto* ragdoll = Spawn<Game::NPC::RagdollStatus>("Ragdoll", Game::Faction::Civilian, {0, 0, 3.5f});
        ragdoll->gameObject().AddComponent<BoxCollider>();
        auto* body = ragdoll->gameObject().AddComponent<Rigidbody>();
        body->SetMass(c.mass);
        body->SetUseGravity(false);
        Explosion* blast = Blast();
        blast->ChangeHumanOnRagdoll = c.throwing;
        blast->Init(nullptr);
        EXPECT_NEAR(Lost(ragdoll), 70.0f, 1e-3f); // damaged either way
        EXPECT_EQ(body->Velocity().z > 0.0f, c.pushed);
        Object::DestroyImmediate(&ragdoll->gameObject());
    }
}

TEST_F(ExplosionTest, AVehicleIsKickedUpAndSpunUnlessItIsIgnored)
{
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored);
        GameObject* car = GameObject::Create("Car");
        car->transform().SetPosition({0, 0, 4});
        auto* body = car->AddComponent<Rigidbody>();
        body->SetMass(1000.0f);
        body->SetUseGravity(false);
        auto* status = Spawn<Game::Vehicle::VehicleStatus>("Status", Game::Faction::NoneFaction, {0, 0, 4});
        status->transform().SetParent(&car->transform());
        status->gameObject().AddComponent<BoxCollider>();
        // The list names the car, while the collider sits on its status child, so the blast has to
        // connect the collider it finds with the object above it.
        const std::array<GameObject*, 1> skip{car};
        if (ignored)
            Blast()->Init(nullptr, skip);
        else
            Blast()->Init(nullptr);
        EXPECT_EQ(Lost(status) > 0.0f, !ignored);
        EXPECT_EQ(body->Velocity().y > 0.0f, !ignored);
        EXPECT_EQ(body->Velocity().z > 0.0f, !ignored);
        EXPECT_EQ(body->AngularVelocity().SqrMagnitude() > 0.0f, !ignored);
        Object::DestroyImmediate(car);
    }
}

TEST_F(ExplosionTest, ATankIsPushedWithTheHeavyVehiclesShareOfTheForceACarWithTheCarsShare)
{
    // The push along the blast's line does not depend on the random lift.
    float along[2] = {};
    Game::Character::ForceMultipliers factors;
    for (const bool tank : {false, true}) {
        SCOPED_TRACE(tank);
        engine::LogCapture log; // a bare tank says that it cannot drive
        GameObject* vehicle = GameObject::Create("Vehicle");
        vehicle->transform().SetPosition({0, 0, 4});
        auto* body = vehicle->AddComponent<Rigidbody>();
        body->SetMass(1000.0f);
        body->SetUseGravity(false);
        if (tank)
            vehicle->AddComponent<Game::Vehicle::DrivableTank>();
        auto* status = Spawn<Game::Vehicle::VehicleStatus>("Status", Game::Faction::NoneFaction, {0, 0, 4});
        status->transform().SetParent(&vehicle->transform());
        status->gameObject().AddComponent<BoxCollider>();
        Explosion* blast = Blast();
        factors = blast->ForceMultipliers;
        blast->Init(nullptr);
        // Index 0 is the car and 1 the tank. Mass and distance are the same for both, so the ratio
        // of the speeds is the ratio of the force factors.
        along[tank] = body->Velocity().z;
        Object::DestroyImmediate(vehicle);
    }
    ASSERT_GT(along[0], 0.0f);
    EXPECT_NEAR(along[1] / along[0], factors.hevyVehicle / factors.car, 1e-3f);
}

TEST_F(ExplosionTest, APooledExplosionStartsEveryUseFromItsTemplate)
{
    Explosion* first = Blast();
    first->Init(nullptr, 300.0f, 20.0f, 5000.0f);
    EXPECT_EQ(pool->GetConfig("TestExplosion")->ItemsInUse(), 0); // back at once
    // The near face is at 15 m, inside the first blast's range of 20 but outside the template's
    // 10. A range left over from the first use would cost this target health.
    HitEntity* target = Target("Target", {15.5f, 0, 0});
    Explosion* second = Blast();
    // The pool must hand back the very same object, or the checks below would say nothing about
    // reuse.
    EXPECT_EQ(second, first);
    second->Init(nullptr);
    EXPECT_EQ(Lost(target), 0.0f); // range 10 again, not 20
    EXPECT_FLOAT_EQ(second->MaxDamage, 100.0f);
    EXPECT_FLOAT_EQ(second->MaxForce, 1000.0f);
}

} // namespace
