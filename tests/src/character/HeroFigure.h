#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/SurfaceSensor.h"

// The generated figure as the hero's body: the hero's animator controller, a capsule 1.8 high, a 70 kg body
// upright, a short ground sensor, the hero component and the motor (initialised), on the layer "Player".
struct HeroFigure {
    // Everything but the hero's own layer and the ray-ignoring one.
    static int Mask()
    {
        return ~(1 << engine::Layers::NameToLayer("Player") | engine::Physics::IgnoreRaycastLayer);
    }

    explicit HeroFigure(const engine::Vector3& at)
    {
        using namespace engine;
        GameObject* o = GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Figure"));
        o->SetTag("Player");
        o->SetLayer(Layers::NameToLayer("Player"));
        o->transform().SetPosition(at);
        o->GetComponent<Animator>()->SetController("Animation/Controllers/Hero");
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->SetHeight(1.8f);
        capsule->SetRadius(0.3f);
        body = o->AddComponent<Rigidbody>();
        body->SetMass(70);
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        sensor = o->AddComponent<Game::Character::SurfaceSensor>();
        sensor->TransformPositionOffset = {0, 0.3f, 0};
        sensor->CheckingRayLenght = 0.6f;
        sensor->SurfaceLayerMask = Mask();
        player = o->AddComponent<Game::Character::CharacterController::Player>();
        motor = o->AddComponent<Game::Character::CharacterController::AnimationController>();
        motor->advancedSettings.GroundLayerMask = Mask();
        motor->Initialization();
    }

    Game::Character::CharacterController::AnimationController* motor = nullptr;
    engine::Rigidbody* body = nullptr;
    Game::Character::SurfaceSensor* sensor = nullptr;
    Game::Character::CharacterController::Player* player = nullptr;
};
