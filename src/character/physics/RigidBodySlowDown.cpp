/*
 * Ties a child body loosely to a main body by two separate checks in Update, one on velocity and
 * one on distance. Either check is skipped when what it needs is absent. The parent and the rest
 * distance are taken once in Start, so a later change of parent is not followed.
 */
#include "src/character/physics/RigidBodySlowDown.h"

#include "engine/core/GameObject.h"

namespace Game::Character {

ENGINE_REGISTER_TYPE(Game::Character::RigidBodySlowDown);

void RigidBodySlowDown::Declare(engine::Declaration<RigidBodySlowDown>& d)
{
    d.Field("MaxSpeed", &RigidBodySlowDown::MaxSpeed).Field("MainRigidbody", &RigidBodySlowDown::MainRigidbody);
}

void RigidBodySlowDown::Start()
{
    rigidbody = GetComponent<engine::Rigidbody>();
    parrantTransform = transform().Parent();
    if (parrantTransform)
        StartDistanceToParant = engine::Vector3::Distance(transform().Position(), parrantTransform->Position());
}

void RigidBodySlowDown::Update()
{
    if (rigidbody && MainRigidbody) {
        const engine::Vector3 main = MainRigidbody->Velocity();
        // Compares velocity vectors, not speeds: two bodies both moving at 2 in opposite
        // directions differ by 4, which exceeds the default limit of 3.
        if ((main - rigidbody->Velocity()).Magnitude() > MaxSpeed)
            rigidbody->SetVelocity(main);
    }
    if (!parrantTransform)
        return;
    const engine::Vector3 parent = parrantTransform->Position();
    distanceToParrant = engine::Vector3::Distance(transform().Position(), parent);
    // A start distance of 0.4 allows up to 0.6; beyond that the body returns to 0.4 in its current
    // direction from the parent.
    if (distanceToParrant <= 1.5f * StartDistanceToParant)
        return;
    const engine::Vector3 direction = (transform().Position() - parent).Normalized();
    if (rigidbody)
        rigidbody->Sleep();
    transform().SetPosition(parent + direction * StartDistanceToParant);
    if (rigidbody)
        rigidbody->WakeUp();
}

} // namespace Game::Character
