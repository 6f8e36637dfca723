#pragma once

#include "engine/core/Asset.h"
#include "engine/core/TypeOf.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {

// Local position, rotation and scale of one bone.
struct BonePose {
    Vector3 position = Vector3::Zero();
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();
};

// Keyed local position, rotation (Euler degrees) and scale of one bone, addressed by its path under the
// animated object ("metarig/hips/spine"). A position or scale channel without keys leaves that part of the bone
// at its bind value; a track that keys any rotation channel sets the whole rotation (its unkeyed angles read 0),
// and one that keys none leaves the bind rotation. The path "" is the animated object itself: its curves are
// the clip's root motion and are never written to the object's transform.
struct BoneTrack {
    std::string path;
    AnimationCurve positionX, positionY, positionZ;
    AnimationCurve rotationX, rotationY, rotationZ;
    AnimationCurve scaleX, scaleY, scaleZ;

    static void DeclareFields(RecordFields<BoneTrack>& f);
    // Bakes the rotation at a fixed rate over `length`, so sampling needs no trigonometry.
    void Prepare(float length);
    BonePose Sample(float time, const BonePose& bind) const;
    float LastKeyTime() const;
    bool KeysPosition() const { return keysPosition; }
    bool KeysScale() const { return keysScale; }

private:
    Quaternion RotationAt(float time) const;

    bool keysPosition = false;
    bool keysScale = false;
    float frameRate = 0.0f;
    std::vector<Quaternion> rotationFrames; // empty when no rotation is keyed
};

// A keyed float that a component of a bone exposes by name (a material's colour channel, a UI element's
// position); see AnimatedProperties.
struct PropertyTrack {
    std::string path;
    std::string property;
    AnimationCurve curve;

    static void DeclareFields(RecordFields<PropertyTrack>& f);
};

// At `time` seconds into the clip, the declared operation `functionName` is called on the components of the
// animated object; the arguments are readable from Animator::FiringEvent during the call.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
    Ref<Object> objectReferenceParameter;

    static void DeclareFields(RecordFields<AnimationEvent>& f);
};

// A keyframed animation of an object's bone tree, a JSON asset:
// {"type": "AnimationClip", "fields": {"length": 1, "loop": true, "tracks": [...], "events": [...]}}.
// A length of 0 is taken from the last key.
class AnimationClip final : public Asset {
public:
    static void Declare(Declaration<AnimationClip>& d);
    void OnLoad() override;

    float Length() const { return length; }
    bool IsLooping() const { return loop; }
    const std::vector<BoneTrack>& Tracks() const { return tracks; }
    const std::vector<PropertyTrack>& Properties() const { return properties; }
    const std::vector<AnimationEvent>& Events() const { return events; } // by time
    bool HasRootMotion() const { return rootTrack >= 0; }

    // Clip time of an unwrapped playing time: a looping clip repeats, another holds its last pose.
    float WrapTime(float time) const;
    // The root's motion from playing time `from` to `to` (unwrapped seconds, `from` <= `to`), expressed in the
    // root's frame at `from`: each completed pass adds the clip's whole displacement.
    void RootMotion(float from, float to, Vector3& position, Quaternion& rotation) const;

    // For clips built in code (tests, tools).
    void SetData(float clipLength, bool looping, std::vector<BoneTrack> boneTracks, std::vector<AnimationEvent> clipEvents = {});

private:
    void Prepare();
    BonePose Root(float time) const;
    void Segment(float from, float to, Vector3& position, Quaternion& rotation) const;

    float length = 0.0f;
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<PropertyTrack> properties;
    std::vector<AnimationEvent> events;
    int rootTrack = -1;
};

} // namespace engine
