/*
 * Turns touch events into per-frame touch records. Apply routes an event to Begin, Move or End,
 * which change the finger's record at once, except that an end following a begin in the same gap
 * waits in pendingEnd. EndFrame must run once per frame, after the touches have been read: it
 * drops finished records, resets the per-frame state and advances the clock that tap counting and
 * deltaTime share.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
} // namespace

void TouchTracker::Apply(int fingerId, TouchPhase phase, const Vector2& position)
{
    if (phase == TouchPhase::Began) {
        Begin(fingerId, position);
        return;
    }
    Record* record = FindLive(fingerId);
    if (!record)
        return;
    if (phase == TouchPhase::Moved)
        Move(*record, position);
    else if (IsOver(phase))
        End(*record, phase, position);
}

void TouchTracker::Begin(int fingerId, const Vector2& position)
{
    Record* record = FindLive(fingerId);
    if (!record) {
        // With multi-touch off a new finger is refused while another is down; one whose end is
        // pending no longer blocks it.
        const bool anotherDown = std::any_of(touches.begin(), touches.end(), IsDown);
        if (!multiTouch && anotherDown)
            return;
        record = &touches.emplace_back();
    }
    // A begin for a finger that is still down means its end went missing: start over in place.
    const bool repeatsTap = lastTap && now - lastTap->time <= TapSeconds &&
                            Vector2::Distance(position, lastTap->position) <= TapPixels;
    *record = Record{};
    record->touch.fingerId = fingerId;
    record->touch.position = position;
    // The tap window runs from the last lift to this begin: a lift with count 1, then a begin 0.3
    // s later and 10 pixels away, gives 2.
    record->touch.tapCount = repeatsTap ? lastTap->count + 1 : 1;
    record->touch.phase = TouchPhase::Began;
    record->frameStart = position;
    record->lastChange = now;
}

void TouchTracker::Move(Record& record, const Vector2& position)
{
    if (position == record.touch.position)
        return;
    record.touch.position = position;
    // Measured from the frame's start, not the last event, so moves add up: from x = 100 to 110
    // and then 125 gives 25.
    record.touch.deltaPosition = position - record.frameStart;
    // A touch that moves in the gap it began in must still be seen to begin.
    if (record.touch.phase != TouchPhase::Began)
        record.touch.phase = TouchPhase::Moved;
    MarkChange(record);
}

void TouchTracker::End(Record& record, TouchPhase phase, const Vector2& position)
{
    record.touch.position = position;
    record.touch.deltaPosition = position - record.frameStart;
    if (record.touch.phase == TouchPhase::Began)
        record.pendingEnd = phase;
    else
        record.touch.phase = phase;
    MarkChange(record);
    // A cancelled touch is no tap, so it leaves the previous one in place.
    if (phase == TouchPhase::Ended)
        lastTap = Tap{position, now, record.touch.tapCount};
}

void TouchTracker::MarkChange(Record& record)
{
    // Every event of one gap between frames carries the same time, so the clock of the change moves on only
    // when the frame ends.
    record.touch.deltaTime = static_cast<float>(now - record.lastChange);
    record.changed = true;
}

void TouchTracker::CancelAll()
{
    // End only marks records and never erases them, so the loop's iterators stay valid.
    for (Record& record : touches)
        if (IsDown(record))
            End(record, TouchPhase::Canceled, record.touch.position);
}

void TouchTracker::EndFrame(float frameSeconds)
{
    // Erasing comes before pending ends are applied below; the other way round, those touches
    // would vanish before a frame saw them end.
    std::erase_if(touches, [](const Record& r) { return IsOver(r.touch.phase); });
    for (Record& record : touches) {
        record.frameStart = record.touch.position;
        record.touch.deltaPosition = Vector2::Zero();
        // Must read the clock before it advances, so that lastChange is the time the events
        // carried.
        if (std::exchange(record.changed, false))
            record.lastChange = now;
        if (record.pendingEnd) {
            record.touch.phase = *record.pendingEnd;
            record.pendingEnd.reset();
        } else {
            record.touch.phase = TouchPhase::Stationary;
        }
    }
    now += frameSeconds;
}

const Touch& TouchTracker::At(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("touch index out of range");
    return touches[static_cast<std::size_t>(index)].touch;
}

bool TouchTracker::IsDown(const Record& record)
{
    // A begun touch with an end waiting for the next frame is already lifted as far as new events go.
    return !IsOver(record.touch.phase) && !record.pendingEnd;
}

// A finger can have two records, a finished one and a new one, when it lifts and lands again
// within a gap; only the one still down takes events.
TouchTracker::Record* TouchTracker::FindLive(int fingerId)
{
    auto it = std::find_if(touches.begin(), touches.end(),
                           [fingerId](const Record& r) { return r.touch.fingerId == fingerId && IsDown(r); });
    return it == touches.end() ? nullptr : &*it;
}

} // namespace engine
