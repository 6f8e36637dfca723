#pragma once

#include "engine/input/Input.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

namespace engine {

// Every input test starts from and leaves behind a fresh input state, a free cursor and the default screen.
class InputFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }

    // Ends the current frame; what was fed since then is what the next frame reads.
    static void NextFrame(float seconds = Frame) { Input::EndFrame(seconds); }

private:
    static void Restore()
    {
        Input::Reset();
        Cursor::SetApplyHook({});
        Cursor::SetLockState(CursorLockMode::None);
        Cursor::SetVisible(true);
        Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
        Screen::SetDpi(0.0f);
    }
};

} // namespace engine
