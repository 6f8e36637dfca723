#pragma once

namespace Game::Audio {

// Whether the hero sits in a vehicle whose kind has a radio: the music asks it to give the radio back after
// the quest countdown's clip. The hero's interactions answer it.
class IRadioSeat {
public:
    virtual bool SeatedWithRadio() const = 0;

protected:
    ~IRadioSeat() = default;
};

} // namespace Game::Audio
