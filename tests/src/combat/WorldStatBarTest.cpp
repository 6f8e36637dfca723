/*
 * Checks a bar that hangs over a character and is shown only while the stat is above zero and
 * below its maximum. The fixture makes the bar the stat's display; the test then changes the stat
 * and reads back the sprite's width, the text and the bar's rotation.
 */
#include "support/EngineTest.h"
#include "support/SceneryBuilders.h"

#include "engine/core/Transform.h"
#include "engine/ui/TextMesh.h"
#include "src/combat/WorldStatBar.h"
#include "src/core/CharacterStat.h"

using namespace engine;
using Game::Character::CharacterStat;
using Game::Combat::WorldStatBar;

namespace {

// A bar over a character: a front sprite and a text below it, the camera turned to look down at it.
class WorldStatBarTest : public EngineTest {
protected:
    WorldStatBarTest()
    {
        MainCamera({}, {30, 45, 0});

        GameObject* root = GameObject::Create("Bar");
        // The bar is given the sprite but not the label, which it has to find by itself, so the
        // root wakes only once both hang below it.
        root->SetActive(false);
        bar = root->AddComponent<WorldStatBar>();
        front = GameObject::Create("Front");
        front->transform().SetParent(&root->transform());
        front->transform().SetLocalScale({1, 0.2f, 1});
        bar->SpriteFrontTrf = front->transform();
        GameObject* label = GameObject::Create("Label");
        label->transform().SetParent(&root->transform());
        text = label->AddComponent<ui::TextMesh>();
        root->SetActive(true);
        health.StatDisplay = bar;
    }

    WorldStatBar* bar = nullptr;
    GameObject* front = nullptr;
    ui::TextMesh* text = nullptr;
    CharacterStat health{"Health", 100.0f, 0.0f};
};

TEST_F(WorldStatBarTest, ShownOnlyWhileHurtButAlive)
{
    health.Setup(); // full before the first frame: hidden from the start
    runtime.Step(0.02f);
    EXPECT_FALSE(bar->Shown());
    EXPECT_FALSE(front->ActiveSelf());

    health.Set(37.4f);
    EXPECT_TRUE(bar->Shown());
    EXPECT_TRUE(front->ActiveSelf());
    EXPECT_EQ(text->GetText(), "37/100");
    // Only the width follows the stat, 37.4 / 100 = 0.374 of the full width 1; the height keeps
    // its 0.2.
    EXPECT_NEAR(front->transform().LocalScale().x, 0.374f, 1e-5f);
    EXPECT_FLOAT_EQ(front->transform().LocalScale().y, 0.2f);
    // The bar takes over the camera's rotation, so it faces the view squarely.
    EXPECT_EQ(bar->transform().Rotation(), Quaternion::Euler({30, 45, 0}));

    health.Set(40);
    EXPECT_EQ(text->GetText(), "40/100");
    EXPECT_NEAR(front->transform().LocalScale().x, 0.4f, 1e-5f);

    health.Set(0);
    EXPECT_FALSE(bar->Shown());
    EXPECT_FALSE(text->gameObject().ActiveSelf());
}

} // namespace
