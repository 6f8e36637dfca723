#pragma once

#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Animator;
}

namespace Game::NPC {

class BaseNPC;

// The base of every NPC brain. A brain is a pooled object of its own, taken when an NPC needs it, parented to
// the NPC and given back when the NPC changes brain or leaves; it drives the NPC only between Init and DeInit.
class BaseControllerNPC : public engine::Component {
public:
    // When set, its animator controller is installed on the NPC's animator as the brain takes over.
    engine::Ref<engine::Animator> AnimatorWithController;

    // The controller it installs; none without an animator that has one.
    const std::string* HandedController() const;

    bool IsInited() const { return isInited; }
    BaseNPC* CurrentControlledNpc() const { return currentControlledNpc.Get(); }

    virtual void Init(BaseNPC* npc);
    virtual void DeInit();

    static void Declare(engine::Declaration<BaseControllerNPC>& d);

private:
    bool isInited = false;
    engine::Ref<BaseNPC> currentControlledNpc;
};

} // namespace Game::NPC
