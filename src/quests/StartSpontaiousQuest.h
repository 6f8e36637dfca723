#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace Game::GlobalComponent::Qwest {

// The spontaneous quests: the branches of quests offered by phone, each a scene object named as its quest.
class StartSpontaiousQuest : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> spontaneousQuestBranches;
    // The branch offered now; none when there is none.
    engine::Ref<engine::GameObject> spontaneousQuestBranche;

    static void Declare(engine::Declaration<StartSpontaiousQuest>& d);
};

} // namespace Game::GlobalComponent::Qwest
