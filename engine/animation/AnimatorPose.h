#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace engine {

class Component;

// The bones an animator drives and the pose it builds each update: clips are sampled into a layer's
// accumulator with their weights, each layer is folded into the result (override within its mask, or added to
// it), and the result is written to the bones' transforms. Bones are bound once, by path, when the controller
// is bound; nothing is looked up by name while playing.
class AnimatorPose {
public:
    void Bind(Transform& root, const std::vector<const AnimationClip*>& clips,
              const std::vector<AnimatorControllerLayer>& layers);
    // The bind pose of every bone, as found when bound.
    void Restore();
    // Every bone bound is still there, below `root`.
    bool Intact(const Transform& root) const;

    void BeginLayer();
    void AddClip(int layer, int slot, float time, float weight, bool mirror);
    void EndLayer(int layer, float weight, AnimatorLayerBlendingMode blending);
    void Apply();

    // Mirror partner of a bone name: ".L" and ".R" endings, "Left" and "Right" within it; the name itself
    // when it has no side.
    static std::string MirrorName(const std::string& name);

private:
    struct Bone {
        Ref<Transform> transform; // bones may be destroyed while bound
        std::string path;
        BonePose bind;
        int mirror = 0; // index of the partner bone (itself without one)
        // Whether any clip keys the bone's position or scale; the others are left alone when the pose is written.
        bool writesPosition = false;
        bool writesScale = false;
    };
    struct Accumulator {
        Vector3 position;
        float rotation[4] = {0, 0, 0, 0};
        Vector3 scale;
        float weight = 0.0f;
    };
    struct Property {
        Ref<Component> owner;
        float* value = nullptr;
        float bind = 0.0f;
        float sum = 0.0f;
        float weight = 0.0f;
        float result = 0.0f;
    };
    struct ClipBinding {
        std::vector<int> trackBones;     // per bone track; -1 for the root and unbound paths
        std::vector<int> trackProperties; // per property track; -1 when unbound
    };

    int BoneIndex(Transform& root, const std::string& path);
    int PropertyIndex(Transform& root, const PropertyTrack& track);
    void Accumulate(Accumulator& a, const BonePose& pose, float weight) const;

    const std::vector<const AnimationClip*>* clips = nullptr;
    std::vector<Bone> bones;
    std::vector<Property> properties;
    std::vector<ClipBinding> bindings;       // per clip slot
    std::vector<std::vector<char>> masks;    // per layer, per bone
    std::vector<Accumulator> layer;          // per bone
    std::vector<BonePose> result;            // per bone
};

} // namespace engine
