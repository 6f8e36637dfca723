/*
 * Switches the global fog and the rig camera's background between their normal values and an
 * underwater look. Update compares the last reported surface height with the camera's height and
 * calls EnableEffect or DisableEffect. The first saves the current values in beforeDive before
 * overriding them, the second writes them back, and effectEnabled keeps each from acting twice in
 * a row.
 */
#include "src/camera/UnderwaterEffect.h"

#include "src/camera/CameraManager.h"
#include "src/camera/MultiCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/RenderSettings.h"

namespace Game::GlobalComponent {

using engine::RenderSettings;

UnderwaterEffect* UnderwaterEffect::Instance()
{
    if (!instance)
        instance = engine::FindObjectOfType<UnderwaterEffect>();
    return instance.Get();
}

void UnderwaterEffect::Awake()
{
    instance = this;
}

void UnderwaterEffect::OnDestroy()
{
    // Clears only its own registration, so an effect that woke later stays registered.
    if (instance.Get() == this)
        instance = nullptr;
}

void UnderwaterEffect::FindRig()
{
    if (Character::CameraManager* manager = Character::CameraManager::Instance())
        gameCamera = manager->RigCamera;
}

void UnderwaterEffect::Start() { FindRig(); }

void UnderwaterEffect::Update()
{
    const Character::MultiCamera* rig = gameCamera.Get();
    const float cameraHeight = rig ? rig->transform().Position().y : 0.0f;
    // With the surface at 10, a camera at 9.8 counts as submerged (10 against 9.9), while one at
    // 9.95 does not (10 against 10.05).
    if (rig && depth >= cameraHeight + SubmergedMargin) {
        EnableEffect();
        return;
    }
    DisableEffect();
    // The report is used up: the look goes as soon as the reports stop.
    depth = NoDepth;
}

void UnderwaterEffect::EnableEffect()
{
    // A second save during a dive would store the underwater values as the normal ones, and the
    // real ones would be lost.
    if (effectEnabled)
        return;
    // Update gets here only with a rig, but this method is public and can be called before Start
    // has looked for one.
    if (!gameCamera)
        FindRig();
    Character::MultiCamera* rig = gameCamera.Get();
    beforeDive = Surface{RenderSettings::Fog(),
                         RenderSettings::FogColor(),
                         RenderSettings::FogStartDistance(),
                         RenderSettings::FogEndDistance(),
                         rig ? rig->clearFlags() : engine::CameraClearFlags::Skybox,
                         rig ? rig->backgroundColor() : engine::Color{}};
    RenderSettings::SetFogEndDistance(FogStartDistance);
    // The default distance of 12 makes the fog begin at 3 and become complete at 12.
    RenderSettings::SetFogStartDistance(0.25f * FogStartDistance);
    RenderSettings::SetFogColor(FogColor);
    RenderSettings::SetFog(true);
    if (rig) {
        rig->setClearFlags(engine::CameraClearFlags::SolidColor);
        rig->setBackgroundColor(FogColor);
    }
    effectEnabled = true;
}

void UnderwaterEffect::DisableEffect()
{
    if (!effectEnabled)
        return;
    const Surface& before = beforeDive;
    RenderSettings::SetFogColor(before.fogColor);
    RenderSettings::SetFog(before.fog);
    RenderSettings::SetFogStartDistance(before.fogStart);
    RenderSettings::SetFogEndDistance(before.fogEnd);
    // The rig may be gone by now; the fog is put back regardless.
    if (Character::MultiCamera* rig = gameCamera.Get()) {
        rig->setClearFlags(before.clearFlags);
        rig->setBackgroundColor(before.background);
    }
    effectEnabled = false;
}

// The fog belongs to RenderSettings, not to this component, so it would stay changed if a dive
// were cut off here.
void UnderwaterEffect::OnDisable() { DisableEffect(); }

void UnderwaterEffect::Declare(engine::Declaration<UnderwaterEffect>& d)
{
    d.Field("FogColor", &UnderwaterEffect::FogColor).Field("FogStartDistance", &UnderwaterEffect::FogStartDistance);
}

} // namespace Game::GlobalComponent

ENGINE_REGISTER_TYPE(Game::GlobalComponent::UnderwaterEffect);
