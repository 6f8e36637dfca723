#pragma once

#include "engine/core/GameObject.h"

#include <string>

namespace Game {

// The frame-rate display: counts frames over periods of real time and shows the last period's rate in the
// text on its object, `display` with the number in place of "{0}".
class FPSCounter : public engine::Component {
public:
    float fpsMeasurePeriod = 0.5f;
    std::string display = "{0} FPS";

    int CurrentFps() const { return currentFps; }

    void Start() override;
    void Update() override;

    // `format` with `fps` in place of its first "{0}".
    static std::string Format(const std::string& format, int fps);

    static void Declare(engine::Declaration<FPSCounter>& d);

private:
    int fpsAccumulator = 0;
    float fpsNextPeriod = 0.0f;
    int currentFps = 0;
};

} // namespace Game
