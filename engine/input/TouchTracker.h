#pragma once

#include "engine/input/Touch.h"

#include <optional>
#include <vector>

namespace engine {

// The fingers on the screen and their phases from frame to frame. Events arrive between frames; a phase they
// set is what the next frame sees, and EndFrame moves each touch on: ended ones leave, begun or moved ones
// become stationary. An end that arrives in the same gap as its begin is held back one frame, so the frame
// still sees the touch begin.
class TouchTracker {
public:
    // Began, Moved, Ended or Canceled for `fingerId` at `position` (pixels). Stationary only refreshes the
    // position. Moves and ends of fingers that are not down are ignored.
    void Apply(int fingerId, TouchPhase phase, const Vector2& position);
    // Cancels every finger that is down, at its last position.
    void CancelAll();
    void EndFrame(float frameSeconds);

    int Count() const { return static_cast<int>(touches.size()); }
    // Throws std::out_of_range outside 0..Count()-1.
    const Touch& At(int index) const;

    // When off, only the first finger down is tracked until it lifts.
    void SetMultiTouch(bool enabled) { multiTouch = enabled; }
    bool MultiTouch() const { return multiTouch; }

    // Taps closer than this in time and space to the previous one count up the tap count.
    static constexpr float TapSeconds = 0.5f;
    static constexpr float TapPixels = 40.0f;

private:
    struct Record {
        Touch touch;
        Vector2 frameStart;     // position when the frame began
        double lastChange = 0;  // input clock at the last change before this frame
        bool changed = false;   // changed since the frame began
        std::optional<TouchPhase> pendingEnd;
    };
    struct Tap {
        Vector2 position;
        double time = 0;
        int count = 0;
    };

    static bool IsDown(const Record& record);
    Record* FindLive(int fingerId);
    void Begin(int fingerId, const Vector2& position);
    void Move(Record& record, const Vector2& position);
    void End(Record& record, TouchPhase phase, const Vector2& position);
    void MarkChange(Record& record);

    std::vector<Record> touches;
    std::optional<Tap> lastTap;
    double now = 0;
    bool multiTouch = true;
};

} // namespace engine
