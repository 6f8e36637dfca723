#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float SampleOr(const AnimationCurve& curve, float time, float fallback)
{
    return curve.Length() > 0 ? curve.Evaluate(time) : fallback;
}

float LastKey(const AnimationCurve& curve) { return curve.Length() > 0 ? curve[curve.Length() - 1].time : 0.0f; }
} // namespace

void BoneTrack::DeclareFields(RecordFields<BoneTrack>& f)
{
    f.Field("path", &BoneTrack::path)
        .Field("positionX", &BoneTrack::positionX)
        .Field("positionY", &BoneTrack::positionY)
        .Field("positionZ", &BoneTrack::positionZ)
        .Field("rotationX", &BoneTrack::rotationX)
        .Field("rotationY", &BoneTrack::rotationY)
        .Field("rotationZ", &BoneTrack::rotationZ)
        .Field("scaleX", &BoneTrack::scaleX)
        .Field("scaleY", &BoneTrack::scaleY)
        .Field("scaleZ", &BoneTrack::scaleZ);
}

BonePose BoneTrack::Sample(float time, const BonePose& bind, const Vector3& bindEuler) const
{
    BonePose pose;
    pose.position = {SampleOr(positionX, time, bind.position.x), SampleOr(positionY, time, bind.position.y),
                     SampleOr(positionZ, time, bind.position.z)};
    if (rotationX.Length() + rotationY.Length() + rotationZ.Length() > 0)
        pose.rotation = Quaternion::Euler(SampleOr(rotationX, time, bindEuler.x), SampleOr(rotationY, time, bindEuler.y),
                                          SampleOr(rotationZ, time, bindEuler.z));
    else
        pose.rotation = bind.rotation;
    pose.scale = {SampleOr(scaleX, time, bind.scale.x), SampleOr(scaleY, time, bind.scale.y),
                  SampleOr(scaleZ, time, bind.scale.z)};
    return pose;
}

float BoneTrack::LastKeyTime() const
{
    float last = 0.0f;
    for (const AnimationCurve* c : {&positionX, &positionY, &positionZ, &rotationX, &rotationY, &rotationZ, &scaleX,
                                    &scaleY, &scaleZ})
        last = std::max(last, LastKey(*c));
    return last;
}

void PropertyTrack::DeclareFields(RecordFields<PropertyTrack>& f)
{
    f.Field("path", &PropertyTrack::path).Field("property", &PropertyTrack::property).Field("curve", &PropertyTrack::curve);
}

void AnimationEvent::DeclareFields(RecordFields<AnimationEvent>& f)
{
    f.Field("time", &AnimationEvent::time)
        .Field("functionName", &AnimationEvent::functionName)
        .Field("floatParameter", &AnimationEvent::floatParameter)
        .Field("intParameter", &AnimationEvent::intParameter)
        .Field("stringParameter", &AnimationEvent::stringParameter)
        .Field("objectReferenceParameter", &AnimationEvent::objectReferenceParameter);
}

void AnimationClip::Declare(Declaration<AnimationClip>& d)
{
    d.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks)
        .Field("properties", &AnimationClip::properties)
        .Field("events", &AnimationClip::events);
}

void AnimationClip::OnLoad() { Prepare(); }

void AnimationClip::SetData(float clipLength, bool looping, std::vector<BoneTrack> boneTracks,
                            std::vector<AnimationEvent> clipEvents)
{
    length = clipLength;
    loop = looping;
    tracks = std::move(boneTracks);
    events = std::move(clipEvents);
    Prepare();
}

void AnimationClip::Prepare()
{
    rootTrack = -1;
    float last = 0.0f;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        last = std::max(last, tracks[i].LastKeyTime());
        if (tracks[i].path.empty())
            rootTrack = static_cast<int>(i);
    }
    for (const PropertyTrack& p : properties)
        last = std::max(last, LastKey(p.curve));
    if (length <= 0.0f)
        length = last;
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

float AnimationClip::WrapTime(float time) const
{
    if (length <= 0.0f)
        return 0.0f;
    if (!loop)
        return std::clamp(time, 0.0f, length);
    const float wrapped = std::fmod(time, length);
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

BonePose AnimationClip::Root(float time) const
{
    return tracks[static_cast<std::size_t>(rootTrack)].Sample(time, BonePose{}, Vector3::Zero());
}

void AnimationClip::Segment(float from, float to, Vector3& position, Quaternion& rotation) const
{
    const BonePose a = Root(from);
    const BonePose b = Root(to);
    const Quaternion inverse = Quaternion::Inverse(a.rotation);
    // Compose onto what earlier segments gave: the new piece is expressed in the frame reached so far.
    position = position + rotation * (inverse * (b.position - a.position));
    rotation = Quaternion::Normalize(rotation * (inverse * b.rotation));
}

void AnimationClip::RootMotion(float from, float to, Vector3& position, Quaternion& rotation) const
{
    position = Vector3::Zero();
    rotation = Quaternion::Identity();
    if (rootTrack < 0 || length <= 0.0f || to <= from)
        return;
    if (!loop) {
        Segment(std::clamp(from, 0.0f, length), std::clamp(to, 0.0f, length), position, rotation);
        return;
    }
    const double firstPass = std::floor(from / length);
    const double lastPass = std::floor(to / length);
    float start = from - static_cast<float>(firstPass) * length;
    for (double pass = firstPass; pass < lastPass; ++pass) {
        Segment(start, length, position, rotation);
        start = 0.0f;
    }
    Segment(start, to - static_cast<float>(lastPass) * length, position, rotation);
}

ENGINE_REGISTER_TYPE(AnimationClip);

} // namespace engine
