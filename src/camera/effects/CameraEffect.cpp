/*
 * Runs the life cycle shared by the camera effects: registration, play and stop, the clock and the
 * fades. Play checks that the effect can run, rewinds the clock and calls OnPlay; PostUpdate then
 * advances the clock, works out the fade state and hands over to OnUpdate, which can scale its
 * strength through Faded. When the time is up the effect either plays again or stops and gets one
 * closing OnEndedUpdate.
 */
#include "src/camera/effects/CameraEffect.h"

#include "src/camera/CameraManager.h"
#include "src/camera/Interpolation.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/effects/EffectManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"

namespace Game::Character::CameraEffects {

using Utils::Interpolation;

namespace {

// The transform of the camera manager's rig, or none while there is no manager with a rig.
engine::Transform* ManagerRig()
{
    CameraManager* manager = CameraManager::Instance();
    MultiCamera* rig = manager ? manager->RigCamera.Get() : nullptr;
    return rig ? &rig->transform() : nullptr;
}

} // namespace

// Overrides need to call this base version, because it sets the flag that Start tests and looks up
// the rig.
void CameraEffect::Init()
{
    initialized = true;
    Playing = false;
    rigCamera = ManagerRig();
}

void CameraEffect::Start()
{
    // An effect made by EffectManager::Create is already registered and initialised here; going on
    // would list it twice and reset Playing.
    if (initialized)
        return;
    if (EffectManager* manager = EffectManager::Instance())
        manager->Register(this);
    Init();
}

const char* CameraEffect::CannotPlayReason() const
{
    if (!rigCamera)
        return "there is no camera rig";
    // Written as a negated comparison so that a NaN length is refused too. PostUpdate divides by
    // Length.
    if (!(Length > 0.0f))
        return "its length is not positive";
    return nullptr;
}

void CameraEffect::Play()
{
    // The rig is the camera manager's as it is now: the manager may have woken after this effect was made.
    if (engine::Transform* rig = ManagerRig())
        rigCamera = rig;
    if (const char* reason = CannotPlayReason()) {
        engine::Log::Warning(Type().name + " does not play: " + reason);
        Playing = false;
        return;
    }
    Playing = true;
    timeout = 0.0f;
    // The fades are cut to the effect's length and written back to the fields, so a later increase
    // of Length does not bring the old values back.
    FadeIn = engine::Mathf::Clamp(FadeIn, 0.0f, Length);
    FadeOut = engine::Mathf::Clamp(FadeOut, 0.0f, Length);
    OnPlay();
}

void CameraEffect::Stop()
{
    Playing = false;
    OnStop();
}

void CameraEffect::Delete()
{
    if (EffectManager* manager = EffectManager::Instance())
        manager->Delete(this);
}

void CameraEffect::PostUpdate()
{
    timeout += engine::Time::DeltaTime();
    timeoutNormalized = engine::Mathf::Clamp01(timeout / Length);
    fadeState = FadeState::Full;
    if (FadeIn > 0.0f) {
        if (timeout < FadeIn) {
            fadeInNormalized = timeout / FadeIn;
            fadeState = FadeState::FadeIn;
        } else {
            fadeInNormalized = 1.0f;
        }
    }
    // Tested after the fade-in, so the fade-out wins where the two overlap. With Length 1 and
    // FadeOut 0.5, a timeout of 0.6 gives (0.6 - 0.5) / 0.5 = 0.2.
    if (FadeOut > 0.0f) {
        if (timeout > Length - FadeOut) {
            fadeOutNormalized = (timeout - (Length - FadeOut)) / FadeOut;
            fadeState = FadeState::FadeOut;
        } else {
            fadeOutNormalized = 0.0f;
        }
    }
    if (timeout > Length) {
        if (!Loop) {
            Stop();
            if (rigCamera)
                OnEndedUpdate();
            return;
        }
        // Looping goes through Play, which rewinds the clock to zero and checks again; if it
        // refuses, Playing is false and the frame ends here.
        Play();
        if (!Playing)
            return;
    }
    // Because of this test, OnUpdate overrides may use rigCamera without checking it.
    if (rigCamera)
        OnUpdate();
}

float CameraEffect::Faded(float strength) const
{
    switch (fadeState) {
    case FadeState::FadeIn:
        return Interpolation::LerpS3(0.0f, strength, 1.0f - fadeInNormalized);
    case FadeState::FadeOut:
        return Interpolation::LerpS2(strength, 0.0f, fadeOutNormalized);
    case FadeState::Full:
        break;
    }
    return strength;
}

void CameraEffect::Declare(engine::Declaration<CameraEffect>& d)
{
    d.Field("Loop", &CameraEffect::Loop)
        .Field("Length", &CameraEffect::Length)
        .Field("FadeIn", &CameraEffect::FadeIn)
        .Field("FadeOut", &CameraEffect::FadeOut)
        .Field("Playing", &CameraEffect::Playing);
}

} // namespace Game::Character::CameraEffects
