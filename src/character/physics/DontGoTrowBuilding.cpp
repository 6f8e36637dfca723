#include "src/character/physics/DontGoTrowBuilding.h"

#include "src/character/physics/DontGoThroughThings.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Character {

ENGINE_REGISTER_TYPE(Game::Character::DontGoTrowBuilding);

void DontGoTrowBuilding::OnTriggerEnter(engine::Collider& other)
{
    if (!other.CompareTag("Player"))
        return;
    engine::Transform& hero = other.transform();
    engine::Vector3 candidate = hero.Position();
    engine::RaycastHit hit;
    // Each try walks on from the previous candidate, so the search spreads out from the hero.
    for (int tries = 0; tries < MaxTries; ++tries) {
        const float step = static_cast<float>(engine::Random::Range(5, 10));
        const float angle = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
        candidate = candidate + engine::Vector3(step * engine::Mathf::Cos(angle), 0, step * engine::Mathf::Sin(angle));
        if (!engine::Physics::Raycast(candidate + engine::Vector3(0, 10, 0), engine::Vector3::Down(), hit))
            return;
        if (hit.collider->gameObject().Layer() == WalkableLayer)
            break;
    }
    hero.SetPosition(hit.point + engine::Vector3::Up());
    // Put down, not dropped: a hero who fell in keeps none of his fall (it would kill him on landing), and the
    // tunnelling guard is told of the move, as after any teleport.
    if (engine::Rigidbody* body = other.AttachedRigidbody())
        body->SetVelocity(engine::Vector3::Zero());
    if (auto* guard = hero.gameObject().GetComponent<DontGoThroughThings>())
        guard->SetPrevPostion();
}

} // namespace Game::Character
