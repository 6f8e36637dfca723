/*
 * Builds and tears down the objects that carry a task's searches: the caller makes a holder, puts
 * one or more searches on it, and later destroys the holder through its own reference.
 */
#include "src/quests/SearchProcessing.h"

namespace Game::GlobalComponent::Qwest {

engine::GameObject* SearchProcessing::CreateSearchObject(const std::string& kind)
{
    return engine::GameObject::Create("SearchProcessing_" + kind);
}

SearchProcessing& SearchProcessing::AddSearch(engine::GameObject& holder,
                                              std::function<bool(const engine::GameObject&)> condition,
                                              int marksCount, const std::string& markType)
{
    SearchProcessing* search = holder.AddComponent<SearchProcessing>();
    search->Condition = std::move(condition);
    search->MarksCount = marksCount;
    search->MarkType = markType;
    return *search;
}

void SearchProcessing::Remove(engine::Ref<engine::GameObject>& holder)
{
    if (engine::GameObject* go = holder.Get())
        engine::Object::Destroy(go);
    // Cleared even when the object is already gone, so a second Remove on the same reference does
    // nothing.
    holder = nullptr;
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::Qwest::SearchProcessing);

} // namespace Game::GlobalComponent::Qwest
