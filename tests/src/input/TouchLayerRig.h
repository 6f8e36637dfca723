#pragma once

#include "InputTestRig.h"

#include "src/input/mobile/MobileControls.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

// An 800 x 600 screen with a touch-control layer; fingers are engine touches (ids 0 and 1) fed between frames
// of 1/60 s.
class TouchLayerTest : public InputTest {
protected:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    TouchLayerTest()
    {
        engine::Screen::SetSize(800, 600);
        engine::GameObject* object = engine::GameObject::Create("MobileControls");
        layer = object->AddComponent<Game::Character::Input::Mobile::MobileControls>();
    }
    ~TouchLayerTest() override { engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight); }

    void Frame(int count = 1) { runtime.StepFrames(count, FrameSeconds); }
    // One event for a finger, then a frame.
    void Touch(int finger, engine::TouchPhase phase, const engine::Vector2& position)
    {
        engine::Input::SimulateTouch(finger, phase, position);
        Frame();
    }
    void Down(int finger, const engine::Vector2& position) { Touch(finger, engine::TouchPhase::Began, position); }
    void MoveTo(int finger, const engine::Vector2& position) { Touch(finger, engine::TouchPhase::Moved, position); }
    void Up(int finger, const engine::Vector2& position) { Touch(finger, engine::TouchPhase::Ended, position); }
    // Both fingers move in one frame.
    void MoveBoth(const engine::Vector2& first, const engine::Vector2& second)
    {
        engine::Input::SimulateTouch(0, engine::TouchPhase::Moved, first);
        engine::Input::SimulateTouch(1, engine::TouchPhase::Moved, second);
        Frame();
    }

    Game::Character::Input::Mobile::MobileControls* layer = nullptr;
};
