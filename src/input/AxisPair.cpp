/*
 * Owns up to two virtual axes and forwards a widget's output to those its option selects.
 */
#include "src/input/AxisPair.h"

namespace Game::GlobalComponent {

void AxisPair::Register(const std::string& horizontalName, const std::string& verticalName, AxisOption option)
{
    // Old axes are destroyed before new ones are made, so both sets never exist together.
    Remove();
    useX = UsesHorizontal(option);
    useY = UsesVertical(option);
    if (useX)
        horizontal = std::make_unique<engine::VirtualAxis>(horizontalName);
    if (useY)
        vertical = std::make_unique<engine::VirtualAxis>(verticalName);
}

void AxisPair::Remove()
{
    horizontal.reset();
    vertical.reset();
}

void AxisPair::Publish(const engine::Vector2& value)
{
    // The flag outlives Remove, so the pointer is checked too.
    if (useX && horizontal)
        horizontal->Update(value.x);
    if (useY && vertical)
        vertical->Update(value.y);
}

} // namespace Game::GlobalComponent
