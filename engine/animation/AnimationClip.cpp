/*
 * Turns keyed curves into sampled bone poses, clip time and root motion. Loading a clip or handing
 * it data from code both end in the clip's Prepare, which settles the length, finds the root
 * track, bakes each track's rotation and sorts the events. Sampling and root motion read those
 * derived values, so tracks, length or events changed later need Prepare again. Property tracks
 * only contribute their last key to the length here.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float SampleOr(const AnimationCurve& curve, float time, float fallback)
{
    return curve.Length() > 0 ? curve.Evaluate(time) : fallback;
}

// Takes the final key as the latest, which relies on the curve holding its keys in time order; a
// curve without keys counts as 0.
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

namespace {
// Baked rotation frames per second: close enough to the curves between frames for a figure's joints.
constexpr float RotationFrameRate = 60.0f;
} // namespace

// The key flags and baked frames are derived here and are not declared as fields, so Sample
// depends on this having run.
void BoneTrack::Prepare(float length)
{
    keysPosition = positionX.Length() + positionY.Length() + positionZ.Length() > 0;
    keysScale = scaleX.Length() + scaleY.Length() + scaleZ.Length() > 0;
    rotationFrames.clear();
    // The empty frame list left here is what tells Sample to keep the bind rotation.
    if (rotationX.Length() + rotationY.Length() + rotationZ.Length() == 0)
        return;
    // Rounding up and then deriving the rate from the whole count puts the last frame exactly at
    // the clip's end: 0.51 s gives 31 intervals, 32 stored frames and a rate of about 60.8. A zero
    // length still bakes two equal frames, with a rate of 0.
    const int frames = std::max(1, static_cast<int>(std::ceil(length * RotationFrameRate)));
    frameRate = length > 0.0f ? static_cast<float>(frames) / length : 0.0f;
    for (int i = 0; i <= frames; ++i) {
        const float t = length * static_cast<float>(i) / static_cast<float>(frames);
        Quaternion q = Quaternion::Euler(SampleOr(rotationX, t, 0.0f), SampleOr(rotationY, t, 0.0f),
                                         SampleOr(rotationZ, t, 0.0f));
        // Neighbours on one hemisphere, so blending between them takes the short way.
        if (!rotationFrames.empty() && Quaternion::Dot(rotationFrames.back(), q) < 0.0f)
            q = {-q.x, -q.y, -q.z, -q.w};
        rotationFrames.push_back(q);
    }
}

// Needs at least one baked frame, since the last index is the size minus one. At 60 frames a
// second, time 0.505 falls at 30.3, so frames 30 and 31 are blended by 0.3. Times outside the
// baked range hold the first or last frame.
Quaternion BoneTrack::RotationAt(float time) const
{
    const float at = std::max(0.0f, time * frameRate);
    const std::size_t last = rotationFrames.size() - 1;
    const std::size_t index = std::min(static_cast<std::size_t>(at), last);
    if (index == last)
        return rotationFrames[last];
    // Left unnormalised: the pose normalises what it blends.
    const Quaternion& a = rotationFrames[index];
    const Quaternion& b = rotationFrames[index + 1];
    const float t = at - static_cast<float>(index);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

BonePose BoneTrack::Sample(float time, const BonePose& bind) const
{
    BonePose pose = bind;
    if (keysPosition)
        pose.position = {SampleOr(positionX, time, bind.position.x), SampleOr(positionY, time, bind.position.y),
                         SampleOr(positionZ, time, bind.position.z)};
    if (!rotationFrames.empty())
        pose.rotation = RotationAt(time);
    if (keysScale)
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

// A root track's index is only good for the current track list, so it is searched for afresh; if
// several tracks have an empty path, the last one wins.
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
    // Baking spreads its frames over the length, so it has to wait until a missing length has been
    // taken from the keys.
    for (BoneTrack& track : tracks)
        track.Prepare(length);
    // The stable sort keeps events with equal times in the order they were listed.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

float AnimationClip::WrapTime(float time) const
{
    if (length <= 0.0f)
        return 0.0f;
    if (!loop)
        return std::clamp(time, 0.0f, length);
    // The remainder keeps the sign of the time, so a negative one is shifted up a pass: with
    // length 2, time 5 gives 1 and -0.5 gives 1.5.
    const float wrapped = std::fmod(time, length);
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

// Callers must have checked that a root track exists; RootMotion does so before any segment.
BonePose AnimationClip::Root(float time) const
{
    return tracks[static_cast<std::size_t>(rootTrack)].Sample(time, BonePose{});
}

// Adds the motion between two clip times to what is already accumulated. The position must be
// updated before the rotation, because it is turned by the rotation reached before this piece.
// Normalising removes the length error of blended frames, which would otherwise build up over many
// passes.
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
    // Splits the span at each loop boundary: with length 2, going from 1.5 to 4.5 adds the pieces
    // 1.5 to 2, 0 to 2 and 0 to 0.5. Ending a pass at the length itself, where WrapTime would give
    // 0, keeps the motion up to the last pose.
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
