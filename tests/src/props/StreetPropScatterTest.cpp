// The city's street props and the shipped rockets and grenades: a blast among the props knocks them loose and
// scatters them away from it; props out of its reach stay standing.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "src/core/PoolManager.h"
#include "src/props/PseudoDynamicObject.h"
#include "src/weapons/projectiles/BallisticProjectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using Game::GlobalComponent::PoolManager;
using Game::GlobalComponent::PseudoDynamicObject;

namespace {

constexpr float Curb = 0.15f;

class StreetPropScatterTest : public ::testing::Test {
protected:
    StreetPropScatterTest()
    {
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        Layers::LoadDefaultTable();
        Fresh();
    }
    ~StreetPropScatterTest() override
    {
        runtime.reset();
        Paths::SetDataDirectory({});
        Layers::Reset();
    }

    // A new world with a pool and a stretch of sidewalk, for the next case.
    void Fresh()
    {
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        pool = GameObject::Create("Managers")->AddComponent<PoolManager>();
        GameObject* ground = GameObject::Create("Sidewalk");
        ground->SetLayer(Layers::NameToLayer("Terrain"));
        ground->transform().SetPosition({0, Curb - 0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
    }

    PseudoDynamicObject* Place(const std::string& kind, const Vector3& at)
    {
        GameObject* prop = GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/City/" + kind), at, Quaternion::Identity());
        return prop->GetComponent<PseudoDynamicObject>();
    }

    std::unique_ptr<Runtime> runtime;
    PoolManager* pool = nullptr;
};

TEST_F(StreetPropScatterTest, ARocketOrAGrenadeAmongTheStreetPropsScattersThemAndSparesTheFarOnes)
{
    struct Case {
        const char* projectile;
        Vector3 from;
        Vector3 velocity;
    };
    // A rocket fired down at the middle of the ring of props, a grenade lobbed into it.
    for (const Case c : {Case{"Rocket", {0, 12, -2}, {0, -24, 4}}, Case{"Grenade", {0, 4, -1.5f}, {0, 3, 1.5f}}}) {
        SCOPED_TRACE(c.projectile);
        Fresh();
        std::vector<PseudoDynamicObject*> near;
        const char* kinds[] = {"Lamp", "Bench", "Bin", "Hydrant"};
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * 0.785f;
            near.push_back(Place(kinds[i % 4], {3.5f * std::sin(angle), Curb, 3.5f * std::cos(angle)}));
            ASSERT_NE(near.back(), nullptr) << kinds[i % 4] << " is not a pseudo-dynamic prop";
        }
        PseudoDynamicObject* far = Place("Lamp", {25, Curb, 0});
        runtime->StepFrames(5, 0.02f);
        for (const PseudoDynamicObject* prop : near)
            EXPECT_FALSE(prop->AlreadyDynamic());

        GameObject* shot = pool->GetFromPool(*Resources::LoadPrototype(std::string("Prefabs/Weapons/") + c.projectile), c.from);
        shot->GetComponent<Rigidbody>()->AddForce(c.velocity, ForceMode::VelocityChange);
        shot->GetComponent<Game::Weapons::BallisticProjectile>()->Init(nullptr, -1.0f, -1.0f,
                                                                        Game::Character::DamageType::Explosion, 0.0f);
        runtime->StepFrames(150, 0.02f);

        EXPECT_EQ(pool->GetConfig(c.projectile)->ItemsInUse(), 0); // it went off
        for (const PseudoDynamicObject* prop : near) {
            SCOPED_TRACE(prop->gameObject().Name());
            EXPECT_TRUE(prop->AlreadyDynamic());
            const Vector3 moved = prop->transform().Position() - prop->InitialPosition();
            EXPECT_GT(Vector3(moved.x, 0, moved.z).Magnitude(), 1.0f);
            // away from the blast, which went off near the middle
            EXPECT_GT(Vector3::Dot(moved, prop->InitialPosition() - Vector3(0, Curb, 0)), 0.0f);
        }
        EXPECT_FALSE(far->AlreadyDynamic());
        EXPECT_EQ(far->transform().Position(), Vector3(25, Curb, 0));

    }
}

} // namespace
