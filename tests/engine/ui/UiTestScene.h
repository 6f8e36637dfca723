#pragma once

#include "support/EngineTest.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace engine::ui::testing {

// An 800 x 600 screen with one canvas at one pixel per unit, and helpers that lay out elements under it.
class UiTest : public EngineTest {
protected:
    UiTest()
    {
        Screen::SetSize(800, 600);
        Input::Reset();
        GameObject* object = GameObject::Create("Canvas");
        canvas = object->AddComponent<Canvas>();
        canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    }
    ~UiTest() override
    {
        Input::Reset();
        Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
    }

    // An element with the given box under `parent` (the canvas when null).
    RectTransform& AddRect(const std::string& name, GameObject* parent, const Vector2& anchorMin,
                           const Vector2& anchorMax, const Vector2& pivot, const Vector2& sizeDelta,
                           const Vector2& anchoredPosition)
    {
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&(parent ? *parent : canvas->gameObject()).transform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(sizeDelta);
        rect->SetAnchoredPosition(anchoredPosition);
        return *rect;
    }

    // A centred, raycast-target image of `size` whose centre is `centre` units from the parent's bottom-left corner.
    Image& AddImage(const std::string& name, const Vector2& centre, const Vector2& size, GameObject* parent = nullptr)
    {
        RectTransform& rect = AddRect(name, parent, Vector2::Zero(), Vector2::Zero(), {0.5f, 0.5f}, size, centre);
        return *rect.gameObject().AddComponent<Image>();
    }

    EventSystem& AddEventSystem()
    {
        return *GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    void Frame() { runtime.Step(1.0f / 60.0f); }

    // One finger down at `at` in one frame and up in the next.
    void Tap(const Vector2& at)
    {
        Input::SimulateTouch(0, TouchPhase::Began, at);
        Frame();
        Input::SimulateTouch(0, TouchPhase::Ended, at);
        Frame();
    }

    Canvas* canvas = nullptr;
};

} // namespace engine::ui::testing
