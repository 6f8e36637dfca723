#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <vector>

namespace Game::NPC {

// An NPC that speaks: a phrase of a kind is one of that kind's clips, in turn, on the NPC's audio source.
class TalkingObject : public engine::Component {
public:
    enum class PhraseType { Greeting = 0, Alarm = 1, RunOut = 2, Attack = 3 };

    bool IsGreetingAvaible = true;
    std::vector<std::shared_ptr<engine::AudioClip>> Greetings;
    std::vector<std::shared_ptr<engine::AudioClip>> Alarms;
    std::vector<std::shared_ptr<engine::AudioClip>> RunOuts;
    std::vector<std::shared_ptr<engine::AudioClip>> Attacks;

    void TalkPhraseOfType(PhraseType type);
    // How many phrases were said, for whoever waits on a reply.
    int PhrasesSaid() const { return phrasesSaid; }

    static void Declare(engine::Declaration<TalkingObject>& d);

private:
    std::vector<std::shared_ptr<engine::AudioClip>>& Phrases(PhraseType type);

    std::size_t next = 0;
    int phrasesSaid = 0;
};

} // namespace Game::NPC
