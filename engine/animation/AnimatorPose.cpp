/*
 * Turns weighted clips into local bone transforms and animated floats. Bind resolves the tracks of
 * each clip to indices into the bone and property lists, so the per-update calls work by index
 * alone. An update runs BeginLayer, AddClip for each playing clip and EndLayer, layer by layer
 * from index 0, and then Apply. Layer 0 overwrites the shared result and later layers blend onto
 * it, so the order of layers decides the outcome.
 */
#include "engine/animation/AnimatorPose.h"

#include "engine/animation/AnimatedProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
// Every segment of a path mirrored: "hips/thigh.L/shin.L" -> "hips/thigh.R/shin.R".
std::string MirrorPath(const std::string& path)
{
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // On the last segment slash is npos, and the oversized count makes substr take the rest of
        // the path.
        out += AnimatorPose::MirrorName(path.substr(start, slash - start));
        if (slash == std::string::npos)
            return out;
        out += '/';
        start = slash + 1;
    }
}

// Reflection through the figure's left-right (YZ) plane.
BonePose Mirrored(const BonePose& pose)
{
    BonePose m = pose;
    m.position.x = -pose.position.x;
    // Mirroring in x keeps the turn about the x axis and reverses those about y and z, hence the
    // two sign changes.
    m.rotation = {pose.rotation.x, -pose.rotation.y, -pose.rotation.z, pose.rotation.w};
    return m;
}

bool InMask(const std::string& path, const std::vector<std::string>& mask)
{
    // A layer without a mask drives every bone.
    if (mask.empty())
        return true;
    // An entry covers its bone and everything below it. The character after the prefix must be a
    // slash, so "hips/spine" covers "hips/spine/chest" but not "hips/spine2".
    for (const std::string& entry : mask)
        if (path == entry || (path.size() > entry.size() && path.compare(0, entry.size(), entry) == 0 &&
                              path[entry.size()] == '/'))
            return true;
    return false;
}
} // namespace

std::string AnimatorPose::MirrorName(const std::string& name)
{
    auto swapped = name;
    // The length check leaves a bare ".L" alone, since there is no name before the side.
    if (name.size() > 2 && name[name.size() - 2] == '.') {
        char& side = swapped.back();
        if (side == 'L' || side == 'R') {
            side = side == 'L' ? 'R' : 'L';
            return swapped;
        }
    }
    // Only the first match is replaced, and "Left" is tried before "Right": "LeftHand" becomes
    // "RightHand".
    if (auto at = name.find("Left"); at != std::string::npos)
        return swapped.replace(at, 4, "Right");
    if (auto at = name.find("Right"); at != std::string::npos)
        return swapped.replace(at, 5, "Left");
    return name;
}

// Returns the bone's index and adds it on first request, so a path used by many clips has one
// entry. The transform's local pose at that moment becomes the bind pose, which means that binding
// while the figure is posed records that pose as its rest.
int AnimatorPose::BoneIndex(Transform& root, const std::string& path)
{
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].path == path)
            return static_cast<int>(i);
    Transform* transform = root.Find(path);
    if (!transform)
        return -1;
    Bone bone;
    bone.transform.Reset(transform);
    bone.path = path;
    bone.bind = {transform->LocalPosition(), transform->LocalRotation(), transform->LocalScale()};
    bones.push_back(bone);
    return static_cast<int>(bones.size()) - 1;
}

// Properties are identified by the address of their float, so tracks from several clips that drive
// the same value share one entry and blend together. The first component that offers the property
// wins, and its current value is kept as the bind value.
int AnimatorPose::PropertyIndex(Transform& root, const PropertyTrack& track)
{
    Transform* target = track.path.empty() ? &root : root.Find(track.path);
    if (!target)
        return -1;
    for (auto& component : target->gameObject().Components()) {
        auto* animated = dynamic_cast<AnimatedProperties*>(component.get());
        float* value = animated ? animated->AnimatedFloat(track.property) : nullptr;
        if (!value)
            continue;
        for (std::size_t i = 0; i < properties.size(); ++i)
            if (properties[i].value == value)
                return static_cast<int>(i);
        properties.push_back({Ref<Component>(component.get()), value, *value});
        return static_cast<int>(properties.size()) - 1;
    }
    Log::Warning("animator on \"{}\": no component of \"{}\" animates \"{}\"", root.gameObject().Name(), track.path,
                 track.property);
    return -1;
}

void AnimatorPose::Bind(Transform& root, const std::vector<const AnimationClip*>& clipTable,
                        const std::vector<AnimatorControllerLayer>& layers)
{
    // Only the address is kept. The table must outlive this binding, and replacing a clip in it
    // calls for a new Bind, because the bindings below are laid out after the tracks of the clips
    // seen now.
    clips = &clipTable;
    bones.clear();
    properties.clear();
    bindings.assign(clipTable.size(), {});
    for (std::size_t slot = 0; slot < clipTable.size(); ++slot) {
        const AnimationClip* clip = clipTable[slot];
        if (!clip)
            continue;
        // Unbound tracks still get an entry of -1, which keeps trackBones parallel to the clip's
        // tracks.
        for (const BoneTrack& track : clip->Tracks())
            bindings[slot].trackBones.push_back(track.path.empty() ? -1 : BoneIndex(root, track.path));
        for (const PropertyTrack& track : clip->Properties())
            bindings[slot].trackProperties.push_back(PropertyIndex(root, track));
    }
    // Mirrored clips write to the partners of the bones they key, so the partners are bound as well.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // BoneIndex may append the partner and move the array, so its result is stored before
        // bones[i] is written. The loop rereads the size and so visits the appended partners too,
        // giving them a mirror of their own.
        const int index = BoneIndex(root, MirrorPath(bones[i].path));
        bones[i].mirror = index >= 0 ? index : static_cast<int>(i);
    }
    for (std::size_t slot = 0; slot < clipTable.size(); ++slot) {
        if (!clipTable[slot])
            continue;
        // This needs the mirror indices, so it follows the loop above. Both partners are marked
        // because any clip may be played mirrored: a clip keying the position of "thigh.L" also
        // lets "thigh.R" be written.
        const auto& tracks = clipTable[slot]->Tracks();
        for (std::size_t i = 0; i < tracks.size(); ++i)
            if (const int index = bindings[slot].trackBones[i]; index >= 0)
                for (Bone* bone : {&bones[static_cast<std::size_t>(index)],
                                   &bones[static_cast<std::size_t>(bones[static_cast<std::size_t>(index)].mirror)]}) {
                    bone->writesPosition |= tracks[i].KeysPosition();
                    bone->writesScale |= tracks[i].KeysScale();
                }
    }
    // The masks have one entry per bone and are built once the bone list has stopped growing.
    masks.clear();
    for (const AnimatorControllerLayer& l : layers) {
        std::vector<char> mask(bones.size());
        for (std::size_t i = 0; i < bones.size(); ++i)
            mask[i] = InMask(bones[i].path, l.mask);
        masks.push_back(std::move(mask));
    }
    layer.assign(bones.size(), {});
    result.assign(bones.size(), {});
    // Bones start from the bind pose until the first layer is folded in.
    for (std::size_t i = 0; i < bones.size(); ++i)
        result[i] = bones[i].bind;
}

// Writes position, rotation and scale even where no clip keys them, unlike Apply. Bones and
// components destroyed since Bind are skipped.
void AnimatorPose::Restore()
{
    for (Bone& bone : bones)
        if (Transform* t = bone.transform.Get()) {
            t->SetLocalPosition(bone.bind.position);
            t->SetLocalRotation(bone.bind.rotation);
            t->SetLocalScale(bone.bind.scale);
        }
    for (Property& p : properties)
        if (p.owner)
            *p.value = p.bind;
}

// A bone that was destroyed or moved out from under the root, or a destroyed component, makes the
// binding stale.
bool AnimatorPose::Intact(const Transform& root) const
{
    for (const Bone& bone : bones) {
        const Transform* t = bone.transform.Get();
        if (!t || !t->IsChildOf(root))
            return false;
    }
    for (const Property& p : properties)
        if (!p.owner)
            return false;
    return true;
}

void AnimatorPose::BeginLayer()
{
    std::fill(layer.begin(), layer.end(), Accumulator{});
    for (Property& p : properties) {
        p.sum = 0.0f;
        p.weight = 0.0f;
    }
}

// Adds a weighted pose to the running sums. Nothing is normalized here; EndLayer divides by the
// total weight and normalizes the rotation.
void AnimatorPose::Accumulate(Accumulator& a, const BonePose& pose, float weight) const
{
    a.position = a.position + pose.position * weight;
    a.scale = a.scale + pose.scale * weight;
    // Quaternions on opposite hemispheres would cancel out; flip to the side of what is summed so far.
    const float dot = a.rotation[0] * pose.rotation.x + a.rotation[1] * pose.rotation.y +
                      a.rotation[2] * pose.rotation.z + a.rotation[3] * pose.rotation.w;
    // The first pose meets an all-zero sum, so the dot product is 0 and it goes in unflipped.
    const float w = dot < 0.0f ? -weight : weight;
    a.rotation[0] += pose.rotation.x * w;
    a.rotation[1] += pose.rotation.y * w;
    a.rotation[2] += pose.rotation.z * w;
    a.rotation[3] += pose.rotation.w * w;
    a.weight += weight;
}

// Samples one clip into the layer's sums. It may be called several times between BeginLayer and
// EndLayer, once for each clip that is blended.
void AnimatorPose::AddClip(int layerIndex, int slot, float time, float weight, bool mirror)
{
    if (slot < 0 || weight <= 0.0f || !(*clips)[static_cast<std::size_t>(slot)])
        return;
    const AnimationClip& clip = *(*clips)[static_cast<std::size_t>(slot)];
    const ClipBinding& binding = bindings[static_cast<std::size_t>(slot)];
    const std::vector<char>& mask = masks[static_cast<std::size_t>(layerIndex)];
    const float t = clip.WrapTime(time);
    const auto& tracks = clip.Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const int index = binding.trackBones[i];
        if (index < 0)
            continue;
        const Bone& bone = bones[static_cast<std::size_t>(index)];
        // A mirrored track is sampled with the keyed bone's bind pose and then lands on the
        // partner, so the mask is tested for the bone that receives the pose.
        const auto target = static_cast<std::size_t>(mirror ? bone.mirror : index);
        if (!mask[target])
            continue;
        const BonePose pose = tracks[i].Sample(t, bone.bind);
        Accumulate(layer[target], mirror ? Mirrored(pose) : pose, weight);
    }
    // Properties take part without regard to the layer's mask or to mirroring.
    const auto& propertyTracks = clip.Properties();
    for (std::size_t i = 0; i < propertyTracks.size(); ++i)
        if (const int index = binding.trackProperties[i]; index >= 0) {
            Property& p = properties[static_cast<std::size_t>(index)];
            p.sum += propertyTracks[i].curve.Evaluate(t) * weight;
            p.weight += weight;
        }
}

// Folds the layer's sums into the result. Layer 0 replaces the result outright and ignores its
// weight; the others blend by it and leave bones outside their mask as they were.
void AnimatorPose::EndLayer(int layerIndex, float weight, AnimatorLayerBlendingMode blending)
{
    const std::vector<char>& mask = masks[static_cast<std::size_t>(layerIndex)];
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (layerIndex > 0 && (!mask[i] || weight <= 0.0f))
            continue;
        Accumulator& a = layer[i];
        const BonePose& bind = bones[i].bind;
        // The bind pose fills whatever weight is missing: a single clip at 0.25 is joined by 0.75
        // of the bind pose. A bone without any samples becomes pure bind pose, so the divisions
        // below never meet a zero weight.
        if (a.weight < 1.0f)
            Accumulate(a, bind, 1.0f - a.weight);
        BonePose pose{a.position / a.weight, Quaternion::Normalize({a.rotation[0], a.rotation[1], a.rotation[2], a.rotation[3]}),
                      a.scale / a.weight};
        BonePose& out = result[i];
        if (layerIndex == 0) {
            out = pose;
        } else if (blending == AnimatorLayerBlendingMode::Override) {
            out.position = Vector3::Lerp(out.position, pose.position, weight);
            out.rotation = Quaternion::Lerp(out.rotation, pose.rotation, weight);
            out.scale = Vector3::Lerp(out.scale, pose.scale, weight);
        } else {
            // An additive layer contributes its difference from the bind pose. With a bind x of 1,
            // a sampled x of 3 and a weight of 0.5, x grows by 1.
            out.position = out.position + (pose.position - bind.position) * weight;
            // The rotation away from the bind pose is scaled by a slerp from identity and applied
            // in the bone's local space, on the right of the result so far.
            out.rotation = out.rotation * Quaternion::Slerp(Quaternion::Identity(),
                                                            Quaternion::Inverse(bind.rotation) * pose.rotation, weight);
            out.scale = out.scale + (pose.scale - bind.scale) * weight;
        }
    }
    for (Property& p : properties) {
        // The bind value fills missing weight and a surplus is averaged out. With a bind value of
        // 2 and a curve value of 10 at weight 0.25, this gives (2.5 + 1.5) / 1 = 4.
        const float value = p.weight > 0.0f ? (p.sum + p.bind * std::max(0.0f, 1.0f - p.weight)) / std::max(1.0f, p.weight)
                                            : p.bind;
        // The base layer resets each property, to its bind value when no clip drives it. Later
        // layers touch only the properties their clips drove, whereas unkeyed bones within a mask
        // are pulled toward the bind pose.
        if (layerIndex == 0)
            p.result = value;
        else if (p.weight > 0.0f)
            p.result = blending == AnimatorLayerBlendingMode::Override ? p.result + (value - p.result) * weight
                                                                       : p.result + (value - p.bind) * weight;
    }
}

void AnimatorPose::Apply()
{
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (Transform* t = bones[i].transform.Get()) {
            if (bones[i].writesPosition)
                t->SetLocalPosition(result[i].position);
            // Rotation is written for every bound bone, so a rotation set elsewhere on such a bone
            // is overwritten here.
            t->SetLocalRotation(result[i].rotation);
            if (bones[i].writesScale)
                t->SetLocalScale(result[i].scale);
        }
    for (Property& p : properties)
        if (p.owner)
            *p.value = p.result;
}

} // namespace engine
