#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeOf.h"

#include <cstdint>

namespace Game::Character::CameraEffects {

enum class FadeState : std::int32_t { FadeIn = 0, Full = 1, FadeOut = 2 };

// A short timed disturbance laid over the camera rig after the camera mode has placed it for the frame.
// Effects placed in a scene register themselves with the EffectManager on their first frame; those made by
// EffectManager::Create are registered by it.
class CameraEffect : public engine::Component {
public:
    bool Loop = false;
    float Length = 1.0f;
    float FadeIn = 0.5f;
    float FadeOut = 0.5f;
    bool Playing = false;

    // Restarts from the beginning. Refused, with a log line, when the effect could not run without
    // producing a broken camera (see CanPlay).
    void Play();
    // Ends at once and takes back the rotation offset the effect applied.
    void Stop();
    void Delete();
    // Advances a playing effect by the frame's delta time; called by the registry after the camera moved.
    void PostUpdate();

    virtual void Init();

    void Start() override;

    FadeState GetFadeState() const { return fadeState; }
    float Timeout() const { return timeout; }
    float TimeoutNormalized() const { return timeoutNormalized; }
    float FadeInNormalized() const { return fadeInNormalized; }
    float FadeOutNormalized() const { return fadeOutNormalized; }
    engine::Transform* RigCamera() const { return rigCamera.Get(); }

    static void Declare(engine::Declaration<CameraEffect>& d);

protected:
    CameraEffect() = default;

    virtual void OnPlay() {}
    virtual void OnStop() {}
    virtual void OnUpdate() {}
    // The update of the frame in which the effect ran out (not looping), after OnStop. Rotation effects lay
    // nothing more on, so no offset of theirs stays behind; position effects take their last step, which the
    // camera mode's next placement replaces.
    virtual void OnEndedUpdate() {}
    // Why the effect cannot play now, or null when it can.
    virtual const char* CannotPlayReason() const;

    // S scaled by the fade: rising from 0 during the fade-in, S at full, falling to 0 during the fade-out.
    float Faded(float strength) const;

    float timeout = 0.0f;
    float timeoutNormalized = 0.0f;
    float fadeInNormalized = 0.0f;
    float fadeOutNormalized = 0.0f;
    FadeState fadeState = FadeState::Full;
    engine::Ref<engine::Transform> rigCamera;

private:
    bool initialized = false;
};

} // namespace Game::Character::CameraEffects
