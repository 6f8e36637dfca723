#include "src/npc/TalkingObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeInfo.h"

namespace Game::NPC {

std::vector<std::shared_ptr<engine::AudioClip>>& TalkingObject::Phrases(PhraseType type)
{
    switch (type) {
    case PhraseType::Greeting: return Greetings;
    case PhraseType::Alarm: return Alarms;
    case PhraseType::RunOut: return RunOuts;
    case PhraseType::Attack: break;
    }
    return Attacks;
}

void TalkingObject::TalkPhraseOfType(PhraseType type)
{
    ++phrasesSaid;
    const auto& phrases = Phrases(type);
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (phrases.empty() || !source)
        return;
    source->PlayOneShot(phrases[next++ % phrases.size()], 1.0f);
}

void TalkingObject::Declare(engine::Declaration<TalkingObject>& d)
{
    d.Field("IsGreetingAvaible", &TalkingObject::IsGreetingAvaible)
        .Field("Greetings", &TalkingObject::Greetings)
        .Field("Alarms", &TalkingObject::Alarms)
        .Field("RunOuts", &TalkingObject::RunOuts)
        .Field("Attacks", &TalkingObject::Attacks);
}

ENGINE_REGISTER_TYPE(Game::NPC::TalkingObject);

} // namespace Game::NPC
