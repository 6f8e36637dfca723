/*
 * Loads the game's first scene with a real Renderer in the runtime, runs one frame and checks that
 * the scene is complete and seen through the MultiCamera rig. It then swaps in the two-camera
 * configuration and checks how the rig divides its view distance.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/MultiCamerasConfig.h"
#include "support/TestProfile.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using Game::Character::MultiCamera;
using Game::Character::MultiCamerasConfig;

namespace {

class FirstSceneTest : public ::testing::Test {
protected:
    FirstSceneTest() { Paths::SetDataDirectory(CITY_ASSETS_DIR); }
    ~FirstSceneTest() override { Paths::SetDataDirectory({}); }
    TestProfile profile; // the HUD's equipment buttons read the owned stock from the saved data
    // Declared after the profile, so it is built later and destroyed earlier: the profile is there
    // for as long as the runtime lives.
    Runtime runtime;
};

// The game's first scene is seen through the camera rig, with its fog from the scene's settings.
TEST_F(FirstSceneTest, IsSeenThroughTheRig)
{
    runtime.AddSystem(std::make_unique<Renderer>(), Renderer::Phases);
    // Starts before the load, so errors from loading the scene count as well as those from the
    // first frame.
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("First").IsValid());
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    GameObject* root = GameObject::Find("GameCamera");
    ASSERT_NE(root, nullptr);
    MultiCamera* rig = root->GetComponent<MultiCamera>();
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(rig->CheckCameras());
    EXPECT_EQ(Camera::Main(), rig->MainCamera());
    EXPECT_EQ(rig->ActiveCamerasNumber(), 1);
    // Keeps the loop below from passing on an empty list.
    EXPECT_GE(MeshRenderer::All().size(), 5u);
    for (const MeshRenderer* renderer : MeshRenderer::All()) {
        EXPECT_NE(renderer->GetComponent<MeshFilter>()->SharedMesh(), nullptr) << renderer->gameObject().Name();
        EXPECT_NE(renderer->SharedMaterial(), nullptr) << renderer->gameObject().Name();
    }
    EXPECT_TRUE(RenderSettings::Fog());

    // The two-camera configuration splits the 1000 units of view 200 / 800.
    const auto* two = Resources::Load<MultiCamerasConfig>("Config/MultiCamerasConfigTwo");
    ASSERT_NE(two, nullptr);
    rig->SetMultiCamerasConfig(two);
    EXPECT_EQ(rig->ActiveCamerasNumber(), 2);
    // The main camera now ends at 200 while the rig still reports the full 1000; the second camera
    // covers the remaining 800.
    EXPECT_FLOAT_EQ(rig->MainCamera()->FarClipPlane(), 200.0f);
    EXPECT_FLOAT_EQ(rig->farClipPlane(), 1000.0f);
    EXPECT_TRUE(rig->screen->ActiveSelf());
}

} // namespace
