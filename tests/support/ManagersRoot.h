#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/PoolManager.h"
#include "src/ui/InGameLogManager.h"

#include <string>

// The scene's managers as the game places them: one root holding the object pool, inactive while the test adds
// its managers and their parts, then woken at once, so each manager wakes with what it refers to in place.
class ManagersRoot {
public:
    explicit ManagersRoot(const std::string& name = "Managers") : root(engine::GameObject::Create(name))
    {
        root->SetActive(false);
        pool = root->AddComponent<Game::GlobalComponent::PoolManager>();
    }

    template <typename T>
    T* Add()
    {
        return root->AddComponent<T>();
    }

    // A new object under the root (a panel, a start point).
    engine::GameObject& Child(const std::string& name)
    {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform().SetParent(&root->transform());
        return *child;
    }

    // The HUD's message feed on the root: its inactive line sample, the start position of the first line and
    // the panel the lines go into.
    Game::UI::InGameLogManager& AddMessageFeed(const std::string& panel = "Panel")
    {
        auto* feed = Add<Game::UI::InGameLogManager>();
        engine::GameObject* sample = engine::GameObject::Create("Line");
        sample->AddComponent<engine::ui::RectTransform>();
        feed->TextSample = sample->AddComponent<engine::ui::Text>();
        sample->SetActive(false);
        feed->StartTextPosition = Child("Start").AddComponent<engine::ui::RectTransform>();
        feed->InGameLogPanel = &Child(panel).transform();
        return *feed;
    }

    void Wake() { root->SetActive(true); }

    engine::GameObject& Object() const { return *root; }
    Game::GlobalComponent::PoolManager& Pool() const { return *pool; }

private:
    engine::GameObject* root;
    Game::GlobalComponent::PoolManager* pool;
};
