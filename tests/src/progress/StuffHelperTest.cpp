/*
 * Checks that the component on a character's body gives the attachment point for each accessory
 * slot and null for clothes slots. The points are written straight into its fields and asked for
 * again by slot. At the end one point is emptied, and the component is read back through the
 * hero's context.
 */
#include "src/progress/StuffHelper.h"

#include "src/character/actions/SimplePlayerContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>

using Game::SkinSlot;
using Game::StuffHelper;
using engine::GameObject;

TEST(StuffHelper, EachAccessorySlotHasItsPointAndClothesSlotsHaveNone)
{
    // There is no fixture here, so the runtime is set up before the first object is created.
    engine::Runtime runtime;
    GameObject* body = GameObject::Create("Body");
    auto* stuff = body->AddComponent<StuffHelper>();
    struct Case {
        SkinSlot slot;
        // A pointer to the member lets one table row serve both for filling the field and for
        // checking it.
        engine::Ref<engine::Transform> StuffHelper::*point;
    };
    const Case cases[] = {
        {SkinSlot::Hat, &StuffHelper::HatPlaceholder},
        {SkinSlot::Glass, &StuffHelper::GlassPlaceholder},
        {SkinSlot::Mask, &StuffHelper::MaskPlaceholder},
        {SkinSlot::LeftBracelet, &StuffHelper::LeftBraceletPlaceholder},
        {SkinSlot::RightBracelet, &StuffHelper::RightBraceletPlaceholder},
        {SkinSlot::LeftHuckle, &StuffHelper::LeftHucklePlaceholder},
        {SkinSlot::RightHuckle, &StuffHelper::RightHucklePlaceholder},
        {SkinSlot::LeftPalm, &StuffHelper::LeftPalmPlaceholder},
        {SkinSlot::RightPalm, &StuffHelper::RightPalmPlaceholder},
        {SkinSlot::LeftToe, &StuffHelper::LeftToePlaceholder},
        {SkinSlot::RightToe, &StuffHelper::RightToePlaceholder},
    };
    // All points are filled before any is checked. Each slot then has a transform of its own to be
    // told apart from, so a mix-up of left and right shows.
    for (const Case& c : cases) {
        GameObject* point = GameObject::Create("Point " + std::to_string(static_cast<int>(c.slot)));
        (stuff->*c.point) = &point->transform();
    }
    for (const Case& c : cases)
        EXPECT_EQ(stuff->GetPlaceholder(c.slot), (stuff->*c.point).Get()) << static_cast<int>(c.slot);
    // Every point is set by now, so null here comes from the slot and not from an empty field.
    for (const SkinSlot clothes : {SkinSlot::Head, SkinSlot::Body, SkinSlot::ExternalFoots, SkinSlot::ExternalForearms})
        EXPECT_EQ(stuff->GetPlaceholder(clothes), nullptr) << static_cast<int>(clothes);

    // An accessory point the model lacks, and the hero's context handing the component on.
    stuff->HatPlaceholder = nullptr;
    // An empty point gives null and no exception, so callers have to check the result.
    EXPECT_EQ(stuff->GetPlaceholder(SkinSlot::Hat), nullptr);
    auto* context = body->AddComponent<Game::Character::PlayerActions::SimplePlayerContext>();
    context->StuffHelper = stuff;
    EXPECT_EQ(context->GetStuffHelper(), stuff);
}
