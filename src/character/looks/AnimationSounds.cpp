/*
 * Plays a sound at the animator's position when an animation state is entered. Configure reads the
 * state's settings beforehand, either a clip path or the name of a sound kind, and OnStateEnter
 * plays the result through the point sound manager. Without a manager, entering the state is
 * silent.
 */
#include "src/character/looks/AnimationSounds.h"

#include "src/audio/PointSoundManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

#include <string>

namespace Game::Character {

void PlaySoundOnAnimation::Configure(const engine::StateBehaviourSettings& settings, std::string_view where)
{
    const std::string_view path = settings.Get("sound");
    if (path.empty()) {
        // The error names the place of the faulty setting; the clip is not loaded, and
        // OnStateEnter checks for that.
        engine::Log::Error("{}: PlaySoundOnAnimation has no \"sound\"", where);
        return;
    }
    sound = engine::Resources::Load<engine::AudioClip>(std::string(path));
}

void PlaySoundOnAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    if (!sound)
        return;
    if (Audio::PointSoundManager* sounds = Audio::PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(animator.transform().Position(), sound, 1.0f);
}

void PlaySoundTypeOnAnimation::Configure(const engine::StateBehaviourSettings& settings, std::string_view where)
{
    const std::string_view name = settings.Get("soundType");
    // An unknown name is logged and leaves soundType as it was, so entering the state still plays
    // that earlier kind.
    if (const auto type = engine::EnumFromName<Audio::TypeOfSound>(name))
        soundType = *type;
    else
        engine::Log::Error("{}: PlaySoundTypeOnAnimation has no sound kind \"{}\"", where, name);
}

void PlaySoundTypeOnAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    if (Audio::PointSoundManager* sounds = Audio::PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(animator.transform().Position(), soundType);
}

ENGINE_REGISTER_BEHAVIOUR(PlaySoundOnAnimation, "PlaySoundOnAnimation");
ENGINE_REGISTER_BEHAVIOUR(PlaySoundTypeOnAnimation, "PlaySoundTypeOnAnimation");

} // namespace Game::Character
