#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace Game::Character {

// Fades the objects the camera's view rays pass through. Made on demand under the camera root.
//
// Fading writes the alpha of the occluder's shared material, so every object using that material fades with
// it. Each material's alpha and render mode are recorded when it is first faded and written back when the
// last object using it has faded back, when the manager goes away (its scene unloads) and when the
// application quits, so no material keeps a faded look.
class TransparencyManager : public engine::Component {
public:
    // An occluder not refreshed for this long starts fading back.
    static constexpr float fadeoutTimerMax = 0.1f;

    // Alpha a faded object moves to.
    float TransparencyMax = 0.5f;
    // Smoothing times (seconds) back to the original alpha and toward TransparencyMax.
    float TransparencyFadeOut = 0.2f;
    float TransparencyFadeIn = 0.1f;

    // The awake instance, or a new one on "TransparencyManager" under the camera root.
    static TransparencyManager& Instance();

    // Keeps `obj` fading in; called for each transparent object a view ray passes through in this update.
    void UpdateObject(engine::GameObject& obj);
    // Whether `obj` is being faded in or back out.
    bool IsFading(const engine::GameObject& obj) const;

    // Alpha of the main colour of the object's shared material; 1 without renderer or material.
    static float GetAlpha(const engine::GameObject& obj);
    // Writes the alpha of that colour, keeping red, green and blue; nothing without renderer or material.
    static void SetAlpha(const engine::GameObject& obj, float alpha);

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<TransparencyManager>& d);

private:
    struct TransObject {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Material> material; // the shared material being faded; none without one
        float originalAlpha = 1.0f;
        bool fadeIn = true;
        float fadeoutTimer = 0.0f;
        float fadeVelocity = 0.0f;
    };
    // How a shared material looked before the first object using it was faded.
    struct OriginalLook {
        engine::Ref<engine::Material> material;
        float alpha = 1.0f;
        engine::RenderMode renderMode = engine::RenderMode::Opaque;
        int users = 0;
    };

    TransObject* Find(const engine::GameObject& obj);
    std::vector<OriginalLook>::iterator FindOriginal(engine::ObjectId material);
    static void Restore(const OriginalLook& original);
    // Records the material's look on its first use and makes it alpha-blended; gives its original alpha.
    float Retain(engine::Material& material);
    // Drops one use; the last one puts the material's look back.
    void Release(const engine::Ref<engine::Material>& material);
    // Forgets occluders destroyed since the last frame (an unloaded scene, a returned pool object).
    void DropLostObjects();
    void RestoreAll();
    // One frame of fading; true once the entry is back at its original alpha.
    bool Fade(TransObject& entry, float delta);

    static inline TransparencyManager* instance = nullptr;

    std::vector<TransObject> objects;
    std::vector<OriginalLook> originals;
};

} // namespace Game::Character
