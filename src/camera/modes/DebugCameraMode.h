#pragma once

#include "src/camera/modes/CameraMode.h"

#include "engine/math/Vector2.h"

namespace Game::Character::Modes {

// A free-flying development camera: the mouse turns it while the cursor is locked, W, A, S, D fly it.
class DebugCameraMode : public CameraMode {
public:
    // Units per second per unit of "MoveSpeed".
    static constexpr float MoveScale = 10.0f;

    Modes::Type Type() const override { return Modes::Type::Debug; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;

    static void Declare(engine::Declaration<DebugCameraMode>& d);

private:
    void RotateCamera(const engine::Vector2& input);
    engine::Vector3 MoveDirection() const;

    float rotX = 0.0f;
    float rotY = 0.0f;
};

} // namespace Game::Character::Modes
