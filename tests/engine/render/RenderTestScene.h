/*
 * Gives the rendering tests a small scene and a way to look at the result. A test adds cameras and
 * shapes through the helpers, steps the runtime by one frame and gets back the image the renderer
 * produced. Pixels are then judged by loose colour tests, since lighting changes the exact shade.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::testing {

// A headless window (made first, so it outlives the runtime and its renderer), a runtime with a renderer,
// and helpers that build a scene in code.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int Width = 160;
    static constexpr int Height = 120;
    // Mostly blue, with red at 0.1 and green at 0.2, so background pixels count as neither reddish
    // nor greenish.
    static constexpr Color ClearColor{0.1f, 0.2f, 0.8f, 1.0f};

    // The runtime takes ownership of the renderer and the fixture keeps only a reference. Members
    // are initialised in the order they are declared, so the runtime already exists when the
    // renderer is added to it.
    RenderTest()
        : window(WindowSettings{"render test", Width, Height, true, false}),
          renderer(runtime.AddSystem(std::make_unique<Renderer>(), Renderer::Phases))
    {
    }

    // At the origin looking along +z, clearing to ClearColor.
    Camera& AddCamera(const Vector3& position = Vector3::Zero(), const Vector3& euler = Vector3::Zero())
    {
        GameObject* object = GameObject::Create("Camera");
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        Camera* camera = object->AddComponent<Camera>();
        // A new camera clears to the sky, so the background colour shows only once this is set.
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(ClearColor);
        return *camera;
    }

    MeshRenderer& AddShape(PrimitiveType shape, const Color& color, const Vector3& position,
                           const Vector3& euler = Vector3::Zero(), const Vector3& scale = Vector3::One())
    {
        GameObject* object = GameObject::Create(std::string(EnumName(shape)));
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        object->transform().SetLocalScale(scale);
        object->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Shared(shape));
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        // GetMaterial gives this renderer a material of its own, so colouring one shape leaves the
        // others as they are.
        renderer->GetMaterial().SetColor(color);
        return *renderer;
    }

    // Advances the runtime by a sixtieth of a second. The image is returned by value, so a test
    // can hold one frame and compare it with a later one.
    Image RenderFrame()
    {
        runtime.Step(1.0f / 60.0f);
        return renderer.LastFrame();
    }

    // The main channel needs only 0.3, so a shaded face still passes, while white fails because
    // its other channels are too high.
    static bool Reddish(const Color& c) { return c.r > 0.3f && c.g < 0.1f && c.b < 0.1f; }
    static bool Greenish(const Color& c) { return c.g > 0.3f && c.r < 0.1f && c.b < 0.1f; }
    // Alpha is not compared. The default tolerance of 0.02 is about five steps of an 8-bit
    // channel.
    static bool Near(const Color& a, const Color& b, float tolerance = 0.02f)
    {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }
    // Takes a plain function pointer, which the static colour tests above fit; a lambda with
    // captures would not convert.
    static int Count(const Image& image, bool (*test)(const Color&))
    {
        int n = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                n += test(image.GetPixel(x, y)) ? 1 : 0;
        return n;
    }

    Window window;
    Runtime runtime;
    Renderer& renderer;
};

} // namespace engine::testing
