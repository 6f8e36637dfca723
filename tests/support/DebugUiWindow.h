#pragma once

#include "support/DebugUiDriver.h"

#include "engine/debugui/DebugPanel.h"
#include "engine/debugui/DebugUi.h"
#include "engine/debugui/DebugWidgets.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <string>

// A debug-UI window whose content a test chooses, open while the object lives. The runtime must outlive it.
class DebugUiWindow : public engine::debugui::DebugPanel {
public:
    DebugUiWindow(engine::Vector2 position, engine::Vector2 size) : position(position), size(size)
    {
        engine::debugui::DebugUi::Ensure().Add(*this);
    }
    ~DebugUiWindow()
    {
        if (auto* debugUi = engine::debugui::DebugUi::Find())
            debugUi->Remove(*this);
    }
    DebugUiWindow(const DebugUiWindow&) = delete;
    DebugUiWindow& operator=(const DebugUiWindow&) = delete;

    void DrawDebugUi() override
    {
        bool open = true;
        if (engine::debugui::BeginWindow("Test window", position, size, open) && content)
            content();
        engine::debugui::EndWindow();
    }

    // Where the labelled widgets put their controls: the window's padding and the label column further in.
    float ControlColumn(float labelWidth) const { return position.x + ImGui::GetStyle().WindowPadding.x + labelWidth + 4.0f; }

    std::function<void()> content;
    engine::Vector2 position;
    engine::Vector2 size;
};
