#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Game::GlobalComponent::Qwest {

class Qwest;

// The quest definitions read from their JSON document: the quests in document order, each with its tasks, its
// parent and the quests it opens shared, not copied. What does not read is left out with one line naming it:
// the whole document when it does not parse, a quest without a name, with a name used before, without tasks
// or with a task of a kind the game does not know.
class QwestDocument {
public:
    std::vector<std::shared_ptr<Qwest>> Quests;

    // `asset` names the document in the messages.
    static QwestDocument Read(const std::string& text, const std::string& asset);
};

} // namespace Game::GlobalComponent::Qwest
