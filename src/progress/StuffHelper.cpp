/*
 * Finds the transform on a model that a given accessory slot uses, and declares those transforms
 * and the default clothes as named fields. The lookup only reads references held by the component,
 * so its result depends on which of them are set on that model.
 */
#include "src/progress/StuffHelper.h"

#include "engine/core/Transform.h"

namespace Game {

engine::Transform* StuffHelper::GetPlaceholder(SkinSlot slot) const
{
    switch (slot) {
    case SkinSlot::Hat: return HatPlaceholder.Get();
    case SkinSlot::Glass: return GlassPlaceholder.Get();
    case SkinSlot::Mask: return MaskPlaceholder.Get();
    case SkinSlot::LeftBracelet: return LeftBraceletPlaceholder.Get();
    case SkinSlot::RightBracelet: return RightBraceletPlaceholder.Get();
    case SkinSlot::LeftHuckle: return LeftHucklePlaceholder.Get();
    case SkinSlot::RightHuckle: return RightHucklePlaceholder.Get();
    case SkinSlot::LeftPalm: return LeftPalmPlaceholder.Get();
    case SkinSlot::RightPalm: return RightPalmPlaceholder.Get();
    case SkinSlot::LeftToe: return LeftToePlaceholder.Get();
    case SkinSlot::RightToe: return RightToePlaceholder.Get();
    // Clothes slots such as Body = 2 end here, as they have no attachment point. Callers must be
    // ready for null in any case, because an accessory slot whose reference is unset gives null
    // too.
    default: return nullptr;
    }
}

void StuffHelper::Declare(engine::Declaration<StuffHelper>& d)
{
    // A new accessory slot needs three changes that go together: its reference in the class, its
    // case in GetPlaceholder and its entry here.
    d.Field("HatPlaceholder", &StuffHelper::HatPlaceholder)
        .Field("GlassPlaceholder", &StuffHelper::GlassPlaceholder)
        .Field("MaskPlaceholder", &StuffHelper::MaskPlaceholder)
        .Field("LeftBraceletPlaceholder", &StuffHelper::LeftBraceletPlaceholder)
        .Field("RightBraceletPlaceholder", &StuffHelper::RightBraceletPlaceholder)
        .Field("LeftHucklePlaceholder", &StuffHelper::LeftHucklePlaceholder)
        .Field("RightHucklePlaceholder", &StuffHelper::RightHucklePlaceholder)
        .Field("LeftPalmPlaceholder", &StuffHelper::LeftPalmPlaceholder)
        .Field("RightPalmPlaceholder", &StuffHelper::RightPalmPlaceholder)
        .Field("LeftToePlaceholder", &StuffHelper::LeftToePlaceholder)
        .Field("RightToePlaceholder", &StuffHelper::RightToePlaceholder)
        .Field("DefaultClotheses", &StuffHelper::DefaultClotheses);
}

ENGINE_REGISTER_TYPE(Game::StuffHelper);

} // namespace Game
