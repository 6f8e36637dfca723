#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/input/VirtualAxis.h"

#include <memory>
#include <string>

namespace Game::GlobalComponent {

// An axis whose value the panel's buttons set directly (the pedals of the bicycle panel).
class ControlButtonManager final : public engine::Component {
public:
    static void Declare(engine::Declaration<ControlButtonManager>& d);

    std::string AxisName = "Vertical";

    void OnEnable() override;
    void OnDisable() override;
    // Does nothing while disabled: the axis exists only while the component is enabled.
    void SetAxis(float value);

private:
    std::unique_ptr<engine::VirtualAxis> VirtualAxis;
};

} // namespace Game::GlobalComponent
