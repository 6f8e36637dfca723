#pragma once

#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Cursor.h"

#include <gtest/gtest.h>

// A demo scene as a person plays it, with synthetic mouse and key events between frames.
class DemoSceneTest : public ::testing::Test {
protected:
    DemoSceneTest()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        ResetInput();
    }
    ~DemoSceneTest() override
    {
        ResetInput();
        engine::Paths::SetDataDirectory({});
    }

    static void ResetInput()
    {
        engine::Input::Reset();
        engine::VirtualInput::Reset();
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
    }
    // Frames of 1/60 s, the mouse moving by `mouse` pixels in each.
    void Step(int frames, const engine::Vector2& mouse = engine::Vector2::Zero())
    {
        for (int i = 0; i < frames; ++i) {
            if (mouse != engine::Vector2::Zero())
                engine::Input::SimulateMouseDelta(mouse);
            runtime.Step(1.0f / 60.0f);
        }
    }
    // A press in one frame and the release in the next.
    void Press(engine::KeyCode key)
    {
        engine::Input::SimulateKey(key, true);
        Step(1);
        engine::Input::SimulateKey(key, false);
        Step(1);
    }

    engine::Runtime runtime;
};
