/*
 * Ties a brain to one NPC and, when both animators are there, installs the brain's animator
 * controller on the NPC. DeInit only forgets the NPC: the installed controller stays until
 * something else replaces it.
 */
#include "src/npc/BaseControllerNPC.h"

#include "engine/animation/Animator.h"
#include "src/npc/BaseNPC.h"

namespace Game::NPC {

void BaseControllerNPC::Init(BaseNPC* npc)
{
    currentControlledNpc = npc;
    isInited = true;
    const std::string* controller = HandedController();
    engine::Animator* target = npc ? npc->NPCAnimator.Get() : nullptr;
    if (controller && target)
        target->SetController(*controller);
}

const std::string* BaseControllerNPC::HandedController() const
{
    const engine::Animator* source = AnimatorWithController.Get();
    // This points at the animator's own string, not a copy, so use it at once rather than keep it.
    return source && source->HasController() ? &source->Controller() : nullptr;
}

void BaseControllerNPC::DeInit()
{
    currentControlledNpc = nullptr;
    isInited = false;
}

void BaseControllerNPC::Declare(engine::Declaration<BaseControllerNPC>& d)
{
    d.Field("AnimatorWithController", &BaseControllerNPC::AnimatorWithController);
}

ENGINE_REGISTER_TYPE(Game::NPC::BaseControllerNPC);

} // namespace Game::NPC
