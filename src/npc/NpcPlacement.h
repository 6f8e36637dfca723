#pragma once

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace Game::NPC {

// Stands NPCs in the streets until traffic brings its own: at its start, takes each listed template from the
// pool once, at its named point, under the NPC's quiet brain. They leave with their sectors like any NPC.
class NpcPlacement : public engine::Component {
public:
    struct Placement {
        engine::Ref<engine::GameObject> Template;
        engine::Ref<engine::Transform> Point;

        static void DeclareFields(engine::RecordFields<Placement>& f);
    };

    std::vector<Placement> Placements;

    void Start() override;

    static void Declare(engine::Declaration<NpcPlacement>& d);
};

} // namespace Game::NPC
