#pragma once

#include "engine/core/GameObject.h"
#include "src/progress/GameItemSkins.h"
#include "src/progress/SkinSlot.h"

#include <vector>

namespace Game {

// On a hero model and on its ragdoll: the points where accessories are attached and the clothes the model
// wears where the loadout leaves a slot empty.
class StuffHelper : public engine::Component {
public:
    engine::Ref<engine::Transform> HatPlaceholder;
    engine::Ref<engine::Transform> GlassPlaceholder;
    engine::Ref<engine::Transform> MaskPlaceholder;
    engine::Ref<engine::Transform> LeftBraceletPlaceholder;
    engine::Ref<engine::Transform> RightBraceletPlaceholder;
    engine::Ref<engine::Transform> LeftHucklePlaceholder;
    engine::Ref<engine::Transform> RightHucklePlaceholder;
    engine::Ref<engine::Transform> LeftPalmPlaceholder;
    engine::Ref<engine::Transform> RightPalmPlaceholder;
    engine::Ref<engine::Transform> LeftToePlaceholder;
    engine::Ref<engine::Transform> RightToePlaceholder;
    std::vector<engine::Ref<GameItemClothes>> DefaultClotheses;

    // The attachment point of an accessory slot; none for a clothes slot or a point the model lacks.
    engine::Transform* GetPlaceholder(SkinSlot slot) const;

    static void Declare(engine::Declaration<StuffHelper>& d);
};

} // namespace Game
