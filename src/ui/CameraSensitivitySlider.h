#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace Game::UI {

// The player's camera sensitivity: a factor the follow, vehicle and flight cameras multiply every rotation
// step by. It starts at 1; the quality settings set the stored value and the settings slider changes it.
class CameraSensitivitySlider final : public engine::Component {
public:
    static float GetSensitivityValue() { return sensitivityValue; }
    static void SetSensitivityValue(float value) { sensitivityValue = value; }

private:
    static inline float sensitivityValue = 1.0f;
};

} // namespace Game::UI
