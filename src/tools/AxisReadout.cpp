/*
 * Writes two input axes into a text element on every update, and does nothing while no text is
 * set.
 */
#include "src/tools/AxisReadout.h"

#include "engine/core/TypeInfo.h"
#include "src/input/Controls.h"

#include <fmt/format.h>

namespace Game::Tools {

void AxisReadout::Update()
{
    if (!Target)
        return;
    using GlobalComponent::Controls;
    Target->SetText(Describe(Controls::GetAxis("Horizontal"), Controls::GetAxis("Vertical")));
}

// Adding 0.0f turns -0.0f into 0.0f, which would otherwise print as -0.00.
std::string AxisReadout::Describe(float horizontal, float vertical)
{
    // Negative zero reads as 0.00.
    return fmt::format("Horizontal {:.2f}  Vertical {:.2f}", horizontal + 0.0f, vertical + 0.0f);
}

void AxisReadout::Declare(engine::Declaration<AxisReadout>& d) { d.Field("Target", &AxisReadout::Target); }

} // namespace Game::Tools

ENGINE_REGISTER_TYPE(Game::Tools::AxisReadout);
