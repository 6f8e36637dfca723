#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace Game::Tools {

// Flies its object through the city by the desktop bindings (a development aid, see FreeFlyToggle): "Horizontal"
// and "Vertical" move along the view, "Vertical_Heli" rises and sinks, "Sprint" speeds up, the mouse
// ("Mouse X", "Mouse Y") and the right stick ("Horizontal_R", "Vertical_R") look round.
class FreeFlyCamera : public engine::Component {
public:
    float MoveSpeed = 20.0f;      // units per second
    float SprintMultiplier = 5.0f;
    float MouseSensitivity = 75.0f; // degrees per unit of the mouse axes
    float StickTurnSpeed = 120.0f;  // degrees per second at full stick
    float MaxPitch = 89.0f;

    // Takes up the view from where the object faces.
    void OnEnable() override;
    void Update() override;

    static void Declare(engine::Declaration<FreeFlyCamera>& d);

private:
    float yaw = 0.0f;
    float pitch = 0.0f;
};

} // namespace Game::Tools
