#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"

namespace Game::Tools {

// The keyboard of the camera modes demo: the digit keys 1 to 7 switch the camera mode (third person, first
// person, strategy, role-play, orbit, look-at, debug) and the input preset that drives it; N takes the demo
// character away and brings it back (a SpawnDespawn on the same object); a picked waypoint is marked with the
// ground projector. With touch routing on (the touch demo), each preset brings its touch-control layout.
class CameraModeSwitcher final : public engine::Component {
public:
    engine::Color WaypointColor{0.2f, 0.9f, 0.3f, 1.0f};

    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<CameraModeSwitcher>& d);

private:
    void SwitchByKeys() const;
    void ToggleCharacter() const;
    void MarkWaypoint() const;
};

} // namespace Game::Tools
