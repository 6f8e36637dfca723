#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"

namespace engine {
class Camera;
}

namespace Game::Character {

// Owns the game camera of the rig. For now it only provides the rig camera that screen-point queries use.
class CameraManager : public engine::Component {
public:
    // The camera the modes move; when not set, the camera on the manager's own object, taken when it wakes.
    engine::Ref<engine::Camera> RigCamera;

    // The registered manager; else the first one in the loaded scenes (stored); else null.
    static CameraManager* Instance();

    void Awake() override;

    static void Declare(engine::Declaration<CameraManager>& d);

private:
    static inline engine::Ref<CameraManager> instance;
};

} // namespace Game::Character
