#pragma once

#include "src/camera/modes/CameraMode.h"

namespace Game::Character::Modes {

// Glides the camera towards a viewpoint two units beside the presented object, looking at it. The glide covers
// a fixed share of the remaining way each frame, whatever the frame time.
class ShopCameraMode : public CameraMode {
public:
    // Share of the remaining way covered per frame.
    float CameraSpeed = 0.01f;

    Modes::Type Type() const override { return Modes::Type::Shop; }
    void Init() override;
    void SetCameraTarget(engine::Transform* target) override;
    // The shop view has no configuration modes.
    void SetCameraConfigMode(const std::string&) override {}
    void GameUpdate() override;

    engine::GameObject* PositionFinder() const { return positionFinder.Get(); }

    static void Declare(engine::Declaration<ShopCameraMode>& d);

private:
    void PlaceViewpoint();

    engine::Ref<engine::GameObject> positionFinder;
};

} // namespace Game::Character::Modes
