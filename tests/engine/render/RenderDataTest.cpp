/*
 * Builds game objects from inline JSON and checks that cameras, mesh filters and mesh renderers
 * end up with the values the text gave, or with their defaults. A second group skips JSON and
 * works on materials and property blocks directly. The data tests go through one helper that
 * parses the text, builds the objects, reads their fields and activates them, so each test sees
 * finished components. No frame is drawn here: the checks stop at component state, matrices and
 * bounds.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// GoogleTest constructs a new fixture for each test, so the runtime, its active scene and the
// parsed document start afresh each time.
class RenderData : public ::testing::Test {
protected:
    // Turns one JSON object into a live GameObject and returns its root. The steps go in order:
    // the whole tree is built first, then fields are read into the components that now exist, then
    // the objects are activated with those values in place. The text has to parse, because the
    // root node is taken from the document straight afterwards.
    GameObject& Build(const std::string& json)
    {
        // Kept in a member so the nodes the builder works from stay alive through all its steps. A
        // second call replaces the document, while objects from the first call are still used by
        // tests that build two.
        document = DataDocument::Parse(json);
        EXPECT_TRUE(document.has_value());
        ObjectBuilder builder(false, SceneManager::GetActiveScene().Handle(), "test");
        GameObject& object = builder.Build(document->Root(), nullptr);
        builder.ReadFields();
        builder.Activate();
        return object;
    }

    // Members are destroyed in reverse order, so the document goes first and the runtime, which
    // the built objects need, goes last.
    Runtime runtime;
    std::optional<DataDocument> document;
};

TEST_F(RenderData, CameraFieldsReadByName)
{
    // The values here that have a counterpart in the defaults test all differ from it, so a field
    // that was silently skipped would fail its check instead of passing by luck.
    GameObject& object = Build(R"({"name": "Cam", "components": [{"type": "Camera", "fields": {
        "fieldOfView": 45, "nearClipPlane": 0.5, "farClipPlane": 300, "clearFlags": "SolidColor",
        "backgroundColor": [1, 0, 0, 1], "depth": 2, "orthographic": true, "orthographicSize": 8,
        "cullingMask": 5, "rect": [0.1, 0.2, 0.3, 0.4]}}]})");
    const Camera* camera = object.GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 45);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 300);
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->BackgroundColor(), Color::Red());
    EXPECT_FLOAT_EQ(camera->Depth(), 2);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8);
    EXPECT_EQ(camera->CullingMask(), 5);
    EXPECT_EQ(camera->ViewportRect(), Rect(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(RenderData, CameraDefaults)
{
    const Camera* camera = Build(R"({"name": "Cam", "components": [{"type": "Camera"}]})").GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 1000);
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::Skybox);
    // -1 has every bit set, so a camera without a mask in its data includes every layer.
    EXPECT_EQ(camera->CullingMask(), -1);
    EXPECT_EQ(camera->ViewportRect(), Rect(0, 0, 1, 1));
}

TEST_F(RenderData, BadNamesAreReportedAndLeaveTheDefault)
{
    // Has to exist before Build, since the errors are logged while the fields are being read.
    LogCapture log;
    GameObject& object = Build(R"({"name": "Thing", "components": [
        {"type": "Camera", "fields": {"clearFlags": "Sometimes"}},
        {"type": "MeshFilter", "fields": {"mesh": "Teapot"}}]})");
    EXPECT_EQ(object.GetComponent<Camera>()->ClearFlags(), CameraClearFlags::Skybox);
    EXPECT_EQ(object.GetComponent<MeshFilter>()->SharedMesh(), nullptr);
    // One error for each bad name: the unknown clear flag does not stop the mesh name on the next
    // component from being read and reported too.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(RenderData, ShapesAndColoursFromData)
{
    GameObject& object = Build(R"({"name": "Box", "components": [
        {"type": "MeshFilter", "fields": {"mesh": "Sphere"}},
        {"type": "MeshRenderer", "fields": {"color": [0, 1, 0, 1]}}]})");
    // Compares identity, not geometry: the name in the data resolves to the same shared mesh that
    // code gets for that shape.
    EXPECT_EQ(object.GetComponent<MeshFilter>()->SharedMesh(), PrimitiveMesh::Shared(PrimitiveType::Sphere));
    const Material* material = object.GetComponent<MeshRenderer>()->SharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetColor(), Color::Green());

    // A copy gets its own material in the same colour.
    GameObject* copy = GameObject::Instantiate(object);
    const Material* copied = copy->GetComponent<MeshRenderer>()->SharedMaterial();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, material);
    EXPECT_EQ(copied->GetColor(), Color::Green());
}

// A bone drawing its part moved and scaled is placed, bounded and copied as a child object there would be.
TEST_F(RenderData, AnOffsetAndScalePlaceTheMeshAsAChildObjectWould)
{
    // Both branches describe the same placement under a parent that is rotated and unevenly
    // scaled. "Apart" sits at (0, 1, 0) and puts the offset and scale on its renderer, while
    // "Joint" sits at the same point and puts them on a child object. With such a parent, applying
    // offset, scale and rotation in the wrong order would give a different matrix.
    GameObject& bones = Build(R"({"name": "Bones", "position": [1, 2, 3], "rotation": [20, 35, 10], "scale": [1, 2, 1],
        "children": [
        {"name": "Apart", "position": [0, 1, 0], "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Capsule"}},
            {"type": "MeshRenderer", "fields": {"offset": [0.5, -0.25, 1], "scale": [2, 0.5, 1.5]}}]},
        {"name": "Joint", "position": [0, 1, 0], "children": [
            {"name": "Child", "position": [0.5, -0.25, 1], "scale": [2, 0.5, 1.5], "components": [
                {"type": "MeshFilter", "fields": {"mesh": "Capsule"}}, {"type": "MeshRenderer"}]}]}]})");
    const MeshRenderer& apart = *bones.transform().Find("Apart")->gameObject().GetComponent<MeshRenderer>();
    const MeshRenderer& child = *bones.transform().Find("Joint/Child")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(apart.DrawOffset(), Vector3(0.5f, -0.25f, 1));
    EXPECT_EQ(apart.DrawScale(), Vector3(2, 0.5f, 1.5f));
    // The child's scale belongs to its transform, so its renderer keeps a draw scale of one. That
    // makes it a fair reference for the other branch.
    EXPECT_EQ(child.DrawScale(), Vector3::One());
    // Goes element by element so that tiny rounding differences between the two routes pass, and a
    // failure prints the index of the element that is off.
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(apart.DrawMatrix().data()[i], child.DrawMatrix().data()[i]) << i;
    EXPECT_EQ(apart.WorldBounds().center, child.WorldBounds().center);
    EXPECT_EQ(apart.WorldBounds().Size(), child.WorldBounds().Size());
    // Copies the whole tree and looks the renderer up again inside the copy, so the offset and
    // scale are checked after Instantiate and not on the source object.
    const GameObject* copy = GameObject::Instantiate(bones);
    const MeshRenderer& copied = *copy->transform().Find("Apart")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(copied.DrawOffset(), apart.DrawOffset());
    EXPECT_EQ(copied.DrawScale(), apart.DrawScale());
}

TEST_F(RenderData, RendererWithoutColourOrMaterialDrawsPlainWhite)
{
    MeshRenderer* renderer =
        Build(R"({"name": "Box", "components": [{"type": "MeshRenderer"}]})").GetComponent<MeshRenderer>();
    // This check must come before the GetMaterial call below, which gives the renderer a material.
    // From then on SharedMaterial returns that same one, as the last line checks by address.
    EXPECT_EQ(renderer->SharedMaterial(), nullptr);
    EXPECT_EQ(renderer->GetMaterial().GetColor(), Color::White());
    EXPECT_EQ(renderer->SharedMaterial(), &renderer->GetMaterial());
}

TEST_F(RenderData, OwnMaterialCopiesLeaveTheSharedOneAlone)
{
    GameObject& a = Build(R"({"name": "A", "components": [{"type": "MeshRenderer"}]})");
    GameObject& b = Build(R"({"name": "B", "components": [{"type": "MeshRenderer"}]})");
    auto shared = std::make_shared<Material>();
    shared->SetFloat("_Progress", 0.25f);
    a.GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    b.GetComponent<MeshRenderer>()->SetSharedMaterial(shared);

    // Asking for the renderer's own material swaps the shared one for a copy on this renderer
    // alone. The copy keeps the 0.25 set before, its red does not reach the shared material, and
    // the other renderer still points at the shared one.
    Material& own = a.GetComponent<MeshRenderer>()->GetMaterial();
    own.SetColor(Color::Red());
    EXPECT_NE(&own, shared.get());
    EXPECT_FLOAT_EQ(own.GetFloat("_Progress"), 0.25f);
    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_EQ(b.GetComponent<MeshRenderer>()->SharedMaterial(), shared.get());
}

TEST_F(RenderData, MaterialParametersByName)
{
    Material material;
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_FALSE(material.HasProperty("_Emission"));
    // Reading a colour that was never set gives the clear colour and does not fail, so HasProperty
    // is the way to tell a missing parameter from one set to clear.
    EXPECT_EQ(material.GetColor("_Emission"), Color::Clear());
    material.SetColor("_Emission", Color::Yellow());
    material.SetMainTexture(std::make_shared<Texture2D>(2, 2, Color::Red()));
    EXPECT_TRUE(material.HasProperty("_MainTex"));
    EXPECT_EQ(std::dynamic_pointer_cast<Texture2D>(material.MainTexture())->GetPixel(1, 1), Color::Red());
    const auto copy = material.Clone();
    EXPECT_EQ(copy->GetColor("_Emission"), Color::Yellow());
    EXPECT_EQ(copy->MainTexture(), material.MainTexture()); // textures are shared, not copied
    // Setting a null texture removes the parameter, so HasProperty turns false again and does not
    // report an empty entry.
    material.SetTexture("_MainTex", nullptr);
    EXPECT_FALSE(material.HasProperty("_MainTex"));
}

// A parameter set by id reads back by name and the other way round; ids are stable and distinct.
TEST_F(RenderData, MaterialParametersById)
{
    const int progress = Shader::PropertyToID("_Progress");
    EXPECT_EQ(Shader::PropertyToID("_Progress"), progress);
    EXPECT_NE(Shader::PropertyToID("_Emission"), progress);
    EXPECT_EQ(Shader::PropertyName(progress), "_Progress");
    EXPECT_EQ(Shader::PropertyName(-1), "");

    Material material;
    // The value goes in by id and out by name, then in by name and out by id. Changing it from 0.5
    // to 0.75 between the two shows that both routes reach one stored value and not two.
    material.SetFloat(progress, 0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Progress"), 0.5f);
    material.SetFloat("_Progress", 0.75f);
    EXPECT_FLOAT_EQ(material.GetFloat(progress), 0.75f);
    EXPECT_EQ(material.GetColor(Shader::ColorId()), Color::White());

    MaterialPropertyBlock block;
    block.SetColor(Shader::ColorId(), Color::Red());
    EXPECT_TRUE(block.HasColor("_Color"));
    EXPECT_FALSE(block.HasFloat("_Color")); // kinds are kept apart
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
}

// The game's first scene: a main camera and coloured shapes on a ground plane.
} // namespace
} // namespace engine
