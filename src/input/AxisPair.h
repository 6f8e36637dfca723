#pragma once

#include "engine/input/VirtualAxis.h"
#include "engine/math/Vector2.h"
#include "src/input/AxisOption.h"

#include <memory>
#include <string>

namespace Game::GlobalComponent {

// The horizontal and vertical virtual axes of one on-screen widget: registered while the widget is enabled,
// only those its axis option uses.
class AxisPair {
public:
    void Register(const std::string& horizontalName, const std::string& verticalName, AxisOption option);
    // Leaves the registry; publishing then writes nothing.
    void Remove();
    // x to the horizontal axis, y to the vertical one, where registered.
    void Publish(const engine::Vector2& value);

    bool UseX() const { return useX; }
    bool UseY() const { return useY; }
    const engine::VirtualAxis* Horizontal() const { return horizontal.get(); }
    const engine::VirtualAxis* Vertical() const { return vertical.get(); }

private:
    std::unique_ptr<engine::VirtualAxis> horizontal;
    std::unique_ptr<engine::VirtualAxis> vertical;
    bool useX = false;
    bool useY = false;
};

} // namespace Game::GlobalComponent
