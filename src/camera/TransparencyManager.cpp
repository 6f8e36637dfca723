/*
 * Runs alpha fades as a pass over two lists: objects holds an entry per occluder with its timer
 * and smoothing velocity, and originals holds a counted record per shared material. UpdateObject
 * adds or refreshes an entry, then Update ages the entries and moves the alpha of their materials.
 * An entry that ends goes through Release, which counts the record down and puts the look back at
 * zero. RestoreAll skips the counting and empties both lists.
 */
#include "src/camera/TransparencyManager.h"

#include "src/core/CameraInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace Game::Character {

ENGINE_REGISTER_TYPE(Game::Character::TransparencyManager);

namespace {

engine::Material* SharedMaterialOf(const engine::GameObject& obj)
{
    const engine::MeshRenderer* renderer = obj.GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->SharedMaterial() : nullptr;
}

float AlphaOf(const engine::Material* material) { return material ? material->GetColor().a : 1.0f; }

void WriteAlpha(engine::Material* material, float alpha)
{
    if (material)
        material->SetColor(material->GetColor().WithAlpha(alpha));
}

} // namespace

TransparencyManager& TransparencyManager::Instance()
{
    return instance ? *instance : CameraInstance::CreateInstance<TransparencyManager>("TransparencyManager");
}

void TransparencyManager::Awake()
{
    instance = this;
    objects.clear();
}

void TransparencyManager::UpdateObject(engine::GameObject& obj)
{
    // A repeated call also turns a fade-out around. The original alpha is not read again, because
    // the material is already faded by now, and the smoothing velocity is kept so the alpha does
    // not jerk.
    if (TransObject* known = Find(obj)) {
        known->fadeIn = true;
        known->fadeoutTimer = 0.0f;
        return;
    }
    TransObject entry;
    // An object without a material is tracked too, so IsFading reports it. Its alpha counts as 1
    // and nothing is written for it.
    entry.object = &obj;
    if (engine::Material* material = SharedMaterialOf(obj)) {
        entry.material = material;
        // Another occluder may already have faded this material: its alpha from before that is the one to
        // return to.
        entry.originalAlpha = Retain(*material);
    }
    objects.push_back(entry);
}

bool TransparencyManager::IsFading(const engine::GameObject& obj) const
{
    return std::any_of(objects.begin(), objects.end(), [&](const TransObject& e) { return e.object == &obj; });
}

float TransparencyManager::GetAlpha(const engine::GameObject& obj) { return AlphaOf(SharedMaterialOf(obj)); }

void TransparencyManager::SetAlpha(const engine::GameObject& obj, float alpha)
{
    WriteAlpha(SharedMaterialOf(obj), alpha);
}

void TransparencyManager::Update()
{
    // Goes first so that a destroyed occluder gives up its use of a shared material now, not after
    // its timer and fade-out have run.
    DropLostObjects();
    const float delta = engine::Time::DeltaTime();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (Fade(objects[i], delta)) {
            // Release reads the material from the entry, so it has to run before erase removes
            // that entry.
            Release(objects[i].material);
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            // The rest wait for the next frame.
            return;
        }
    }
}

bool TransparencyManager::Fade(TransObject& entry, float delta)
{
    // UpdateObject sets this back to zero, so only time without a refresh adds up. At 0.03 s per
    // frame the sums are 0.03, 0.06, 0.09 and 0.12, and the fourth frame passes the 0.1 limit and
    // starts the fade-out.
    entry.fadeoutTimer += delta;
    if (entry.fadeoutTimer > fadeoutTimerMax)
        entry.fadeIn = false;

    engine::Material* material = entry.material.Get();
    // The alpha is read from the material and not kept per entry, so entries that share a material
    // continue from each other's last write.
    const float current = AlphaOf(material);
    if (entry.fadeIn) {
        WriteAlpha(material,
                   engine::Mathf::SmoothDamp(current, TransparencyMax, entry.fadeVelocity, TransparencyFadeIn, delta));
        return false;
    }
    const float alpha =
        engine::Mathf::SmoothDamp(current, entry.originalAlpha, entry.fadeVelocity, TransparencyFadeOut, delta);
    // The float smoothing settles a few units in the last place short of its target, so "there" is a
    // relative tolerance, not exact equality.
    if (engine::Mathf::Approximately(alpha, entry.originalAlpha)) {
        // Writing the exact original leaves no small remainder to build up over repeated fades.
        WriteAlpha(material, entry.originalAlpha);
        return true;
    }
    WriteAlpha(material, alpha);
    return false;
}

void TransparencyManager::OnApplicationQuit() { RestoreAll(); }

void TransparencyManager::OnDestroy()
{
    RestoreAll();
    // Another manager may have woken since and taken the slot, which must then stay.
    if (instance == this)
        instance = nullptr;
}

TransparencyManager::TransObject* TransparencyManager::Find(const engine::GameObject& obj)
{
    auto it = std::find_if(objects.begin(), objects.end(), [&](const TransObject& e) { return e.object == &obj; });
    return it != objects.end() ? &*it : nullptr;
}

std::vector<TransparencyManager::OriginalLook>::iterator TransparencyManager::FindOriginal(engine::ObjectId material)
{
    return std::find_if(originals.begin(), originals.end(),
                        [&](const OriginalLook& o) { return o.material.Id() == material; });
}

void TransparencyManager::Restore(const OriginalLook& original)
{
    if (engine::Material* live = original.material.Get()) {
        WriteAlpha(live, original.alpha);
        live->SetRenderMode(original.renderMode);
    }
}

float TransparencyManager::Retain(engine::Material& material)
{
    auto it = FindOriginal(material.Id());
    if (it != originals.end()) {
        // Example: a material with alpha 0.8 has been faded to 0.5 by one object when a second one
        // arrives. The second gets 0.8 from the record, not 0.5, and users becomes 2, so the first
        // Release leaves the look alone and the second restores it.
        ++it->users;
        return it->alpha;
    }
    // The record has to be made before the switch below, or Transparent would be stored as the
    // original render mode.
    originals.push_back({&material, material.GetColor().a, material.GetRenderMode(), 1});
    // Alpha shows only on blended materials.
    material.SetRenderMode(engine::RenderMode::Transparent);
    return material.GetColor().a;
}

void TransparencyManager::Release(const engine::Ref<engine::Material>& material)
{
    auto it = FindOriginal(material.Id());
    // The count goes down only when a record was found, since the left side of the test is checked
    // first.
    if (it == originals.end() || --it->users > 0)
        return;
    Restore(*it);
    originals.erase(it);
}

void TransparencyManager::DropLostObjects()
{
    for (auto it = objects.begin(); it != objects.end();) {
        if (it->object) {
            ++it;
            continue;
        }
        Release(it->material);
        it = objects.erase(it);
    }
}

void TransparencyManager::RestoreAll()
{
    // User counts do not matter here, as every entry goes too. With both lists empty, a second
    // call, such as OnDestroy after quitting, writes nothing.
    for (const OriginalLook& original : originals)
        Restore(original);
    originals.clear();
    objects.clear();
}

void TransparencyManager::Declare(engine::Declaration<TransparencyManager>& d)
{
    d.Field("TransparencyMax", &TransparencyManager::TransparencyMax)
        .Field("TransparencyFadeOut", &TransparencyManager::TransparencyFadeOut)
        .Field("TransparencyFadeIn", &TransparencyManager::TransparencyFadeIn);
}

} // namespace Game::Character
