#pragma once

#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace Game::Character {

// What the frame trace of a scripted run reads of the hero in play, once per frame. The hero in play makes
// itself current and withdraws before it goes; while none is current the trace writes its fields as null.
class TracedHero {
public:
    virtual ~TracedHero() = default;

    virtual engine::Vector3 TracePosition() const = 0;
    virtual engine::Vector3 TraceVelocity() const = 0;
    // The move state's name ("Default", "Sprint", ...).
    virtual std::string_view TraceMoveState() const = 0;
    virtual float TraceHealth() const = 0;
    virtual float TraceStamina() const = 0;
    // Appends the current state's name of each animator layer, in layer order.
    virtual void TraceAnimatorStates(std::vector<std::string>& names) const = 0;

    static TracedHero* Current() { return current; }
    static void SetCurrent(TracedHero* hero) { current = hero; }
    // Clears the slot when `hero` is the current one.
    static void Withdraw(const TracedHero* hero)
    {
        if (current == hero)
            current = nullptr;
    }

private:
    static inline TracedHero* current = nullptr;
};

} // namespace Game::Character
