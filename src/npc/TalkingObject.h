#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
}

namespace Game::NPC {

class BaseNPC;

ENGINE_ENUM(PhraseType, Greeting = 0, Alarm = 1, RunOut = 2, Attack = 3);

// One kind of voice line: a clip picked at random, heard with a chance.
struct Phrase {
    PhraseType Type = PhraseType::Greeting;
    std::vector<std::shared_ptr<engine::AudioClip>> Clips;
    float ChanceToProc = 1.0f;

    static void DeclareFields(engine::RecordFields<Phrase>& f);
};

// An NPC's voice. A line of a kind is one of its clips, played on the source beside it when the chance comes
// up; either way the NPC stays quiet for a while after: twice the clip's length when heard, its length when
// not.
class TalkingObject : public engine::Component {
public:
    using PhraseType = NPC::PhraseType;

    static constexpr float SuccessfulPhraseCooldownCounter = 2.0f;

    std::vector<Phrase> Phrases;

    void TalkPhraseOfType(PhraseType type);
    // Only an NPC under its simple brain greets the passing hero.
    bool IsGreetingAvaible();
    // Game time before which no line is said.
    float NextAvaibleTalkTime() const { return nextAvaibleTalkTime; }
    // How many lines were heard.
    int PhrasesSaid() const { return phrasesSaid; }

    void Awake() override;

    static void Declare(engine::Declaration<TalkingObject>& d);

private:
    BaseNPC* ParentNPC();

    float nextAvaibleTalkTime = 0.0f;
    int phrasesSaid = 0;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<BaseNPC> parentNPC;
};

} // namespace Game::NPC
