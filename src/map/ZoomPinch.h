#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualAxis.h"
#include "engine/ui/PointerHandlers.h"

#include <memory>
#include <string>

namespace Game::MapStuff {

// Two fingers on the full map zoom it: the named axis reads how much nearer the fingers came this frame, in
// pixels (pinching in zooms out).
class ZoomPinch : public engine::Component,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler {
public:
    std::string AxisName = "MapZoom";
    bool touching = false;
    float deltaMagnitudeDiff = 0.0f;

    // The previous distance of the two fingers minus the current one.
    static float PinchValue(const engine::Touch& first, const engine::Touch& second);

    const engine::VirtualAxis* Axis() const { return zoomAxis.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    static void Declare(engine::Declaration<ZoomPinch>& d);

private:
    std::unique_ptr<engine::VirtualAxis> zoomAxis;
};

} // namespace Game::MapStuff
