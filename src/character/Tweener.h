#pragma once

#include "engine/core/TypeOf.h"

namespace Game::Character::Utils {

// Runs timed position and rotation tweens in the physics step. Made on demand under the camera root.
class Tweener : public engine::Component {
public:
    // The started instance, or a new one on "Tweener" under the camera root.
    static Tweener& Instance();

    void Start() override;
    void OnDestroy() override;

private:
    static inline Tweener* instance = nullptr;
};

} // namespace Game::Character::Utils
