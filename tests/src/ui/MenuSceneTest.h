/*
 * Gives the interface tests a common ground: shipped content, a fixed frame step and helpers that
 * find objects, click buttons and press the back key. ShippedContentTest sets up the content and
 * restores the shared time and input state, and MenuSceneTest adds the loading of the menu and the
 * paths of its dialog.
 */
#pragma once

#include "support/EngineTest.h"
#include "support/TestProfile.h"

#include "src/core/GameplayUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

#include <string>

namespace Game::UI::testkit {

// The shipped content, a profile of the test's own, and the game running at 50 frames a second.
class ShippedContentTest : public EngineTest {
protected:
    static constexpr float Step = 0.02f;

    ShippedContentTest()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        engine::Layers::LoadDefaultTable();
    }
    ~ShippedContentTest() override
    {
        // Time scale and input are static and outlive the test; a pause or a held key would
        // otherwise reach the next one.
        engine::Time::SetTimeScale(1.0f);
        engine::Input::Reset();
    }

    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().Name(); }
    static engine::GameObject& Find(const std::string& path)
    {
        engine::GameObject* object = engine::GameObject::Find(path);
        if (!object)
            throw std::runtime_error("no object " + path);
        return *object;
    }
    // A missing object counts as not shown, the same as an inactive one.
    static bool Shown(const std::string& path)
    {
        engine::GameObject* object = engine::GameObject::Find(path);
        return object && object->ActiveInHierarchy();
    }
    // Calls the button directly and runs no frame, so checks right after it see only the immediate
    // effects.
    static void Click(const std::string& path) { Find(path).GetComponent<engine::ui::Button>()->Click(); }
    void Frame() { Frames(1, Step); }
    // Adding 0.5 rounds to the nearest frame: 0.46 seconds give 23 frames even if the division
    // lands just below 23.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Step + 0.5f), Step); }
    // Presses and lets go of the back key, a frame each.
    void PressBack()
    {
        engine::Input::SimulateKey(engine::KeyCode::Escape, true);
        Frame();
        engine::Input::SimulateKey(engine::KeyCode::Escape, false);
        Frame();
    }

    TestProfile profile;
};

// The "Menu" scene as the game opens it after the privacy gate.
class MenuSceneTest : public ShippedContentTest {
protected:
    static constexpr const char* Dialog = "Canvas/YesNoDialog/Content";
    static constexpr const char* Yes = "Canvas/YesNoDialog/Content/Box/YesButton";
    static constexpr const char* No = "Canvas/YesNoDialog/Content/Box/NoButton";

    void OpenMenu()
    {
        // Throws because a fatal assertion would only leave this method and let the calling
        // constructor go on.
        if (!engine::SceneManager::LoadSceneNow("Menu").IsValid())
            throw std::runtime_error("the menu does not load");
        Frame();
    }
};

} // namespace Game::UI::testkit
