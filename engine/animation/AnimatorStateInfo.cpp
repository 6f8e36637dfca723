/*
 * Matches a state snapshot against a name or tag by hash; a name may be the full path or the bare
 * state name.
 */
#include "engine/animation/AnimatorStateInfo.h"

#include "engine/animation/Animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(const std::string& name) const
{
    const int hash = Animator::StringToHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

bool AnimatorStateInfo::IsTag(const std::string& tag) const { return Animator::StringToHash(tag) == tagHash; }

} // namespace engine
