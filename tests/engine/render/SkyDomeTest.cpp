/*
 * Puts a camera tagged MainCamera away from the origin, runs a single step of the runtime and
 * checks that the object carrying the SkyDome has taken exactly the camera's position.
 */
#include "engine/render/SkyDome.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SkyDomeTest, StaysCentredOnTheMainCamera)
{
    Runtime runtime;
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    GameObject* sky = GameObject::Create("Sky");
    sky->AddComponent<SkyDome>();
    camera->transform().SetPosition({120, 35, -40});
    runtime.Step(0.02f);
    EXPECT_EQ(sky->transform().Position(), Vector3(120, 35, -40));
}

} // namespace
} // namespace engine
