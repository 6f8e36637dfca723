#include "src/npc/RagdollDrowning.h"

#include "tests/src/character/CharacterPhysicsTest.h"

#include "engine/physics/Rigidbody.h"

#include <cmath>

using namespace engine;

namespace {

class RagdollDrowningTest : public CharacterPhysicsTest {};

// A sinking, drifting hips bone: the drowning holds it at the surface and damps its drift and spin.
TEST_F(RagdollDrowningTest, TheHipsFloatAtTheSurfaceWithLittleDrift)
{
    GameObject* ragdoll = GameObject::Create("Ragdoll");
    GameObject* hips = GameObject::Create("hips");
    hips->transform().SetParent(&ragdoll->transform());
    hips->transform().SetPosition({0, -3, 0});
    hips->AddComponent<SphereCollider>();
    auto* body = hips->AddComponent<Rigidbody>();
    body->SetMass(10.0f);
    Steps(1);
    body->SetVelocity({4, -2, 4});
    body->SetAngularVelocity({1, 3, 1});

    auto* drowning = ragdoll->AddComponent<Game::NPC::RagdollDrowning>();
    drowning->Init(hips->transform(), 0.0f);
    EXPECT_TRUE(drowning->IsInit());
    EXPECT_EQ(body->Velocity(), Vector3::Zero()) << "the swap's launch is stopped";
    body->SetVelocity({4, 0, 4});
    Steps(150);

    // Held on a spring about the surface rather than sinking to the bottom.
    EXPECT_GT(body->Position().y, -1.2f);
    EXPECT_LT(body->Position().y, 1.0f);
    EXPECT_LE(std::abs(body->Velocity().x), Game::NPC::RagdollDrowning::ClampVelocity + 1e-3f);
    EXPECT_LE(std::abs(body->Velocity().z), Game::NPC::RagdollDrowning::ClampVelocity + 1e-3f);
    EXPECT_NEAR(body->AngularVelocity().y, 0.0f, 1e-3f);

    ragdoll->SetActive(false);
    EXPECT_FALSE(drowning->IsInit());
}

} // namespace
