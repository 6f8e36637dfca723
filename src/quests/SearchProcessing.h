#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <string>

namespace Game::GlobalComponent::Qwest {

// What a task asks to have marked on screen while it runs: the objects that meet the condition, how many of
// the nearest to mark and in which look. The marks themselves are drawn by the candidate search.
class SearchProcessing : public engine::Component {
public:
    std::function<bool(const engine::GameObject&)> Condition;
    int MarksCount = 0;
    std::string MarkType;

    // An empty object named "SearchProcessing_" + `kind`, below none; its searches are added by the caller.
    static engine::GameObject* CreateSearchObject(const std::string& kind);
    // One search on `holder`.
    static SearchProcessing& AddSearch(engine::GameObject& holder, std::function<bool(const engine::GameObject&)> condition,
                                       int marksCount, const std::string& markType);
    // Destroys the search object, when there is one.
    static void Remove(engine::Ref<engine::GameObject>& holder);

    static void Declare(engine::Declaration<SearchProcessing>&) {}
};

} // namespace Game::GlobalComponent::Qwest
