#pragma once

namespace Game::GlobalComponent {

// Set-up and tear-down of a component on a pooled object: Init runs after the object has been taken from its
// pool and activated, DeInit after it has been given back and deactivated.
class IInitable {
public:
    virtual ~IInitable() = default;
    virtual void Init() = 0;
    virtual void DeInit() = 0;
};

} // namespace Game::GlobalComponent
