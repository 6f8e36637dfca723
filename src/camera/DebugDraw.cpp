/*
 * Shows short-lived marker spheres from a fixed pool. Sphere picks an entry, creates its object
 * only if it has none, and sets its place, colour and timer; Update counts the timers down and
 * hides what has expired. Hidden spheres stay in the pool for reuse.
 */
#include "src/camera/DebugDraw.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "src/core/CameraInstance.h"
#include "src/camera/ObjectUtils.h"

#include <algorithm>

namespace Game::Character::Utils {

ENGINE_REGISTER_TYPE(Game::Character::Utils::DebugDraw);

DebugDraw& DebugDraw::Instance()
{
    if (!instance)
        instance = &CameraInstance::CreateInstance<DebugDraw>("DebugDraw");
    return *instance;
}

void DebugDraw::Awake()
{
    instance = this;
    // MakeSphere parents the spheres to this object, so it must be set before the first one is
    // drawn.
    debugRoot = &gameObject();
}

void DebugDraw::OnDestroy()
{
    // A later instance may have taken over the registration, and must keep it.
    if (instance == this)
        instance = nullptr;
}

DebugDraw::DbgObject& DebugDraw::PickEntry()
{
    auto free = std::find_if(dbgObjects.begin(), dbgObjects.end(),
                             [](const DbgObject& entry) { return !entry.obj || entry.timer < 0; });
    if (free != dbgObjects.end())
        return *free;
    // With all entries in use, the lowest timer gives way: of 5, 2 and 9 frames left, the one with
    // 2 is reused.
    return *std::min_element(dbgObjects.begin(), dbgObjects.end(),
                             [](const DbgObject& a, const DbgObject& b) { return a.timer < b.timer; });
}

engine::GameObject& DebugDraw::MakeSphere()
{
    engine::GameObject* sphere = engine::GameObject::Create("DebugSphere");
    sphere->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh::Shared(engine::PrimitiveType::Sphere));
    sphere->AddComponent<engine::MeshRenderer>();
    sphere->transform().SetParent(&debugRoot->transform(), false);
    return *sphere;
}

void DebugDraw::Sphere(const engine::Vector3& pos, float scale, const engine::Color& color, int time)
{
    DbgObject& entry = PickEntry();
    if (!entry.obj)
        entry.obj.Reset(&MakeSphere());
    engine::GameObject& sphere = *entry.obj;
    sphere.transform().SetPosition(pos);
    sphere.transform().SetLocalScale(engine::Vector3::One() * scale);
    sphere.GetComponent<engine::MeshRenderer>()->GetMaterial().SetColor(color);
    sphere.SetActive(true);
    entry.timer = time;
}

void DebugDraw::Update()
{
    // Hiding the spheres rather than this object keeps the step running, so Enabled can show them again.
    ObjectUtils::SetVisible(debugRoot, Enabled, false);
    for (DbgObject& entry : dbgObjects) {
        if (!entry.obj)
            continue;
        // Hidden only below zero: with a time of 1, the first step leaves 0 and the sphere stays;
        // the second reaches -1 and hides it. Timers also run down while Enabled is false.
        if (--entry.timer < 0)
            entry.obj->SetActive(false);
    }
}

} // namespace Game::Character::Utils
