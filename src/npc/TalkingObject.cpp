/*
 * Plays an NPC's voice lines, with one cooldown shared by all phrase types. TalkPhraseOfType finds
 * the phrase, picks a clip, rolls the chance and then sets the time before which further calls are
 * ignored.
 */
#include "src/npc/TalkingObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "src/npc/BaseNPC.h"

#include <algorithm>

namespace Game::NPC {

void Phrase::DeclareFields(engine::RecordFields<Phrase>& f)
{
    f.Field("Type", &Phrase::Type).Field("Clips", &Phrase::Clips).Field("ChanceToProc", &Phrase::ChanceToProc);
}

void TalkingObject::Awake() { audioSource = gameObject().GetComponent<engine::AudioSource>(); }

BaseNPC* TalkingObject::ParentNPC()
{
    // Looked up on first need and then kept; while no parent is found, each call searches again.
    if (!parentNPC)
        parentNPC = gameObject().GetComponentInParent<BaseNPC>();
    return parentNPC.Get();
}

bool TalkingObject::IsGreetingAvaible()
{
    const BaseNPC* npc = ParentNPC();
    return npc && npc->CurrentControllerType() == BaseNPC::NPCControllerType::Simple;
}

void TalkingObject::TalkPhraseOfType(PhraseType type)
{
    const float now = engine::Time::Now();
    if (now < nextAvaibleTalkTime)
        return;
    // The first entry of the type is used, so a second one of the same type is never reached. A
    // missing phrase, an empty clip list or a null clip returns without starting a cooldown.
    const auto phrase = std::find_if(Phrases.begin(), Phrases.end(), [type](const Phrase& p) { return p.Type == type; });
    if (phrase == Phrases.end() || phrase->Clips.empty())
        return;
    const auto& clip = phrase->Clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(phrase->Clips.size())))];
    if (!clip)
        return;
    float coolDown = clip->Length();
    // The roll may come out exactly 0: a line whose chance is 0 is never heard.
    const float roll = engine::Random::value();
    if (phrase->ChanceToProc > 0.0f && roll <= phrase->ChanceToProc) {
        if (engine::AudioSource* source = audioSource.Get())
            source->PlayOneShot(clip);
        ++phrasesSaid;
        coolDown *= SuccessfulPhraseCooldownCounter;
    }
    // With a 3 second clip at time 10, a heard line blocks talk until 16 and a failed roll until
    // 13.
    nextAvaibleTalkTime = now + coolDown;
}

void TalkingObject::Declare(engine::Declaration<TalkingObject>& d) { d.Field("Phrases", &TalkingObject::Phrases); }

ENGINE_REGISTER_TYPE(Game::NPC::TalkingObject);

} // namespace Game::NPC
