/*
 * Checks how elapsed time picks a frame of a sheet and how that frame becomes a texture offset and
 * scale. MakeSheet sets the grid while the object is off and then wakes it; Offset and Scale read
 * the material the renderer holds at that moment. A sheet that cannot be animated has to disable
 * itself.
 */
#include "src/ui/widgets/sprite_sheet.h"

#include "support/EngineTest.h"

#include "engine/render/SpriteRenderer.h"

#include <memory>

using namespace engine;
using Game::sprite_sheet;

namespace {

class SpriteSheetTest : public EngineTest {
protected:
    sprite_sheet* MakeSheet(int columns, int rows, bool withRenderer = true)
    {
        GameObject* object = GameObject::Create("Sheet");
        object->SetActive(false);
        // Without a renderer the member keeps its earlier value, so Offset and Scale are meant for
        // sheets made with one.
        if (withRenderer) {
            renderer = object->AddComponent<SpriteRenderer>();
            renderer->SetSharedMaterial(shared);
        }
        auto* sheet = object->AddComponent<sprite_sheet>();
        sheet->_uvTieX = columns;
        sheet->_uvTieY = rows;
        object->SetActive(true);
        return sheet;
    }

    Vector2 Offset() const { return renderer->SharedMaterial()->GetTextureOffset("_MainTex"); }
    Vector2 Scale() const { return renderer->SharedMaterial()->GetTextureScale("_MainTex"); }

    std::shared_ptr<Material> shared = std::make_shared<Material>();
    SpriteRenderer* renderer = nullptr;
};

TEST_F(SpriteSheetTest, FramesRunLeftToRightThenTopToBottomAndWrap)
{
    sprite_sheet* sheet = MakeSheet(4, 2);
    Frames(1, 0.05f);
    EXPECT_EQ(sheet->LastIndex(), 0);
    // Texture coordinates start at the bottom, so the upper of two rows has offset 0.5.
    EXPECT_EQ(Offset(), Vector2(0.0f, 0.5f));
    EXPECT_EQ(Scale(), Vector2(0.25f, 0.5f));

    // At ten frames a second 0.55 s is frame 5: column 1 of the lower row, so (0.25, 0). At 0.8 s
    // frame 8 of 8 wraps to 0.
    Frames(10, 0.05f); // 0.55 s
    EXPECT_EQ(sheet->LastIndex(), 5);
    EXPECT_EQ(Offset(), Vector2(0.25f, 0.0f));
    Frames(5, 0.05f); // 0.8 s
    EXPECT_EQ(sheet->LastIndex(), 0);
    EXPECT_EQ(Offset(), Vector2(0.0f, 0.5f));
    // The frames go to the renderer's own copy; the shared material stays whole.
    EXPECT_EQ(shared->GetTextureScale("_MainTex"), Vector2(1.0f, 1.0f));
    EXPECT_NE(renderer->SharedMaterial(), shared.get());
}

TEST_F(SpriteSheetTest, ASheetWithoutRendererOrWithoutAColumnOrRowSwitchesItselfOff)
{
    struct Case {
        int columns, rows;
        bool withRenderer;
    };
    for (const Case c : {Case{4, 2, false}, Case{0, 2, true}, Case{3, 0, true}, Case{-1, 1, true}}) {
        sprite_sheet* sheet = MakeSheet(c.columns, c.rows, c.withRenderer);
        Frames(2);
        EXPECT_FALSE(sheet->Enabled()) << c.columns << "x" << c.rows;
        // -1 means that no frame was ever set.
        EXPECT_EQ(sheet->LastIndex(), -1);
    }
}

} // namespace
