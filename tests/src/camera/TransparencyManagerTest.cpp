/*
 * Checks the manager that fades objects standing between camera and target, then gives their
 * materials back unchanged. A test touches an occluder through UpdateObject and runs frames: while
 * touches are recent, alpha falls toward 0.5, and afterwards it climbs until the manager drops the
 * occluder and writes back the original alpha and render mode. Alpha lives in the shared material,
 * so tests keep their own pointer to it and can inspect it after the object is gone. The last
 * group checks that materials are also restored when the manager, the application or a scene goes
 * away mid-fade.
 */
#include "support/EngineTest.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "src/camera/TransparencyManager.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace Game::Character;

namespace {

class TransparencyManagerTest : public EngineTest {
protected:
    // The colour channels differ from each other, so a fade that disturbed or mixed them would
    // show.
    static std::shared_ptr<Material> MakeMaterial(float alpha)
    {
        auto material = std::make_shared<Material>();
        material->SetColor(Color(0.2f, 0.4f, 0.6f, alpha));
        return material;
    }

    // The material is shared, not copied; passing one pointer to two occluders makes them fade the
    // same material.
    static GameObject* Occluder(const std::string& name, std::shared_ptr<Material> material)
    {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        return object;
    }

    // Looked up on each call, because some tests destroy the manager or unload its scene.
    static TransparencyManager& Manager() { return TransparencyManager::Instance(); }

    // One frame in which the view rays pass through `occluders`.
    void Touched(std::initializer_list<GameObject*> occluders)
    {
        // Touches come before the frame, so the manager handles them in that same frame.
        for (GameObject* occluder : occluders)
            Manager().UpdateObject(*occluder);
        Frames(1);
    }

    // Untouched frames until `occluder` has faded back; -1 if it never does.
    int FramesUntilRestored(const GameObject& occluder)
    {
        // The limit makes a fade that never ends fail the test instead of hanging it. A frame runs
        // before each check, so an occluder that has already been dropped gives 1.
        for (int frame = 1; frame <= 2000; ++frame) {
            Frames(1);
            if (!Manager().IsFading(occluder))
                return frame;
        }
        return -1;
    }
};

TEST_F(TransparencyManagerTest, AnOccluderFadesTowardHalfAlphaWithTheFadeInSmoothing)
{
    struct Case {
        int frames;
        float alpha;
    };
    // Alpha starts at 1 and eases toward 0.5: the first frame takes off only about 0.03, and by
    // frame 50 it has arrived. The values depend on the fixed frame time of the test runtime.
    const std::vector<Case> cases = {{1, 0.969219f}, {3, 0.831303f}, {10, 0.545784f}, {50, 0.5f}};
    // A second occluder that is already at the target must neither disturb the first one's smoothing nor be
    // moved by it: each keeps its own velocity.
    for (bool withSettledNeighbour : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.frames << " frames, neighbour " << withSettledNeighbour);
            auto material = MakeMaterial(1.0f);
            auto settledMaterial = MakeMaterial(0.5f);
            GameObject* occluder = Occluder("Box", material);
            GameObject* settled = Occluder("Settled", settledMaterial);
            for (int i = 0; i < c.frames; ++i)
                Touched(withSettledNeighbour ? std::initializer_list<GameObject*>{occluder, settled}
                                             : std::initializer_list<GameObject*>{occluder});
            EXPECT_NEAR(material->GetColor().a, c.alpha, 1e-4f);
            EXPECT_FLOAT_EQ(material->GetColor().g, 0.4f);
            // Exact equality: an occluder already at the target must not drift even by a rounding
            // step.
            EXPECT_EQ(settledMaterial->GetColor().a, 0.5f);
            EXPECT_EQ(material->GetRenderMode(), RenderMode::Transparent);
            // Objects are removed and a frame is run so that the manager holds nothing from this
            // case when the next one starts.
            Object::DestroyImmediate(occluder);
            Object::DestroyImmediate(settled);
            Frames(1);
        }
    }
}

TEST_F(TransparencyManagerTest, AnOccluderTouchedOnceFadesBrieflyThenGetsItsExactAlphaAndModeBack)
{
    auto material = MakeMaterial(0.8f);
    GameObject* occluder = Occluder("Box", material);
    Touched({occluder});

    // Fading in lasts while the last touch is under 0.1 s old.
    std::vector<float> alphas = {material->GetColor().a};
    // Six untouched frames follow. Only the first three have to keep falling, since the 0.1 s
    // limit passes after that and the alpha may turn upward.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        alphas.push_back(material->GetColor().a);
    }
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_LT(alphas[i], alphas[i - 1]) << "frame " << i;
    for (float alpha : alphas)
        EXPECT_GT(alpha, 0.5f);

    EXPECT_GT(FramesUntilRestored(*occluder), 0);
    // Exact equality, because the stored original has to be written back; a smoothed value would
    // only come close to 0.8.
    EXPECT_EQ(material->GetColor().a, 0.8f);
    EXPECT_EQ(material->GetRenderMode(), RenderMode::Opaque);
}

TEST_F(TransparencyManagerTest, RefreshesKeepAnOccluderFadingIn)
{
    auto material = MakeMaterial(1.0f);
    GameObject* occluder = Occluder("Box", material);
    // Each round is one touched frame and three untouched ones. If fading out began in those gaps,
    // alpha would swing above 0.5 and miss the tolerance.
    for (int i = 0; i < 30; ++i) {
        Touched({occluder});
        Frames(3); // under 0.1 s without a touch
    }
    EXPECT_NEAR(material->GetColor().a, 0.5f, 1e-3f);
}

TEST_F(TransparencyManagerTest, AMaterialSharedByTwoOccludersReturnsToItsAlphaFromBeforeEither)
{
    auto shared = MakeMaterial(0.8f);
    GameObject* first = Occluder("First", shared);
    GameObject* second = Occluder("Second", shared);
    for (int i = 0; i < 5; ++i)
        Touched({first});
    // Makes sure the material has really faded before the second occluder arrives; otherwise the
    // test would prove nothing.
    ASSERT_LT(shared->GetColor().a, 0.7f);
    // The second occluder meets the material already faded.
    for (int i = 0; i < 5; ++i)
        Touched({first, second});

    // Both occluders must be gone before the material is checked. Had the second one recorded the
    // faded alpha as its original, the material would end below 0.8.
    EXPECT_GT(FramesUntilRestored(*first), 0);
    EXPECT_GT(FramesUntilRestored(*second), 0);
    EXPECT_EQ(shared->GetColor().a, 0.8f);
    EXPECT_EQ(shared->GetRenderMode(), RenderMode::Opaque);
}

TEST_F(TransparencyManagerTest, AnAlreadyBlendedMaterialStaysBlended)
{
    auto material = MakeMaterial(1.0f);
    // The mode before the fade has to be remembered: always switching back to Opaque would break
    // glass-like materials.
    material->SetRenderMode(RenderMode::Transparent);
    GameObject* occluder = Occluder("Glass", material);
    Touched({occluder});
    EXPECT_GT(FramesUntilRestored(*occluder), 0);
    EXPECT_EQ(material->GetRenderMode(), RenderMode::Transparent);
}

TEST_F(TransparencyManagerTest, TwoOccludersFinishingTogetherLeaveInConsecutiveFrames)
{
    auto firstMaterial = MakeMaterial(1.0f);
    auto secondMaterial = MakeMaterial(1.0f);
    GameObject* first = Occluder("First", firstMaterial);
    GameObject* second = Occluder("Second", secondMaterial);
    // Same alpha and same touch, so both fades run in step and are finished in the same frame.
    Touched({first, second});

    ASSERT_GT(FramesUntilRestored(*first), 0);
    EXPECT_EQ(firstMaterial->GetColor().a, 1.0f);
    // Only one finished occluder is dropped per frame. The second waits, its alpha still just
    // short of 1, since the exact value is written when it is dropped.
    EXPECT_TRUE(Manager().IsFading(*second));
    EXPECT_LT(secondMaterial->GetColor().a, 1.0f);

    Frames(1);
    EXPECT_FALSE(Manager().IsFading(*second));
    EXPECT_EQ(secondMaterial->GetColor().a, 1.0f);
}

TEST_F(TransparencyManagerTest, AnObjectWithoutRendererOrMaterialIsTrackedAtAlphaOne)
{
    GameObject* bare = GameObject::Create("Bare");
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<MeshRenderer>();
    // One object has no renderer and the other has a renderer without a material. Reading gives 1
    // and writing does nothing, yet both are tracked and their fades must still come to an end.
    for (GameObject* object : {bare, plain}) {
        SCOPED_TRACE(object->Name());
        EXPECT_EQ(TransparencyManager::GetAlpha(*object), 1.0f);
        TransparencyManager::SetAlpha(*object, 0.3f);
        EXPECT_EQ(TransparencyManager::GetAlpha(*object), 1.0f);
        Touched({object});
        EXPECT_TRUE(Manager().IsFading(*object));
        EXPECT_GT(FramesUntilRestored(*object), 0);
    }
}

TEST_F(TransparencyManagerTest, GetAndSetAlphaWorkOnTheSharedMaterialKeepingItsColour)
{
    auto material = MakeMaterial(1.0f);
    GameObject* first = Occluder("First", material);
    GameObject* second = Occluder("Second", material);
    TransparencyManager::SetAlpha(*first, 0.25f);
    // Set through the first object and read through the second: there is one material behind both.
    EXPECT_EQ(TransparencyManager::GetAlpha(*second), 0.25f);
    EXPECT_FLOAT_EQ(material->GetColor().r, 0.2f);
    EXPECT_FLOAT_EQ(material->GetColor().b, 0.6f);
}

// Starts its tests from an occluder caught mid-fade, so that restoring its material is visible
// work.
class TransparencyRestoreTest : public TransparencyManagerTest {
protected:
    // An occluder left half faded, its material kept alive by the test.
    std::shared_ptr<Material> FadedOccluder()
    {
        auto material = MakeMaterial(0.9f);
        GameObject* occluder = Occluder("Box", material);
        for (int i = 0; i < 4; ++i)
            Touched({occluder});
        // Confirms the fade is under way. EXPECT is used because ASSERT macros need a function
        // that returns void.
        EXPECT_LT(material->GetColor().a, 0.8f);
        return material;
    }

    static void ExpectRestored(const Material& material)
    {
        // Compared exactly: the original has to come back, not a value close to it.
        EXPECT_EQ(material.GetColor().a, 0.9f);
        EXPECT_EQ(material.GetRenderMode(), RenderMode::Opaque);
    }
};

TEST_F(TransparencyRestoreTest, DestroyingTheManagerRestoresFadedMaterials)
{
    auto material = FadedOccluder();
    Object::Destroy(&Manager().gameObject());
    // Destroy takes effect when a frame runs, unlike DestroyImmediate.
    Frames(1);
    ExpectRestored(*material);
}

TEST_F(TransparencyRestoreTest, QuittingRestoresFadedMaterials)
{
    auto material = FadedOccluder();
    runtime.SendApplicationQuit();
    // No frame is run after the quit message, so the material has to be restored while that
    // message is handled.
    ExpectRestored(*material);
}

TEST_F(TransparencyRestoreTest, UnloadingTheManagersSceneRestoresFadedMaterials)
{
    const Scene scene = SceneManager::LoadSceneNow("Extra");
    ASSERT_TRUE(scene.IsValid());
    auto material = FadedOccluder();
    // The manager came into being with the first touch, inside the scene just loaded. This guards
    // the premise that unloading the scene takes the manager with it.
    ASSERT_EQ(Manager().gameObject().GetScene(), scene);

    // Loading without the additive mode replaces the open scene, so the first handle becomes
    // invalid although the name is the same.
    SceneManager::LoadSceneNow("Extra");
    ASSERT_FALSE(scene.IsValid());
    ExpectRestored(*material);
}

TEST_F(TransparencyRestoreTest, AnOccluderWhoseSceneUnloadsHasItsMaterialRestored)
{
    SceneManager::LoadSceneNow("Extra");
    // Asking for the manager now creates it in the first scene, so it outlives the additive scene
    // that is unloaded below.
    TransparencyManager& manager = Manager();
    const Scene extra = SceneManager::LoadSceneNow("Extra", LoadSceneMode::Additive);
    // New objects go into the active scene, so this puts the occluder in the scene about to be
    // unloaded.
    ASSERT_TRUE(SceneManager::SetActiveScene(extra));
    auto material = FadedOccluder();

    SceneManager::UnloadSceneAsync(extra);
    // Unloading is asynchronous and needs frames to complete.
    Frames(2);
    ASSERT_FALSE(extra.IsValid());
    // The same manager is still there, so the material was restored because its occluder vanished
    // and not because the manager was destroyed.
    EXPECT_EQ(&Manager(), &manager);
    ExpectRestored(*material);
}

} // namespace
