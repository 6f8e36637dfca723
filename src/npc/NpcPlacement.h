#pragma once

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "src/core/SlowUpdateProc.h"

#include <vector>

namespace Game::NPC {

class BaseNPC;

// Stands NPCs in the streets and parks until traffic brings its own: each listed template is taken from the
// pool at its named point, under the NPC's quiet brain, whenever the point comes into the active sectors and
// its NPC is not standing. They leave with their sectors like any NPC.
class NpcPlacement : public engine::Component {
public:
    struct Placement {
        engine::Ref<engine::GameObject> Template;
        engine::Ref<engine::Transform> Point;

        static void DeclareFields(engine::RecordFields<Placement>& f);
    };

    static constexpr float SlowUpdatePeriod = 1.0f;

    std::vector<Placement> Placements;

    NpcPlacement();

    void Start() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<NpcPlacement>& d);

private:
    void SlowUpdate();

    SlowUpdateProc slowUpdateProc;
    std::vector<engine::Ref<BaseNPC>> placed;
    std::vector<bool> wasActive;
};

} // namespace Game::NPC
