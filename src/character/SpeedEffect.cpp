#include "src/character/SpeedEffect.h"

#include "src/character/Player.h"
#include "src/character/PlayerManager.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace Game::Character {

void SpeedEffect::Start()
{
    velForMaxEffectSqr = velocityForMaxEffect * velocityForMaxEffect;
    velForEnableEffectSqr = velocityForEnableEffect * velocityForEnableEffect;
}

void SpeedEffect::LateUpdate()
{
    const bool fast = ReadHeroSpeed() && currentPlayerVelSqr > velForEnableEffectSqr;
    Show(fast);
    if (fast)
        Place();
}

bool SpeedEffect::ReadHeroSpeed()
{
    currentPlayerVelSqr = 0.0f;
    if (!CharacterController::PlayerManager::InstanceExists())
        return false;
    CharacterController::Player* hero = CharacterController::PlayerManager::Instance().Player.Get();
    if (!hero || !hero->gameObject().ActiveInHierarchy())
        return false;
    const engine::Rigidbody* body = hero->MainRigidbody();
    if (!body)
        return false;
    currentPlayerVelSqr = body->Velocity().SqrMagnitude();
    return true;
}

void SpeedEffect::Show(bool shown)
{
    if (engine::GameObject* root = m_RootLines.Get(); root && root->ActiveSelf() != shown)
        root->SetActive(shown);
    if (engine::Camera* camera = m_SpeedEffectCamera.Get(); camera && camera->Enabled() != shown)
        camera->SetEnabled(shown);
}

void SpeedEffect::Place()
{
    engine::GameObject* root = m_RootLines.Get();
    if (!root)
        return;
    const float v = engine::Mathf::Clamp(currentPlayerVelSqr, velForEnableEffectSqr, velForMaxEffectSqr);
    // InverseLerp reads 0 when both speeds are equal, so a range of one speed does not divide by zero.
    const float t = engine::Mathf::InverseLerp(velForEnableEffectSqr, velForMaxEffectSqr, v);
    engine::Transform& rootTransform = root->transform();
    engine::Vector3 at = rootTransform.LocalPosition();
    at.z = engine::Mathf::Lerp(minZPos, maxZPos, t);
    rootTransform.SetLocalPosition(at);
    rootTransform.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, engine::Random::Range(-deltaRot, deltaRot)));
    for (const engine::Ref<engine::Transform>& line : lines) {
        engine::Transform* transform = line.Get();
        if (!transform)
            continue;
        engine::Vector3 local = transform->LocalPosition();
        local.z = lineLocalZPos + engine::Random::Range(-deltaZ, deltaZ);
        transform->SetLocalPosition(local);
    }
}

void SpeedEffect::Declare(engine::Declaration<SpeedEffect>& d)
{
    d.Field("m_SpeedEffectCamera", &SpeedEffect::m_SpeedEffectCamera)
        .Field("m_RootLines", &SpeedEffect::m_RootLines)
        .Field("lines", &SpeedEffect::lines)
        .Field("minZPos", &SpeedEffect::minZPos)
        .Field("maxZPos", &SpeedEffect::maxZPos)
        .Field("lineLocalZPos", &SpeedEffect::lineLocalZPos)
        .Field("deltaZ", &SpeedEffect::deltaZ)
        .Field("deltaRot", &SpeedEffect::deltaRot)
        .Field("velocityForMaxEffect", &SpeedEffect::velocityForMaxEffect)
        .Field("velocityForEnableEffect", &SpeedEffect::velocityForEnableEffect);
}

ENGINE_REGISTER_TYPE(Game::Character::SpeedEffect);

} // namespace Game::Character
