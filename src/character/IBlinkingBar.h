#pragma once

namespace Game::Character {

// A stat's screen bar that blinks to draw the eye (the stamina bar while the hero sprints out of breath).
// Combat's stat bar answers.
class IBlinkingBar {
public:
    virtual void BlinkInBarColor() = 0;

protected:
    ~IBlinkingBar() = default;
};

} // namespace Game::Character
