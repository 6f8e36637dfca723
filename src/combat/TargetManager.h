#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

namespace Game::Combat {

// The scene's aiming service. So far it holds the auto-aim state the follow cameras read.
class TargetManager : public engine::Component {
public:
    // The registered instance; none before the scene registers it.
    static TargetManager* Instance() { return instance.Get(); }

    // Auto-aim switched on by the player.
    bool UseAutoAim = false;
    // The current auto-aim target, if any.
    engine::Ref<engine::Transform> AutoAimTarget;
    // The target's aim offset, applied along the target's own axes.
    engine::Vector3 autoAimOffset;

    // Zero without a target; else autoAimOffset along the target's right, up and forward.
    engine::Vector3 TargetLocalOffset() const;

    void Awake() override;

    static void Declare(engine::Declaration<TargetManager>& d);

private:
    static inline engine::Ref<TargetManager> instance;
};

} // namespace Game::Combat
