/*
 * Covers three helpers: a layer-mask test, removal of all children of a transform, and a component
 * lookup that tolerates a missing object. The mask test is pure arithmetic and runs without the
 * engine fixture; the others need live objects and, for deferred destruction, a frame to pass.
 */
#include "support/EngineTest.h"

#include "src/core/ExtensionMethods.h"

#include <climits>

using namespace engine;
using Game::ExtensionMethods;

namespace {
struct ExtensionProbe : Component {};
class ExtensionMethodsTest : public EngineTest {};
} // namespace

TEST(ExtensionMethodsLayerTest, LayerInMaskTestsTheLayerBitModulo32)
{
    // Only the low five bits of the layer count: 33 tests bit 1, 32 tests bit 0 and -1 tests bit
    // 31, the sole bit set in INT_MIN.
    const struct {
        int mask;
        int layer;
        bool set;
    } cases[] = {
        {0b10, 1, true},   {0b10, 0, false},    {0b10, 33, true}, {0b10, 32, false},
        {INT_MIN, 31, true}, {INT_MIN, -1, true}, {-1, 17, true},  {0, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtensionMethods::LayerInMask(c.mask, c.layer), c.set) << c.mask << " layer " << c.layer;
}

TEST_F(ExtensionMethodsTest, DestroyChildrensDetachesAtOnceAndDestroysAtTheEndOfTheFrame)
{
    GameObject* parent = GameObject::Create("Parent");
    // Ref handles turn false once their object is destroyed, so they can be checked after the
    // frame where raw pointers would dangle.
    std::vector<Ref<GameObject>> children;
    for (const char* name : {"A", "B", "C"}) {
        GameObject* child = GameObject::Create(name);
        child->transform().SetParent(&parent->transform());
        children.emplace_back(child);
    }
    Ref<GameObject> grandchild(GameObject::Create("Grandchild"));
    // Hanging it under A shows that destruction reaches the whole subtree, not just direct
    // children.
    grandchild->transform().SetParent(&children[0]->transform());

    ExtensionMethods::DestroyChildrens(parent->transform());
    EXPECT_EQ(parent->transform().ChildCount(), 0);
    EXPECT_TRUE(children[0]);

    Frames(1);
    for (const auto& child : children)
        EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_NE(GameObject::Find("Parent"), nullptr);
}

TEST_F(ExtensionMethodsTest, MyGetComponentIsNoneForAMissingObjectOrComponent)
{
    GameObject* plain = GameObject::Create("Plain");
    GameObject* marked = GameObject::Create("Marked");
    auto* marker = marked->AddComponent<ExtensionProbe>();

    EXPECT_EQ(ExtensionMethods::MyGetComponent<ExtensionProbe>(nullptr), nullptr);
    EXPECT_EQ(ExtensionMethods::MyGetComponent<ExtensionProbe>(plain), nullptr);
    EXPECT_EQ(ExtensionMethods::MyGetComponent<ExtensionProbe>(marked), marker);
}
