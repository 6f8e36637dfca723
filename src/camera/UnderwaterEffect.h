#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"

namespace Game::Character {
class MultiCamera;
}

namespace Game::GlobalComponent {

// The underwater look of the view: thick fog of one colour and a background of the same colour instead of
// the sky, while the camera is below the water surface that the hero's surface sensor reports. The scene's
// fog and the rig's sky are put back as they were at the start of each dive.
class UnderwaterEffect final : public engine::Component {
public:
    // No surface reported.
    static constexpr float NoDepth = -1000.0f;
    // The camera counts as under water this far below the surface.
    static constexpr float SubmergedMargin = 0.1f;

    engine::Color FogColor{0.1f, 0.3f, 0.4f, 1.0f};
    // The fog is complete at this distance under water.
    float FogStartDistance = 12.0f;

    // The registered effect, else the first one in the loaded scenes; none when there is none.
    static UnderwaterEffect* Instance();

    // The water surface height (world y) near the hero; repeated while the hero is in water.
    void SetDepth(float d) { depth = d; }
    float Depth() const { return depth; }
    void EnableEffect();
    void DisableEffect();
    bool EffectEnabled() const { return effectEnabled; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<UnderwaterEffect>& d);

private:
    // What a dive changes, as it was before the dive.
    struct Surface {
        bool fog = false;
        engine::Color fogColor;
        float fogStart = 0.0f;
        float fogEnd = 0.0f;
        engine::CameraClearFlags clearFlags = engine::CameraClearFlags::Skybox;
        engine::Color background;
    };

    void FindRig();

    static inline engine::Ref<UnderwaterEffect> instance;

    engine::Ref<Character::MultiCamera> gameCamera;
    float depth = NoDepth;
    bool effectEnabled = false;
    Surface beforeDive;
};

} // namespace Game::GlobalComponent
