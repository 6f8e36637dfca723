#pragma once

#include "src/camera/config/Config.h"

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>

namespace Game::Character::Events {

// A blend of one configuration value over `time` seconds, eased at both ends.
class ITween {
public:
    ITween(Config::Config& target, std::string mode, std::string key, float time)
        : config(&target), mode(std::move(mode)), key(std::move(key)), time(time), timeout(time)
    {
    }
    virtual ~ITween() = default;

    // Writes the value at `t` (0 start, 1 end) into the configuration it was made for, while that lives.
    virtual void Interpolate(float t) = 0;

    engine::Ref<Config::Config> config;
    std::string mode;
    std::string key;
    float time;
    float timeout;
};

template <typename T>
class ValueTween final : public ITween {
public:
    ValueTween(Config::Config& target, std::string mode, std::string key, float time, const T& from, const T& to)
        : ITween(target, std::move(mode), std::move(key), time), t0(from), t1(to)
    {
    }
    void Interpolate(float t) override;

    T t0;
    T t1;
};

template <>
void ValueTween<float>::Interpolate(float t);
template <>
void ValueTween<engine::Vector2>::Interpolate(float t);
template <>
void ValueTween<engine::Vector3>::Interpolate(float t);

using FloatTween = ValueTween<float>;
using Vector2Tween = ValueTween<engine::Vector2>;
using Vector3Tween = ValueTween<engine::Vector3>;

} // namespace Game::Character::Events
