/*
 * Shows a pulsing disc of light under a point by scaling a flat renderer to the footprint of an
 * imaginary light cone. Awake finds the renderer and publishes the shared instance; Project
 * recolours the disc, moves the object above the target and restarts the countdown that Update
 * turns into a field of view. Size changes go through SetFieldOfView, which keeps the stored angle
 * and the drawn scale in step.
 */
#include "src/camera/demo/RTSProjector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace Game::Character::Extras {

using engine::Vector3;

namespace {

// Keeps the lit disc just above the ground it marks.
constexpr float GroundLift = 0.02f;

} // namespace

void RTSProjector::Awake()
{
    instance = this;
    projector = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    // Skipped when the renderer sits on this very object, since the move would then shift the
    // marker itself.
    if (projector && &projector->transform() != &transform())
        projector->transform().SetLocalPosition(Vector3::Down() * (Distance - GroundLift));
    SetFieldOfView(FovMax);
}

void RTSProjector::OnDestroy()
{
    // A newer projector may have taken over the slot in its own Awake, so only the current holder
    // clears it.
    if (instance.Get() == this)
        instance = nullptr;
}

void RTSProjector::Enable()
{
    if (projector)
        projector->SetEnabled(true);
}

void RTSProjector::Disable()
{
    if (projector)
        projector->SetEnabled(false);
}

void RTSProjector::Project(const Vector3& pos, const engine::Color& color)
{
    if (projector)
        projector->GetMaterial().SetColor(color);
    Enable();
    SetFieldOfView(FovMax);
    timeout = AnimTimeout;
    transform().SetPosition(pos + Vector3::Up() * Distance);
}

void RTSProjector::Update()
{
    timeout -= engine::Time::DeltaTime();
    // Testing AnimTimeout as well keeps the division below away from zero.
    if (timeout <= 0.0f || AnimTimeout <= 0.0f) {
        SetFieldOfView(FovMax);
        return;
    }
    float r = timeout / AnimTimeout;
    // Folding the upper half onto the lower gives two equal pulses, each shrinking from FovMax
    // towards FovMin. With the defaults, 0.75 s left gives r = 0.25 and 10 + 20 * 2 * 0.25 = 20
    // degrees, the same as 0.25 s left.
    if (r > 0.5f)
        r -= 0.5f;
    SetFieldOfView(FovMin + (FovMax - FovMin) * 2.0f * r);
}

void RTSProjector::SetFieldOfView(float degrees)
{
    // Half the angle spans the radius: 30 degrees from 5 units up gives 5 * tan(15°), about 1.34,
    // so the disc is scaled to about 2.68 across.
    fieldOfView = degrees;
    // The disc lit on the ground, Distance below.
    const float radius = Distance * std::tan(0.5f * degrees * engine::Mathf::Deg2Rad);
    if (projector)
        projector->transform().SetLocalScale({2.0f * radius, projector->transform().LocalScale().y, 2.0f * radius});
}

void RTSProjector::Declare(engine::Declaration<RTSProjector>& d)
{
    d.Field("AnimTimeout", &RTSProjector::AnimTimeout)
        .Field("Distance", &RTSProjector::Distance)
        .Field("FovMax", &RTSProjector::FovMax)
        .Field("FovMin", &RTSProjector::FovMin)
        .Operation("Enable", &RTSProjector::Enable)
        .Operation("Disable", &RTSProjector::Disable);
}

} // namespace Game::Character::Extras

ENGINE_REGISTER_TYPE(Game::Character::Extras::RTSProjector);
