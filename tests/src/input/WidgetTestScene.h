#pragma once

#include "tests/engine/ui/UiTestScene.h"

#include "engine/input/VirtualInput.h"
#include "src/input/Controls.h"

namespace Game::GlobalComponent::testkit {

// A headless canvas with an event system; fingers move and every move is one frame.
class WidgetTest : public engine::ui::testing::UiTest {
protected:
    WidgetTest()
    {
        engine::VirtualInput::Reset();
        AddEventSystem();
    }
    ~WidgetTest() override { engine::VirtualInput::Reset(); }

    void Touch(engine::TouchPhase phase, const engine::Vector2& position, int finger = 1)
    {
        engine::Input::SimulateTouch(finger, phase, position);
        Frame();
    }

    static float Axis(const std::string& name) { return Controls::GetAxis(name); }
};

} // namespace Game::GlobalComponent::testkit
