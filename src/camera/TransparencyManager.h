#pragma once

#include "engine/core/TypeOf.h"

namespace Game::Character {

// Fades the objects the camera's view rays pass through. Made on demand under the camera root.
class TransparencyManager : public engine::Component {
public:
    // The awake instance, or a new one on "TransparencyManager" under the camera root.
    static TransparencyManager& Instance();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline TransparencyManager* instance = nullptr;
};

} // namespace Game::Character
